/*
 * Checks FormatFileName, which turns a format with placeholders %1 to %8 and a tag record into a
 * new file name, and FileTitleOf, which takes the title out of a path. A row of the case table may
 * override parts of a sample record; one parameterized test formats that record and compares the
 * name, its size on disk and the bytes behind it. Rows hold plain pointers into namespace-level
 * strings, so those strings stand before the table and outlive the tests.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "platform/CodePage.h"
#include "rename/FormatFileName.h"
#include "tag/TagRecord.h"
#include "tests/support/FixedField.h"

namespace {

using test_support::SetField;

// Fields left null keep the values of the sample record.
struct FormatCase {
    // C++20 designated initializers follow declaration order, so moving a member here means
    // reordering the rows that set it.
    const char* name;
    std::string format;
    std::string expected;
    int number = 7;
    // Null and "" differ: null takes "AC/DC" from the sample, while "" gives an empty artist.
    const char* artist = nullptr;
    const char* title = nullptr;
    // A negative value means not given, which leaves 0 to 255 open to the rows, 255 for no genre
    // included.
    int genre = -1;
    const char* path = nullptr;
};

TagRecord SampleRecord(const FormatCase& row) {
    TagRecord record{};
    SetField(record.artist, row.artist ? row.artist : "AC/DC");
    SetField(record.title, row.title ? row.title : "Back: In *Black*?");
    SetField(record.album, "Live <99>");
    SetField(record.year, "99");
    SetField(record.comment, "x \"y\" | z");
    SetField(record.path, row.path ? row.path : "c:\\mp3\\my.song.mp3");
    record.genre = row.genre >= 0 ? static_cast<unsigned char>(row.genre) : 17;
    return record;
}

const std::string kTitle30(30, 'T');
// Thirty different characters, so that a lost or swapped one shows in a long expansion.
const std::string kArtist30 = "abcdefghijklmnopqrstuvwxyz0123";
const std::string kLongName(250, 'n');
// The title in this path has 250 characters, ten more than a formatted name keeps.
const std::string kLongPath = "c:\\" + kLongName + ".mp3";
// In Windows-1252: e acute takes two bytes on disk, the euro sign three.
const std::string kAccented30(30, '\xE9');
const std::string kEuro30(30, '\x80');

std::string Repeat(const std::string& text, std::size_t times) {
    std::string result;
    for (std::size_t i = 0; i < times; ++i) result += text;
    return result;
}

// In a field, / and : become -, * becomes o and ? a blank; a separator typed in the format is
// dropped instead. A name that comes out empty falls back to the file title. For the limit, nine
// %2 of thirty e acute make 270 letters, of which 120 fill 240 bytes. Behind a leading "a" only
// 119 fit, as 1 + 238 + 2 would be 241, and the "z" that would still fit is not added.
const FormatCase kCases[] = {
    {.name = "EmptyFormatKeepsFileTitle", .format = "", .expected = "my.song"},
    {.name = "ArtistAndTitleReplaced",
     .format = "%1 - %2",
     .expected = "AC-DC - Back- In oBlacko "},
    {.name = "AngleBrackets", .format = "%3", .expected = "Live [99]"},
    {.name = "QuotesAndBar", .format = "%5", .expected = "x `y`   z"},
    {.name = "YearAndNumber", .format = "%4-%8", .expected = "99-07"},
    {.name = "NumberOfThreeDigits", .format = "%8", .expected = "123", .number = 123},
    {.name = "DoubledPercent", .format = "%%", .expected = "%"},
    {.name = "PercentBeforePlaceholder", .format = "100%% %1", .expected = "100% AC-DC"},
    {.name = "DoubledPercentThenDigit", .format = "%%1", .expected = "%1"},
    {.name = "UnknownPlaceholderLosesPercent", .format = "%9x", .expected = "9x"},
    {.name = "PercentAtEnd", .format = "abc%", .expected = "abc"},
    {.name = "PercentBeforeSeparator", .format = "a%/b", .expected = "ab"},
    {.name = "SeparatorsDropped", .format = "x\\y/z", .expected = "xyz"},
    {.name = "TabDropped", .format = "a\tb", .expected = "ab"},
    {.name = "DeleteDropped",
     .format = "a\x7F"
               "b",
     .expected = "ab"},
    {.name = "HighBytesKept", .format = "caf\xE9 \xFF", .expected = "caf\xE9 \xFF"},
    {.name = "ColonInFormatReplaced", .format = "a:b", .expected = "a-b"},
    {.name = "DotsKept", .format = "a.b.", .expected = "a.b."},
    {.name = "EmptyArtistFallsBack", .format = "%1", .expected = "my.song", .artist = ""},
    {.name = "NoGenreFallsBack", .format = "%6", .expected = "my.song", .genre = 255},
    {.name = "GenreName", .format = "%6", .expected = "Contemporary Christian", .genre = 140},
    {.name = "UnnamedGenre", .format = "%6", .expected = "#", .genre = 200},
    {.name = "FileTitleCutAtLastDot", .format = "%7", .expected = "my.song"},
    {.name = "EmptyFileTitle", .format = "", .expected = "", .path = "c:\\mp3\\.mp3"},
    {.name = "ControlCharactersFromFieldDropped",
     .format = "%1",
     .expected = "AB",
     .artist = "A\x01\x1F"
               "B\x7F"},
    {.name = "FieldOfControlsOnlyFallsBack",
     .format = "%2",
     .expected = "my.song",
     .title = "\t\n"},
    {.name = "ThirtyCharacterTitleWhole",
     .format = "%2",
     .expected = kTitle30,
     .title = kTitle30.c_str()},
    {.name = "LongLiteralCutAt240",
     .format = std::string(255, 'a'),
     .expected = std::string(240, 'a')},
    {.name = "PlaceholdersExpandedCutAt240",
     .format = Repeat("%1", 127) + "%",
     .expected = Repeat(kArtist30, 8),
     .artist = kArtist30.c_str()},
    {.name = "LongFileTitleCutAt240",
     .format = "",
     .expected = std::string(240, 'n'),
     .path = kLongPath.c_str()},
    {.name = "AccentedLettersCutAt240BytesOnDisk",
     .format = Repeat("%2", 9),
     .expected = std::string(120, '\xE9'),
     .title = kAccented30.c_str()},
    {.name = "AccentThatWouldCrossTheLimitEndsTheName",
     .format = "a" + Repeat("%2", 9) + "z",
     .expected = "a" + std::string(119, '\xE9'),
     .title = kAccented30.c_str()},
    {.name = "ThreeByteCharactersCutWhole",
     .format = Repeat("%2", 9),
     .expected = std::string(80, '\x80'),
     .title = kEuro30.c_str()},
    {.name = "NumberCutAtLimit",
     .format = std::string(239, 'a') + "%8",
     .expected = std::string(239, 'a') + "1",
     .number = 12},
};

// Found by argument-dependent lookup, so it stays in the namespace of FormatCase. Without it a
// failing row would be printed as raw bytes.
void PrintTo(const FormatCase& row, std::ostream* out) {
    *out << row.name;
}

class FormatFileNameTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatFileNameTest, BuildsNameWithinItsBuffer) {
    const FormatCase& row = GetParam();
    const TagRecord record = SampleRecord(row);
    // A heap buffer of exactly the documented size lets the sanitizer see any overrun;
    // the fill shows that nothing is written after the terminator.
    std::vector<char> output(kNewNameSize, '\x55');
    FormatFileName(row.format.c_str(), output.data(), &record, row.number);
    const std::size_t end = std::strlen(output.data());
    EXPECT_EQ(std::string(output.data()), row.expected);
    // Characters are not bytes here: 120 accented letters already make 240.
    ASSERT_LE(platform::ToUtf8(output.data()).size(), kFormattedNameLimit);  // bytes on disk
    for (std::size_t i = end + 1; i < output.size(); ++i) ASSERT_EQ(output[i], '\x55') << i;
}

// gtest accepts only letters, digits and underscores in these names, and no two alike.
INSTANTIATE_TEST_SUITE_P(Formats, FormatFileNameTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FileTitleOfTest, CutsFolderAndLastExtension) {
    struct Row {
        const char* path;
        const char* title;
    };
    // Only a dot after the last backslash starts an extension, so the one in "dir.x" leaves
    // "noext" whole. A path that ends in a backslash has an empty title.
    const Row rows[] = {
        {"c:\\mp3\\my.song.mp3", "my.song"},
        {"c:\\mp3\\song.mp3", "song"},
        {"c:\\dir.x\\noext", "noext"},
        {"c:\\mp3\\.mp3", ""},
        {"song.mp3", "song"},
        {"c:\\mp3\\", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_STREQ(FileTitleOf(row.path), row.title);
    }
}

TEST(FileTitleOfTest, LongNameFitsItsBuffer) {
    const std::string path = "c:\\" + std::string(300, 'x') + ".mp3";
    // The title of 300 characters comes back cut to 259.
    EXPECT_EQ(std::strlen(FileTitleOf(path.c_str())), 259u);
}

}  // namespace
