/*
 * Checks how tag texts, typed characters and file names cross between the program's single-byte
 * code page and UTF-8. A test selects the code page before it starts the window, then compares
 * rows and fields as code-page bytes, while names on disk and keyboard input are given in UTF-8.
 * Characters that the page lacks are covered as well: they read as '?' in names and are refused in
 * edits.
 */
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/mainwnd/MainWindowFixture.h"
#include "tests/support/CodePageScope.h"

namespace {

// Windows-1251 bytes of Cyrillic texts.
const std::string kSong1251 = "\xCF\xE5\xF1\xED\xFF";        // Песня
const std::string kMusic1251 = "\xCC\xF3\xE7\xFB\xEA\xE0";   // Музыка
const std::string kArtist1251 = "\xC0\xF0\xF2\xE8\xF1\xF2";  // Артист
const std::string kAlbum1251 = "\xC0\xEB\xFC\xE1\xEE\xEC";   // Альбом

// а to э: 30 letters, one byte each.
std::string ThirtyLetters1251() {
    // The last byte is 0xE0 + 29 = 0xFD. Thirty bytes fill an ID3v1 comment, which leaves no room
    // for padding.
    std::string letters;
    for (int i = 0; i < 30; ++i) letters += static_cast<char>(0xE0 + i);
    return letters;
}

class CodePageTest : public MainWindowFixture {
  protected:
    // Before the window starts; restored after it has ended.
    void SelectCodePage(int codePage) { m_codePage.emplace(codePage); }

  private:
    // Empty until SelectCodePage is called; a second call ends the earlier scope before it begins
    // the new one.
    std::optional<test_support::CodePageScope> m_codePage;
};

// Shown bytes come back through the widget's edge: under 1251 only the Cyrillic
// letters themselves turn back into these bytes.
TEST_F(CodePageTest, Tag1251IsShownAsCyrillicAndSavedBackByteForByte) {
    SelectCodePage(1251);
    const TestTag tag{kSong1251, kArtist1251, "", "1999", ThirtyLetters1251(), 17};
    WriteTagged("song.mp3", tag);
    StartWindow();
    EXPECT_EQ(m_driver.CellText(IDC_FILE_LIST, Row("song.mp3"), 1), kSong1251);
    SelectNames({"song.mp3"});
    EXPECT_EQ(EditorTexts(),
              (std::vector<std::string>{kSong1251, kArtist1251, "", "1999", ThirtyLetters1251()}));

    // Six letters go in as twelve bytes of UTF-8 and must reach the file as the six bytes of
    // kAlbum1251.
    m_driver.TypeUtf8(IDC_ALBUM, "Альбом");
    m_driver.Click(IDC_SAVE_TAG);
    TestTag saved = tag;
    saved.album = kAlbum1251;
    EXPECT_EQ(ReadFile("song.mp3"), fixture::Tagged(saved));
}

// The row texts are the names as the list shows them in the code page, not as they stand on disk.
struct FileNameCase {
    const char* name;
    int codePage;
    std::string songRow;
    std::string musicRow;
};

void PrintTo(const FileNameCase& row, std::ostream* out) {
    *out << row.name;
}

class CyrillicFileNameTest : public CodePageTest,
                             public testing::WithParamInterface<FileNameCase> {};

// Under 1252 the letters read as '?', and the names still reach their own files.
TEST_P(CyrillicFileNameTest, IsListedAndOpensItsOwnFile) {
    const FileNameCase& row = GetParam();
    SelectCodePage(row.codePage);
    // The two tags have different texts, so the title shown tells which file a row really reached.
    const TestTag song{"Song", "Artist", "", "1999", "", 17};
    const TestTag music{"Music", "Band", "", "2005", "", 8};
    WriteTagged("Песня.mp3", song);
    WriteTagged("Музыка.mp3", music);
    StartWindow();
    EXPECT_EQ(m_driver.RowImage(IDC_FILE_LIST, Row(row.songRow)), 2);
    EXPECT_EQ(m_driver.RowImage(IDC_FILE_LIST, Row(row.musicRow)), 2);

    SelectNames({row.songRow});
    EXPECT_EQ(m_driver.Text(IDC_TITLE), "Song");
    m_driver.SetText(IDC_YEAR, "2001");
    m_driver.Click(IDC_SAVE_TAG);
    TestTag saved = song;
    saved.year = "2001";
    EXPECT_EQ(ReadFile("Песня.mp3"), fixture::Tagged(saved));
    EXPECT_EQ(ReadFile("Музыка.mp3"), fixture::Tagged(music));
}

// Under 1252 each letter becomes one '?', so the five letters of the song and the six of the music
// still give two different rows.
INSTANTIATE_TEST_SUITE_P(
    CodePages, CyrillicFileNameTest,
    testing::Values(FileNameCase{"Cp1251", 1251, kSong1251 + ".mp3", kMusic1251 + ".mp3"},
                    FileNameCase{"Cp1252", 1252, "?????.mp3", "??????.mp3"}),
    [](const testing::TestParamInfo<FileNameCase>& info) { return std::string(info.param.name); });

// The new name comes from a Cyrillic tag field and lands on disk in UTF-8.
TEST_F(CodePageTest, CyrillicFileIsRenamedByItsCyrillicTagUnder1251) {
    SelectCodePage(1251);
    // The tag holds the artist in 1251 bytes while the file name is UTF-8, so the rename has to
    // convert the field for the disk.
    const std::string bytes = fixture::Tagged({"Song", kArtist1251, "", "1999", "", 17});
    WriteFile("Песня.mp3", bytes);
    StartWindow();
    SelectNames({kSong1251 + ".mp3"});
    // Has to be registered before the menu command, because the dialog runs within that command
    // and this callback closes it.
    m_driver.InNextModal([this] {
        m_driver.SetText(IDC_FORMAT, "%1");
        m_driver.Click(IDOK);
    });
    m_driver.ChooseMenu(ID_FILE_RENAME_BY_TAG);

    EXPECT_FALSE(test_support::Exists(C().Real("Песня.mp3")));
    EXPECT_EQ(ReadFile("Артист.mp3"), bytes);
    EXPECT_EQ(Names(), (std::vector<std::string>{kArtist1251 + ".mp3"}));
}

// Two names that read the same in the code page name no file: both are listed
// as unreadable, and saving over them touches neither.
TEST_F(CodePageTest, NamesThatReadTheSameReachNeitherFile) {
    SelectCodePage(1252);
    const TestTag tag{"Song", "", "", "", "", 17};
    WriteTagged("Песня.mp3", tag);
    WriteTagged("Песни.mp3", tag);
    StartWindow();
    EXPECT_EQ(Names(), (std::vector<std::string>{"?????.mp3", "?????.mp3"}));
    EXPECT_EQ(Images(), (std::vector<int>{3, 3}));

    // Selected by index, since the two rows cannot be told apart by name.
    SelectRows({0, 1});
    m_driver.SetText(IDC_TITLE, "Other");
    m_driver.Click(IDC_SAVE_TAG);
    EXPECT_EQ(ReadFile("Песня.mp3"), fixture::Tagged(tag));
    EXPECT_EQ(ReadFile("Песни.mp3"), fixture::Tagged(tag));
}

// One input for the title edit, either typed or pasted.
struct EditCase {
    const char* name;
    int codePage;
    bool paste;
    std::string utf8;
    std::string accepted;  // what the field then holds, in the code page
};

void PrintTo(const EditCase& row, std::ostream* out) {
    *out << row.name;
}

class EditCodePageTest : public CodePageTest, public testing::WithParamInterface<EditCase> {};

TEST_P(EditCodePageTest, TakesOnlyCharactersOfTheCodePage) {
    const EditCase& row = GetParam();
    SelectCodePage(row.codePage);
    StartWindow();
    if (row.paste)
        m_driver.PasteUtf8(IDC_TITLE, row.utf8);
    else
        m_driver.TypeUtf8(IDC_TITLE, row.utf8);
    EXPECT_EQ(m_driver.Text(IDC_TITLE), row.accepted);
}

// Typing drops just the refused character, so "aЖb" gives "ab", but a paste holding one is refused
// whole and leaves the field empty. The euro sign is byte 80 in 1252 and 88 in 1251. The last text
// is split in two because "b" is a hexadecimal digit and would otherwise be read as part of the
// escape.
INSTANTIATE_TEST_SUITE_P(
    Characters, EditCodePageTest,
    testing::Values(EditCase{"LatinIn1252", 1252, false, "é€", "\xE9\x80"},
                    EditCase{"CyrillicRefusedIn1252", 1252, false, "aЖb", "ab"},
                    EditCase{"CyrillicIn1251", 1251, false, "Ж€", "\xC6\x88"},
                    EditCase{"LatinAccentRefusedIn1251", 1251, false, "éa", "a"},
                    EditCase{"PasteRefusedIn1252", 1252, true, "aЖb", ""},
                    EditCase{"PasteIn1251", 1251, true, "aЖb",
                             "a\xC6"
                             "b"}),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

}  // namespace
