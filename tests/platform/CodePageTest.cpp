/*
 * Converts bytes and text between Windows code pages and Unicode, and checks which page a locale
 * name or the environment selects. The active page is state shared by the whole process, and the
 * conversion functions use it without taking it as an argument. Tests that need a particular page
 * therefore hold a CodePageScope while they convert, and those without one expect 1252 to be
 * active. Conversions are checked byte by byte, against known characters, and on whole strings
 * with broken UTF-8 in them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/CodePage.h"
#include "tests/support/CodePageScope.h"

namespace {

using test_support::CodePageScope;

const int kCodePages[] = {874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258};

TEST(CodePageTest, EveryByteOfEveryCodePageSurvivesTheRoundTrip) {
    std::string allBytes;
    // Starts at 1, so the string holds no zero byte; the loop over single bytes below covers 0.
    for (int byte = 1; byte < 256; ++byte) allBytes += static_cast<char>(byte);
    for (int codePage : kCodePages) {
        SCOPED_TRACE(codePage);
        CodePageScope scope(codePage);
        // Without this check, a page that failed to become active would go unnoticed, as the round
        // trip could still succeed on the page before it.
        ASSERT_EQ(platform::CodePage(), codePage);
        for (int byte = 0; byte < 256; ++byte) {
            char back = 0;
            ASSERT_TRUE(platform::FromUnicode(platform::ToUnicode(byte), back)) << byte;
            // Where char is signed, byte 0x80 comes back as -128, so it is cast before being
            // compared with 128.
            EXPECT_EQ(static_cast<unsigned char>(back), byte);
        }
        EXPECT_EQ(platform::FromUtf8(platform::ToUtf8(allBytes)), allBytes);
    }
}

TEST(CodePageTest, TablesHoldTheCharactersOfEachCodePage) {
    struct Row {
        int codePage;
        unsigned char byte;
        char32_t character;
    };
    // Windows-1252 assigns no character to 0x81, 0x8D, 0x8F, 0x90 and 0x9D. They are expected to
    // become the control character of the same value, which lets them survive the round trip
    // above.
    const Row rows[] = {
        {1252, 0x80, U'\u20AC'}, {1252, 0x81, U'\u0081'}, {1252, 0x8D, U'\u008D'},
        {1252, 0x8F, U'\u008F'}, {1252, 0x90, U'\u0090'}, {1252, 0x9D, U'\u009D'},
        {1252, 0x9F, U'\u0178'}, {1252, 0xE9, U'\u00E9'}, {1252, 0x41, U'A'},
        {1250, 0x8A, U'\u0160'}, {1250, 0xB3, U'\u0142'}, {1251, 0xC0, U'\u0410'},
        {1251, 0xFF, U'\u044F'}, {1253, 0xC1, U'\u0391'}, {1254, 0xF0, U'\u011F'},
        {1255, 0xE0, U'\u05D0'}, {1256, 0xC7, U'\u0627'}, {1257, 0xE0, U'\u0105'},
        {1258, 0xD2, U'\u0309'}, {874, 0xA1, U'\u0E01'},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.codePage << " byte " << int(row.byte));
        CodePageScope scope(row.codePage);
        EXPECT_EQ(platform::ToUnicode(row.byte), row.character);
    }
}

TEST(CodePageTest, Utf8CharactersOutsideTheCodePageAndBrokenUtf8BecomeQuestionMarks) {
    EXPECT_EQ(platform::ToUtf8("Caf\xe9 \x80"), "Caf\u00e9 \u20ac");
    // A valid character missing from the page costs one question mark however long its UTF-8 is:
    // two bytes for U+0416, four for U+1F600.
    EXPECT_EQ(platform::FromUtf8("Caf\u00e9 \u0416 \u20ac \U0001F600"), "Caf\xe9 ? \x80 ?");
    // Broken UTF-8 costs one question mark per byte, so the cut-off pair E2 82 gives two and the
    // encoded surrogate ED A0 80 three. The literal is split because a hex escape takes in any hex
    // digits that follow: "\xffb" would be read as a single escape.
    EXPECT_EQ(platform::FromUtf8("a\xff"
                                 "b\xc3"
                                 "c\xe2\x82"
                                 "d\xc0\xaf"
                                 "e\xed\xa0\x80"),
              "a?b?c??d??e???");
    char byte = 0;
    EXPECT_FALSE(platform::FromUnicode(U'\u0416', byte));
    // From here to the end of the test 1251 is active, so U+0416 now has a byte and U+00E9 is the
    // character without one.
    CodePageScope cyrillic(1251);
    EXPECT_EQ(platform::FromUtf8("\u0416\u0443\u043a \u00e9"), "\xc6\xf3\xea ?");
    EXPECT_EQ(platform::ToUtf8("\xc6\xf3\xea"), "\u0416\u0443\u043a");
}

// ASCII is copied whole words at a time: a character, or a broken sequence, reads
// the same wherever it falls among them.
TEST(CodePageTest, Utf8ReadsAlikeWhereverItFallsAmongAscii) {
    struct Row {
        const char* utf8;
        const char* codePage;
    };
    // The second member is the expected result in 1252. In the last row a lone E2 stands before a
    // valid two-byte character: only E2 becomes a question mark, and the character after it must
    // still be read.
    const Row rows[] = {
        {"\u00e9", "\xe9"},
        {"\u20ac", "\x80"},
        {"\u0416", "?"},
        {"\U0001F600", "?"},
        {"\xff", "?"},
        {"\xc3", "?"},
        {"\xe2\x82", "??"},
        {"\xc0\xaf", "??"},
        {"\xed\xa0\x80", "???"},
        {"\u00e9 \u00fc", "\xe9 \xfc"},
        {"\u00e9\xe2\u00fc", "\xe9?\xfc"},
    };
    // Twenty characters, more than the longest head or tail of 17, so neither substr call runs out
    // of text.
    const std::string ascii = "0123456789ABCDEFghij";
    for (const Row& row : rows) {
        // Lengths from 0 to 17 move the sequence through each offset of an eight-byte word and
        // beyond two whole words, with the same done for the text after it.
        for (std::size_t before = 0; before <= 17; ++before) {
            for (std::size_t after = 0; after <= 17; ++after) {
                SCOPED_TRACE(testing::Message() << row.utf8 << " " << before << " " << after);
                const std::string head = ascii.substr(0, before);
                const std::string tail = ascii.substr(ascii.size() - after);
                EXPECT_EQ(platform::FromUtf8(head + row.utf8 + tail), head + row.codePage + tail);
            }
        }
    }
}

TEST(CodePageTest, UnknownCodePageIsRefusedAndChangesNothing) {
    EXPECT_EQ(platform::CodePage(), 1252);
    EXPECT_FALSE(platform::SetCodePage(65001));
    EXPECT_FALSE(platform::SetCodePage(932));
    // A refused page must leave the earlier one active, not merely return false.
    EXPECT_EQ(platform::CodePage(), 1252);
}

TEST(CodePageTest, LanguageOfTheLocaleChoosesTheCodePage) {
    struct Row {
        const char* locale;
        int codePage;
    };
    // The language decides and the encoding after the dot does not: ja_JP.UTF-8 and zh_CN.GB18030
    // both fall back to 1252. A modifier counts where it changes the script, so sr_RS gives 1251
    // but sr_RS@latin 1250, while @euro leaves de_DE at 1252.
    const Row rows[] = {
        {"ru_RU.UTF-8", 1251},
        {"pl_PL", 1250},
        {"de_DE", 1252},
        {"ja_JP.UTF-8", 1252},
        {"C", 1252},
        {"POSIX", 1252},
        {"", 1252},
        {"C.UTF-8", 1252},
        {"el_GR.UTF-8", 1253},
        {"th_TH", 874},
        {"tr_TR", 1254},
        {"he_IL", 1255},
        {"ar_EG", 1256},
        {"lt_LT", 1257},
        {"vi_VN", 1258},
        {"uk_UA", 1251},
        {"cs_CZ", 1250},
        {"sr_RS", 1251},
        {"sr_RS@latin", 1250},
        {"uz_UZ", 1254},
        {"uz_UZ@cyrillic", 1251},
        {"de_DE@euro", 1252},
        {"zh_CN.GB18030", 1252},
        {"en_US", 1252},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.locale);
        EXPECT_EQ(platform::CodePageForLocale(row.locale), row.codePage);
    }
}

// Sets or clears an environment variable for one test.
class EnvironmentScope {
  public:
    EnvironmentScope(const char* name, const char* value) : m_name(name) {
        // The old value is copied before the change, since setenv and unsetenv may invalidate the
        // pointer that getenv returned.
        if (const char* old = std::getenv(name)) m_old = old;
        value != nullptr ? setenv(name, value, 1) : unsetenv(name);
    }
    // An empty optional means the variable was not set, so it is removed again; one that was set
    // to an empty string is restored as empty.
    ~EnvironmentScope() { m_old ? setenv(m_name, m_old->c_str(), 1) : unsetenv(m_name); }

  private:
    // Only the pointer is kept, so the name must outlive the scope; the callers here pass
    // literals.
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(CodePageTest, EnvironmentIsReadLcAllFirstThenLcCtypeThenLang) {
    // Declared first and so destroyed last, after the variables are back, because the calls below
    // change the active page themselves.
    CodePageScope restore(1252);
    EnvironmentScope lang("LANG", "pl_PL.UTF-8");
    EnvironmentScope ctype("LC_CTYPE", "ru_RU.UTF-8");
    EnvironmentScope all("LC_ALL", "el_GR.UTF-8");
    platform::SelectCodePageFromEnvironment();
    EXPECT_EQ(platform::CodePage(), 1253);
    // An empty LC_ALL is passed over, which leaves LC_CTYPE to choose 1251. This scope saved
    // el_GR.UTF-8 and ends before the one named all, so the value from before the test is the last
    // to be restored.
    EnvironmentScope emptyAll("LC_ALL", "");
    platform::SelectCodePageFromEnvironment();
    EXPECT_EQ(platform::CodePage(), 1251);
    EnvironmentScope noCtype("LC_CTYPE", nullptr);
    platform::SelectCodePageFromEnvironment();
    EXPECT_EQ(platform::CodePage(), 1250);
}

}  // namespace
