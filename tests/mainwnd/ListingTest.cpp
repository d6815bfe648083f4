/*
 * Checks how the main window's file list is filled, ordered and navigated, and what the window
 * shows when a folder or file cannot be read. Each test puts its files on temporary drives, calls
 * StartWindow to list the root of c:, then clicks through the window and compares rows, images,
 * caption and message boxes. That order matters, because the rows reflect the disk at the last
 * listing; the tests with a vanished folder rely on it by deleting one after the start. Files are
 * created under UTF-8 names, while rows come back with one byte for each accented letter. Names
 * that differ only in case must be able to exist side by side on the disk beneath.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "platform/fs/File.h"
#include "tests/mainwnd/MainWindowFixture.h"

namespace {

using fixture::PrintTo;

// The order must match the image numbers of the list, since Images() returns plain ints: kFolder
// is 0 and kDotFolder is 4. The enum is unscoped so that its values convert to int in the expected
// vectors.
enum Image { kFolder, kUntagged, kTagged, kUnreadable, kDotFolder };

class ListingTest : public MainWindowFixture {};

// Folders first, then files, each in ascending order of the lower-cased names.
TEST_F(ListingTest, ListsFoldersThenMp3FilesWithTheirImages) {
    MakeFolder("music");
    MakeFolder("music/MY MUSIC");
    MakeFolder("music/.cache");
    // A folder whose name ends in .mp3 must still come out among the folders, with the folder
    // image.
    MakeFolder("music/old.mp3");
    // The literal is split because a hex escape takes in every hex digit that follows it, and both
    // "b" and "e" are hex digits.
    MakeFolder(
        "music/\xC3\x9C"
        "ber");  // "Über"
    WriteTagged("music/SONG.MP3", {.title = "Song",
                                   .artist = "Band",
                                   .album = "First",
                                   .year = "1999",
                                   .comment = "live",
                                   .genre = 17});
    WriteFile("music/b.mp3", fixture::kAudio);
    // An empty file, and below one shorter than a tag, count as untagged and not as unreadable.
    WriteFile("music/.mp3", "");
    WriteFile("music/mix.tar.mp3", "short");
    WriteFile("music/\xC3\x84rger.mp3", fixture::kAudio);  // "Ärger.mp3"
    // None of these may get a row: the name has to end in exactly ".mp3", so neither a longer
    // ending nor an .mp3 in the middle will do.
    for (const char* skipped : {"song.mp3.bak", "song.mp3x", "noext", "song.mp"})
        WriteFile(std::string("music/") + skipped, fixture::kAudio);
    StartWindow();
    Open("Music");

    // Folders show a capital first letter and the rest in lower case, files are all lower case.
    // Only ASCII letters change: the Ä of the last file stays a capital, and its byte C4 sorts it
    // behind "song.mp3".
    const std::vector<std::string> names{"..",
                                         ".cache",
                                         "My music",
                                         "Old.mp3",
                                         "\xDC"
                                         "ber",
                                         ".mp3",
                                         "b.mp3",
                                         "mix.tar.mp3",
                                         "song.mp3",
                                         "\xC4rger.mp3"};
    EXPECT_EQ(Names(), names);
    EXPECT_EQ(Images(), (std::vector<int>{kDotFolder, kDotFolder, kFolder, kFolder, kFolder,
                                          kUntagged, kUntagged, kUntagged, kTagged, kUntagged}));
    const int song = Row("song.mp3");
    const std::vector<std::string> cells{"song.mp3", "Song", "Band", "First",
                                         "1999",     "live", "Rock"};
    for (int column = 0; column < 7; ++column)
        EXPECT_EQ(m_driver.CellText(IDC_FILE_LIST, song, column), cells[column]);
    // Starts at 1 because column 0 holds the file name, which an untagged file shows as well.
    for (int column = 1; column < 7; ++column)
        EXPECT_EQ(m_driver.CellText(IDC_FILE_LIST, Row("b.mp3"), column), "");
    EXPECT_EQ(Caption(), "c:\\Music\\");
    EXPECT_TRUE(Boxes().empty());
}

// The listing orders the entries as the list orders its rows, so that each row
// follows the last one and none searches for its place; a search would mean the
// two orders differ. Capitals, the bytes between 'Z' and 'a', accented letters
// of either case, names equal but for case and names that differ in case only
// past their first 48 bytes.
TEST_F(ListingTest, RowsComeInTheListsOrderWithoutASearch) {
    // The shared part is 54 bytes long, so the two names first differ at byte 55. There "B" would
    // sort before "a" by raw bytes, but after it once lower-cased; a comparison that stopped at 48
    // bytes would take the names for equal.
    const std::string shared = "a name that two files share up to past its 48th byte, ";
    ASSERT_GT(shared.size(), 48u);
    const std::vector<std::string> folders{"Zulu",         "_under",       "[bracket", "alpha",
                                           "\xC3\x84rzte", "\xC3\xA4rger", "10",       "9"};
    const std::vector<std::string> files{"Beta.MP3",
                                         "beta.mp3",
                                         "^caret.mp3",
                                         "`tick.mp3",
                                         "Zed.mp3",
                                         "\xC3\x89T\xC3\x89.mp3",
                                         "\xC3\xA9t\xC3\xA9.mp3",
                                         shared + "B.mp3",
                                         shared + "a.mp3"};
    MakeFolder("music");
    for (const std::string& folder : folders) MakeFolder("music/" + folder);
    for (const std::string& file : files) WriteFile("music/" + file, fixture::kAudio);
    StartWindow();
    Open("Music");

    // "[" and "_" lie between "Z" and "a", so they come before "Alpha" only if names are compared
    // in lower case; in upper case they would follow it. Digits compare as characters, which puts
    // "10" before "9". É (C9) and é (E9) are not folded together and keep their byte order.
    const std::vector<std::string> rows{"..",
                                        "10",
                                        "9",
                                        "[bracket",
                                        "_under",
                                        "Alpha",
                                        "Zulu",
                                        "\xC4rzte",
                                        "\xE4rger",
                                        "^caret.mp3",
                                        "`tick.mp3",
                                        shared + "a.mp3",
                                        shared + "b.mp3",
                                        "beta.mp3",
                                        "beta.mp3",
                                        "zed.mp3",
                                        "\xC9t\xC9.mp3",
                                        "\xE9t\xE9.mp3"};
    EXPECT_EQ(Names(), rows);
    EXPECT_EQ(m_driver.SearchedInserts(IDC_FILE_LIST), 0);
}

TEST_F(ListingTest, DriveRootHasNoParentRow) {
    MakeFolder("sub");
    WriteFile("a.mp3", fixture::kAudio);
    StartWindow();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Sub", "a.mp3"}));
    EXPECT_EQ(Caption(), "c:\\");
}

// The record's path names the file as listed; the platform finds SONG.MP3 by it.
TEST_F(ListingTest, RecordPathEndsInTheLowerCasedName) {
    WriteFile("SONG.MP3", fixture::kAudio);
    StartWindow();
    // Stops the test here if there is no record, as the next line dereferences it.
    ASSERT_NE(m_window->FirstRecord(), nullptr);
    EXPECT_STREQ(m_window->FirstRecord()->path, "c:\\song.mp3");
    m_driver.ClickRow(IDC_FILE_LIST, 0);
    m_driver.Type(IDC_ALBUM, "Loud");
    m_driver.Click(IDC_SAVE_TAG);
    EXPECT_EQ(ReadFile("SONG.MP3"), fixture::Tagged({.album = "Loud"}));
}

TEST_F(ListingTest, FileOpenElsewhereIsListedAsUnreadable) {
    WriteTagged("held.mp3", {.title = "Held"});
    CFile holder;
    // The file has to be held open before the window starts, since the listing reads the tags;
    // holder keeps it open until the test ends.
    ASSERT_TRUE(holder.Open(C().Program("held.mp3").c_str(), CFile::modeRead));
    StartWindow();
    EXPECT_EQ(Images(), std::vector<int>{kUnreadable});
    EXPECT_EQ(m_driver.CellText(IDC_FILE_LIST, 0, 1), "");
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(ListingTest, NavigatesIntoUpAndToTheDriveRoot) {
    MakeFolder("a");
    MakeFolder("a/b");
    MakeFolder("a/b/.hidden");
    StartWindow();
    Open("A");
    EXPECT_EQ(Caption(), "c:\\A\\");
    Open("B");
    EXPECT_EQ(Caption(), "c:\\A\\B\\");
    EXPECT_EQ(Names(), (std::vector<std::string>{"..", ".hidden"}));
    Open("..");
    EXPECT_EQ(Caption(), "c:\\A\\");
    Open("B");
    Open(".hidden");
    EXPECT_EQ(Caption(), "c:\\");
    EXPECT_EQ(Names(), std::vector<std::string>{"A"});
}

// The same jump made from the root itself: the listing is repeated, and the folder's own contents
// are never shown.
TEST_F(ListingTest, DotFolderAtTheRootListsTheRootAgain) {
    MakeFolder(".config");
    StartWindow();
    Open(".config");
    EXPECT_EQ(Caption(), "c:\\");
    EXPECT_EQ(Names(), std::vector<std::string>{".config"});
}

TEST_F(ListingTest, FileRowsAndTheSpaceBelowTheRowsDoNotNavigate) {
    MakeFolder("sub");
    WriteFile("sub/a.mp3", fixture::kAudio);
    StartWindow();
    Open("Sub");
    Open("a.mp3");
    m_driver.DoubleClickBelowLastRow(IDC_FILE_LIST);
    EXPECT_EQ(Caption(), "c:\\Sub\\");
    EXPECT_EQ(Names(), (std::vector<std::string>{"..", "a.mp3"}));
}

TEST_F(ListingTest, EnterActivatesTheFocusedRow) {
    MakeFolder("sub");
    WriteFile("sub/a.mp3", fixture::kAudio);
    StartWindow();
    m_driver.ClickRow(IDC_FILE_LIST, Row("Sub"));
    m_driver.PressEnterInList(IDC_FILE_LIST);
    EXPECT_EQ(Caption(), "c:\\Sub\\");
    m_driver.ClickRow(IDC_FILE_LIST, Row("a.mp3"));
    // Enter on a file row must neither navigate nor act as a dialog's default button, which would
    // close the window.
    m_driver.PressEnterInList(IDC_FILE_LIST);
    EXPECT_EQ(Caption(), "c:\\Sub\\");
    EXPECT_TRUE(WindowOpen());
    EXPECT_TRUE(Boxes().empty());
}

// After a failed listing no row is left to act on.
TEST_F(ListingTest, EnterInAnEmptyListDoesNothing) {
    AddDrive('d');
    MakeFolder("sub");
    StartWindow();
    m_driver.SelectDropDown(IDC_DRIVE, "d:");
    ASSERT_EQ(RowCount(), 0);
    m_driver.PressEnterInList(IDC_FILE_LIST);
    EXPECT_EQ(Caption(), "c:\\");
    // The one box comes from choosing the empty drive d:, so Enter has added none.
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_TRUE(WindowOpen());
}

TEST_F(ListingTest, DriveChoiceListsThatDrivesRoot) {
    AddDrive('d').Write("d.mp3", fixture::kAudio);
    MakeFolder("sub");
    StartWindow();
    Open("Sub");
    m_driver.SelectDropDown(IDC_DRIVE, "d:");
    EXPECT_EQ(Caption(), "d:\\");
    EXPECT_EQ(Names(), std::vector<std::string>{"d.mp3"});
    // Coming back to c: lists its root, not the folder Sub that was open before the switch.
    m_driver.SelectDropDown(IDC_DRIVE, "c:");
    EXPECT_EQ(Names(), std::vector<std::string>{"Sub"});
}

// One long path: the folder to create in the root of c: and the caption expected once it is open.
// The name labels the case in the test's name and, through PrintTo, in failure messages.
struct CaptionCase {
    const char* name;
    const char* folder;
    const char* caption;
};

class CaptionTest : public ListingTest, public testing::WithParamInterface<CaptionCase> {};

// A path of up to 39 bytes is shown whole; from 40 on, the caption is its first 23 bytes,
// "..\...\.." and its last 23. At 40 bytes the two ends overlap by 6, so "opqrst" appears twice
// and the caption grows to 55 bytes; at 46 they meet exactly.
TEST_P(CaptionTest, ShortensLongPathsToHeadAndTail) {
    MakeFolder(GetParam().folder);
    StartWindow();
    // Row 0 is the folder under test, as it is the only entry and a drive root has no parent row.
    m_driver.DoubleClickRow(IDC_FILE_LIST, 0);
    EXPECT_EQ(Caption(), GetParam().caption);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, CaptionTest,
    testing::Values(CaptionCase{"Bytes39", "abcdefghijklmnopqrstuvwxyz012345678",
                                "c:\\Abcdefghijklmnopqrstuvwxyz012345678\\"},
                    CaptionCase{"Bytes40Overlapping", "abcdefghijklmnopqrstuvwxyz0123456789",
                                "c:\\Abcdefghijklmnopqrst..\\...\\..opqrstuvwxyz0123456789\\"},
                    CaptionCase{"Bytes46", "abcdefghijklmnopqrstuvwxyz0123456789abcdef",
                                "c:\\Abcdefghijklmnopqrst..\\...\\..uvwxyz0123456789abcdef\\"}),
    [](const auto& info) { return std::string(info.param.name); });

// Expects exactly one box since the window started, so call it before any step that may raise
// another. The ASSERT protects the access to boxes[0] but leaves only this helper; the calling
// test goes on.
void ExpectReadErrorBox(const std::vector<uitest::MessageBoxRecord>& boxes) {
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].owned);
    EXPECT_EQ(boxes[0].text, "Drive not ready");
    EXPECT_EQ(boxes[0].caption, "Read error");
}

TEST_F(ListingTest, FolderVanishedBeforeEnteredGivesTheReadError) {
    MakeFolder("gone");
    WriteFile("a.mp3", fixture::kAudio);
    StartWindow();
    // Removed only after the start, so that the list still has a row for it to open.
    test_support::RemoveTree(C().Real("gone"));
    Open("Gone");
    ExpectReadErrorBox(Boxes());
    EXPECT_EQ(RowCount(), 0);
    EXPECT_EQ(m_window->FirstRecord(), nullptr);
    // A failed listing empties the rows but leaves the caption at the last folder that could be
    // listed.
    EXPECT_EQ(Caption(), "c:\\");
    // Choosing the drive that is already selected lists it again, which is the way out of the
    // empty list.
    m_driver.SelectDropDown(IDC_DRIVE, "c:");
    EXPECT_EQ(Names(), std::vector<std::string>{"a.mp3"});
}

TEST_F(ListingTest, DriveWhoseRootWentMissingGivesTheReadError) {
    test_support::TempDrive& d = AddDrive('d');
    WriteFile("a.mp3", fixture::kAudio);
    StartWindow();
    test_support::RemoveTree(d.Root());
    m_driver.SelectDropDown(IDC_DRIVE, "d:");
    ExpectReadErrorBox(Boxes());
    EXPECT_EQ(RowCount(), 0);
    EXPECT_EQ(Caption(), "c:\\");
}

TEST_F(ListingTest, EmptyDriveRootGivesTheReadError) {
    AddDrive('d');
    // Keeps c: from being empty too, so that the single box expected below can only come from d:.
    MakeFolder("sub");
    StartWindow();
    m_driver.SelectDropDown(IDC_DRIVE, "d:");
    ExpectReadErrorBox(Boxes());
}

TEST_F(ListingTest, StartWithoutDriveCShowsNoDriveAndTheReadError) {
    AddDrive('d').Write("x.mp3", fixture::kAudio);
    test_support::RemoveTree(C().Root());
    StartWindow();
    EXPECT_EQ(m_driver.DropDownEntries(IDC_DRIVE), std::vector<std::string>{"d:"});
    // The window starts on c:, which is not among the entries, so no entry is selected.
    EXPECT_EQ(m_driver.DropDownSelection(IDC_DRIVE), -1);
    ExpectReadErrorBox(Boxes());
    // No listing has succeeded yet, so there is no earlier folder for the caption to keep.
    EXPECT_EQ(Caption(), "c:\\*.mp3");
}

// Both rows read "a.mp3" and that name reaches the entry of exactly that name, so
// the other entry's row is unreadable: it shows no other file's tag, and saving
// over both changes only the file that its row reaches.
TEST_F(ListingTest, NamesDifferingInCaseReachOnlyTheExactName) {
    WriteTagged("a.mp3", {.title = "lower"});
    WriteTagged("A.MP3", {.title = "upper"});
    StartWindow();
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.mp3", "a.mp3"}));
    // Compared without regard to order, because the two names are equal once lower-cased and the
    // test does not fix which row comes first.
    EXPECT_THAT(Images(), testing::UnorderedElementsAre(kTagged, kUnreadable));
    EXPECT_THAT(Column(1), testing::UnorderedElementsAre("lower", ""));
    m_driver.SelectAll(IDC_FILE_LIST);
    m_driver.SetText(IDC_TITLE, "new");
    m_driver.Click(IDC_SAVE_TAG);
    // The one box belongs to the unreadable row; the other row is saved all the same.
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(ReadFile("a.mp3"), fixture::Tagged({.title = "new"}));
    EXPECT_EQ(ReadFile("A.MP3"), fixture::Tagged({.title = "upper"}));
}

// Without an entry of exactly the listed name the name is ambiguous: both
// rows are unreadable and saving reaches neither file.
TEST_F(ListingTest, AmbiguousNamesAreUnreadable) {
    WriteTagged("A.mp3", {.title = "one"});
    WriteTagged("a.MP3", {.title = "two"});
    StartWindow();
    EXPECT_EQ(Images(), (std::vector<int>{kUnreadable, kUnreadable}));
    m_driver.SelectAll(IDC_FILE_LIST);
    m_driver.Type(IDC_TITLE, "new");
    m_driver.Click(IDC_SAVE_TAG);
    // One box for each row that could not be saved.
    EXPECT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(ReadFile("A.mp3"), fixture::Tagged({.title = "one"}));
    EXPECT_EQ(ReadFile("a.MP3"), fixture::Tagged({.title = "two"}));
}

TEST_F(ListingTest, EveryListingEmptiesTheEditor) {
    MakeFolder("sub");
    WriteTagged("t.mp3", {.title = "Title", .genre = 17});
    StartWindow();
    m_driver.ClickRow(IDC_FILE_LIST, Row("t.mp3"));
    // Makes sure the editor was filled, as otherwise the checks for empty fields would prove
    // nothing.
    ASSERT_EQ(GenreShown(), "Rock");
    Open("Sub");
    EXPECT_EQ(EditorTexts(), std::vector<std::string>(5, ""));
    // EditorTexts covers only the five text fields, so the genre is checked apart; it returns to
    // the first entry, not to no selection (-1).
    EXPECT_EQ(m_driver.DropDownSelection(IDC_GENRE), 0);
}

}  // namespace
