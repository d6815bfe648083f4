/*
 * Starts the main window and checks what it holds before any work is done, then what its menus,
 * its Enter key and its ways of closing do. Files, folders and drives that a test needs are put in
 * place before StartWindow, so that the first listing already finds them. From then on a test acts
 * through m_driver and reads the outcome back from the controls, from the window object or from
 * the bytes on disk. Where several user actions must end alike, a parameter carries each action as
 * a function, and one test body runs it.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "tag/Genre.h"
#include "tests/mainwnd/AboutRecorder.h"
#include "tests/mainwnd/MainWindowFixture.h"

namespace {

using fixture::PrintTo;

class SetupTest : public MainWindowFixture {};

TEST_F(SetupTest, FileListHasSevenColumnsOfHundredPixels) {
    StartWindow();
    const std::vector<std::string> expected{"Name", "Title",   "Artist", "Album",
                                            "Year", "Comment", "Genre"};
    EXPECT_EQ(m_driver.ColumnHeadings(IDC_FILE_LIST), expected);
    for (int column = 0; column < 7; ++column)
        EXPECT_EQ(m_driver.ColumnWidth(IDC_FILE_LIST, column), 100) << "column " << column;
}

TEST_F(SetupTest, EditsAcceptTheWidthsOfTheirFields) {
    StartWindow();
    const struct {
        int edit;
        std::size_t limit;
    } fields[] = {
        {IDC_TITLE, 30}, {IDC_ARTIST, 30}, {IDC_ALBUM, 30}, {IDC_YEAR, 4}, {IDC_COMMENT, 30}};
    // Forty characters exceed every limit in the table, so each field has to cut the text: the
    // year keeps "xxxx", the others thirty characters.
    const std::string typed(40, 'x');
    for (const auto& field : fields) {
        SCOPED_TRACE(field.edit);
        m_driver.Type(field.edit, typed);
        EXPECT_EQ(m_driver.Text(field.edit), typed.substr(0, field.limit));
    }
}

TEST_F(SetupTest, GenreDropDownHoldsEveryNameOnceAndTheEmptyEntryFirst) {
    StartWindow();
    const std::vector<std::string> entries = m_driver.DropDownEntries(IDC_GENRE);
    // The 149 entries are the empty one and 148 names. The assertion also guards entries[0] and
    // begin() + 1 below, which need a list that is not empty.
    ASSERT_EQ(entries.size(), 149u);
    EXPECT_EQ(entries[0], "");
    EXPECT_EQ(m_driver.DropDownSelection(IDC_GENRE), 0);
    std::vector<std::string> names;
    for (int genre = 0; genre < kGenreCount; ++genre)
        names.push_back(GenreName(static_cast<unsigned char>(genre)));
    std::vector<std::string> listed(entries.begin() + 1, entries.end());
    // Both lists are sorted because the order of the drop-down is not at issue here. Sorting keeps
    // duplicates, so a name that is missing or listed twice still makes them differ.
    std::sort(names.begin(), names.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, names);
}

// Each entry carries its own number: choosing a name and saving writes that byte.
TEST_F(SetupTest, EveryGenreEntrySavesItsOwnNumber) {
    WriteFile("song.mp3", fixture::kAudio);
    StartWindow();
    m_driver.ClickRow(IDC_FILE_LIST, Row("song.mp3"));
    for (int genre = 0; genre < kGenreCount; ++genre) {
        m_driver.SelectDropDown(IDC_GENRE, GenreName(static_cast<unsigned char>(genre)));
        m_driver.Click(IDC_SAVE_TAG);
        // The genre is the last byte of an ID3v1 tag, which itself ends the file. Without the
        // cast, a signed char would turn a number such as 130 into -126 and the comparison would
        // fail.
        ASSERT_EQ(static_cast<unsigned char>(ReadFile("song.mp3").back()), genre)
            << GenreName(static_cast<unsigned char>(genre));
    }
    // Position 0 is the empty entry; it is saved as 255, which is no number of the genre list.
    m_driver.SelectDropDown(IDC_GENRE, 0);
    m_driver.Click(IDC_SAVE_TAG);
    EXPECT_EQ(static_cast<unsigned char>(ReadFile("song.mp3").back()), 255);
}

TEST_F(SetupTest, DriveDropDownListsMappedDrivesInLetterOrderWithCSelected) {
    AddDrive('a', DRIVE_REMOVABLE);
    AddDrive('d', DRIVE_REMOTE);
    AddDrive('z');
    // Drive e stays mapped but its root folder is gone before the window starts, so it must not be
    // listed.
    const std::string vanished = AddDrive('e').Root();
    test_support::RemoveTree(vanished);
    MakeFolder("music");
    StartWindow();
    EXPECT_EQ(m_driver.DropDownEntries(IDC_DRIVE),
              (std::vector<std::string>{"a:", "c:", "d:", "z:"}));
    // With a: listed ahead of it, c: stands at position 1, so merely selecting the first entry
    // would fail here.
    EXPECT_EQ(m_driver.DropDownSelection(IDC_DRIVE), 1);
    EXPECT_EQ(Caption(), "c:\\");
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(SetupTest, SystemMenuEndsWithTheAboutItem) {
    StartWindow();
    const std::vector<std::string> items = m_driver.SystemMenuItems();
    // With fewer than two items, size() - 2 would wrap round and index far outside the vector.
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ(items[items.size() - 2], "");
    EXPECT_EQ(items.back(), "&About Sonvella...");
}

struct AboutWay {
    const char* name;
    // A plain function pointer suffices because the lambdas below capture nothing; the driver
    // reaches them as the argument.
    void (*open)(uitest::Driver&);
};

class AboutTest : public SetupTest, public testing::WithParamInterface<AboutWay> {};

// The main window does not know the About box: it leaves the command to the application.
TEST_P(AboutTest, LeavesTheAboutCommandToTheApplication) {
    AboutRecorder application;
    ASSERT_EQ(AfxGetApp(), &application);
    StartWindow();
    GetParam().open(m_driver);
    EXPECT_EQ(application.abouts, 1);
    // The one open dialog is the main window itself, so no About box was opened by it.
    EXPECT_EQ(m_driver.OpenDialogCount(), 1);
    EXPECT_TRUE(WindowOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, AboutTest,
    testing::Values(AboutWay{"HelpMenu", [](uitest::Driver& d) { d.ChooseMenu(ID_HELP_ABOUT); }},
                    AboutWay{"SystemMenu", [](uitest::Driver& d) { d.SystemMenu(IDM_ABOUTBOX); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct EndingWay {
    const char* name;
    void (*end)(uitest::Driver&);
};

class EndingTest : public SetupTest, public testing::WithParamInterface<EndingWay> {};

TEST_P(EndingTest, EndsTheWindowAndFreesTheRecords) {
    WriteFile("one.mp3", fixture::kAudio);
    StartWindow();
    // Without a record at the start, the null check at the end would prove nothing.
    ASSERT_NE(m_window->FirstRecord(), nullptr);
    GetParam().end(m_driver);
    EXPECT_FALSE(WindowOpen());
    EXPECT_EQ(m_driver.Result(*m_window), IDCANCEL);
    EXPECT_EQ(m_window->FirstRecord(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, EndingTest,
    testing::Values(EndingWay{"Escape", [](uitest::Driver& d) { d.PressEscape(); }},
                    EndingWay{"CloseBox", [](uitest::Driver& d) { d.CloseBox(); }},
                    EndingWay{"Exit", [](uitest::Driver& d) { d.ChooseMenu(ID_FILE_EXIT); }},
                    EndingWay{"SystemClose", [](uitest::Driver& d) { d.SystemMenu(SC_CLOSE); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SetupTest, HelpItemDoesNothing) {
    MakeFolder("sub");
    StartWindow();
    m_driver.ChooseMenu(ID_HELP_INDEX);
    EXPECT_TRUE(WindowOpen());
    EXPECT_EQ(m_driver.OpenDialogCount(), 1);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(SetupTest, EnterInAnEditSavesAndKeepsTheWindowOpen) {
    WriteFile("song.mp3", fixture::kAudio);
    StartWindow();
    m_driver.ClickRow(IDC_FILE_LIST, Row("song.mp3"));
    m_driver.Type(IDC_TITLE, "Night");
    m_driver.PressEnter(IDC_TITLE);
    EXPECT_TRUE(WindowOpen());
    // The whole file is compared, so a change to the audio ahead of the new tag would fail too.
    EXPECT_EQ(ReadFile("song.mp3"), fixture::Tagged({.title = "Night"}));
}

}  // namespace
