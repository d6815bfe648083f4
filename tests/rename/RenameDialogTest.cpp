/*
 * Runs the rename and copy commands through the real main window and dialog, against files on
 * temporary drives. A test writes its tagged files and folders first, then starts the window,
 * selects rows and passes the steps to do inside the modal dialog as a lambda. Afterwards it
 * compares the names on disk, the bytes of the files, the file list and the message boxes. The
 * bytes matter as much as the names, since they show which source ended up under which name.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/CodePage.h"
#include "tests/mainwnd/MainWindowFixture.h"
#include "tests/support/WithoutPermissionOverride.h"

namespace {

using fixture::PrintTo;
using Texts = std::vector<std::string>;
using TreePath = std::vector<std::string>;

// Both commands open the same dialog template and differ in whether the source stays after OK.
constexpr int kRename = ID_FILE_RENAME_BY_TAG;
constexpr int kCopy = ID_FILE_COPY_BY_TAG_FIELDS;

const char* const kNoFilesText =
    "There is no selected .mp3 files to rename or copy.\n"
    "Select one or more .mp3 files and try again.";

// The song of file number n: title t1 for 1.mp3, and so on.
TestTag Song(const std::string& artist, std::size_t n) {
    std::string title = "t";
    title += std::to_string(n);
    // Number and artist both enter the content, so a file that landed under another one's name is
    // told apart by its bytes.
    return {.title = title, .artist = artist, .album = "Album", .year = "2001", .genre = 17};
}

// A folder's name as the file list shows it: the first letter upper-cased.
std::string Shown(std::string folder) {
    // Without the cast an accented letter could reach toupper as a negative value, which is
    // undefined.
    folder[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(folder[0])));
    return folder;
}

class RenameTest : public MainWindowFixture {
  protected:
    // Files 1.mp3, 2.mp3... with these artists and titles t1, t2...
    void WriteSongs(const std::string& folder, const Texts& artists) const {
        // The folder is put straight before the name, so it is either empty or ends in a slash, as
        // in "music/".
        for (std::size_t i = 0; i < artists.size(); ++i) {
            WriteTagged(folder + std::to_string(i + 1) + ".mp3", Song(artists[i], i + 1));
        }
    }
    // Rebuilds what WriteSongs stored under this number, provided that the same artist is given.
    std::string SongBytes(std::size_t number, const std::string& artist) const {
        return fixture::Tagged(Song(artist, number));
    }
    void SelectSongs(std::size_t count) {
        Texts names;
        for (std::size_t i = 1; i <= count; ++i) names.push_back(std::to_string(i) + ".mp3");
        SelectNames(names);
    }

    // Opens the dialog by its menu command and runs steps inside it.
    void RunDialog(int command, const std::function<void()>& steps) {
        RunModalDialog(command, IDD_RENAME_BY_TAGS, steps);
    }
    // Types the format, picks the destination when one is given, does whatever
    // else the test needs and presses OK.
    void Run(
        int command, const std::string& format, const TreePath& destination = {},
        const std::function<void()>& beforeOk = [] {}) {
        RunDialog(command, [&] {
            m_driver.Type(IDC_FORMAT, format);
            // With no destination Browse is left alone, and the folder shown at opening stays the
            // target.
            if (!destination.empty()) PickDestination(destination);
            // Comes after format and destination, so it sees the final plan and can still change
            // the selection or the disk before OK acts.
            beforeOk();
            m_driver.Click(IDOK);
        });
    }
    void PickDestination(const TreePath& item) {
        // These steps are set up before Browse is clicked, because the click leads into the modal
        // picker that they have to answer and close.
        m_driver.InNextModal([&] {
            EXPECT_EQ(m_driver.TopmostTemplateId(), IDD_SELECT_DIR);
            // With an empty path OK is pressed without choosing a folder, which keeps the former
            // destination.
            if (!item.empty()) m_driver.SelectTreeItem(IDC_DIR_TREE, item);
            m_driver.Click(IDOK);
        });
        m_driver.Click(IDC_BROWSE);
    }
    // A line holds the present name, a tab and the new name.
    Texts Plan() const { return m_driver.ListBoxItems(IDC_PLAN_LIST); }

    // The names in a folder on disk, in byte order.
    Texts Entries(const std::string& folder = "") const {
        Texts names;
        for (const auto& entry : std::filesystem::directory_iterator(C().Real(folder)))
            names.push_back(entry.path().filename().string());
        // The iterator gives no fixed order. Sorting by bytes puts capitals before small letters:
        // "Alpha.MP3", "Sub", "beta.mp3".
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string OnlyBox() const {
        // EXPECT_EQ goes on after a failure, so the next line has to check for an empty list
        // before it reads the first box.
        EXPECT_EQ(Boxes().size(), 1u);
        return Boxes().empty() ? "" : Boxes()[0].text;
    }
};

struct ModeCase {
    const char* name;
    int command;
    const char* caption;
    // Compared exactly, with leading blanks and line break; the accessible name is the same words
    // with single blanks.
    const char* okText;
    const char* okName;  // what a screen reader hears
};

// The fixture is a gtest test class already, so only the parameter interface is added;
// TestWithParam would bring in a second testing::Test base.
class RenameModeTest : public RenameTest, public testing::WithParamInterface<ModeCase> {};

TEST_P(RenameModeTest, OpensWithThePresentNamesAndOkWithoutFormatChangesNothing) {
    WriteTagged("Alpha.MP3", Song("A", 1));
    WriteTagged("beta.mp3", Song("B", 2));
    WriteTagged("gamma.mp3", Song("C", 3));
    MakeFolder("Sub");
    StartWindow();
    // Sub is selected as well but gets no line in the plan, which takes files only.
    SelectNames({"Sub", "alpha.mp3", "beta.mp3", "gamma.mp3"});

    RunDialog(GetParam().command, [&] {
        EXPECT_EQ(m_driver.Caption(), GetParam().caption);
        EXPECT_EQ(m_driver.Text(IDOK), GetParam().okText);
        EXPECT_EQ(m_driver.AccessibleName(IDOK), GetParam().okName);
        EXPECT_EQ(m_driver.Text(IDC_DEST_DIR), "c:\\");
        EXPECT_EQ(m_driver.Text(IDC_FORMAT), "");
        EXPECT_EQ(m_driver.FocusedControl(), IDOK);
        // Without a format each new name is the present one as the file list shows it, here in
        // lower case.
        EXPECT_EQ(Plan(),
                  (Texts{"alpha.mp3\talpha.mp3", "beta.mp3\tbeta.mp3", "gamma.mp3\tgamma.mp3"}));
        m_driver.Click(IDOK);
    });
    // The plan said "alpha.mp3", yet the disk keeps "Alpha.MP3": a new name that differs only in
    // case from the present one changes nothing, for a copy as well.
    EXPECT_EQ(Entries(), (Texts{"Alpha.MP3", "Sub", "beta.mp3", "gamma.mp3"}));
    EXPECT_EQ(ReadFile("Alpha.MP3"), fixture::Tagged(Song("A", 1)));
    EXPECT_EQ(Names(), (Texts{"Sub", "alpha.mp3", "beta.mp3", "gamma.mp3"}));
    EXPECT_TRUE(m_driver.SelectedRows(IDC_FILE_LIST).empty());  // the list was read again
    EXPECT_TRUE(Boxes().empty());
}

const ModeCase kModes[] = {
    {"Rename", kRename, "Rename by tag fields", "  Rename\nunselected", "Rename unselected"},
    {"Copy", kCopy, "Copy by tag fields", "   Copy\nunselected", "Copy unselected"},
};

INSTANTIATE_TEST_SUITE_P(Modes, RenameModeTest, testing::ValuesIn(kModes),
                         [](const auto& info) { return std::string(info.param.name); });

struct NumberingCase {
    const char* name;
    std::string format;
    Texts newNames;
};

class RenameNumberingTest : public RenameTest, public testing::WithParamInterface<NumberingCase> {};

// Copies into the same folder, so that every new file can be checked against its source.
TEST_P(RenameNumberingTest, EqualNamesAreNumberedInPlanOrder) {
    // Y stands between the equal artists, which shows that numbers are counted per name and not
    // per line: the third line becomes X02, not X03.
    const Texts artists{"X", "Y", "X", "X"};
    WriteSongs("", artists);
    StartWindow();
    SelectSongs(4);

    Texts plan;
    // The plan is kept from inside the dialog, since its list can be read only while it is open.
    Run(kCopy, GetParam().format, {}, [&] { plan = Plan(); });
    Texts expected;
    for (std::size_t i = 0; i < 4; ++i)
        expected.push_back(std::to_string(i + 1) + ".mp3\t" + GetParam().newNames[i]);
    EXPECT_EQ(plan, expected);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(GetParam().newNames[i]);
        EXPECT_EQ(ReadFile(GetParam().newNames[i]), SongBytes(i + 1, artists[i]));
        EXPECT_EQ(ReadFile(std::to_string(i + 1) + ".mp3"), SongBytes(i + 1, artists[i]));
    }
    EXPECT_TRUE(Boxes().empty());
}

// A number is added only where names coincide: three X become X01 to X03, while the single Y stays
// bare. With %8 in the format the names differ already, so nothing is added.
const NumberingCase kNumbering[] = {
    {"Artist", "%1", {"X01.mp3", "Y.mp3", "X02.mp3", "X03.mp3"}},
    {"Number", "%8", {"01.mp3", "02.mp3", "03.mp3", "04.mp3"}},
    {"ArtistAndNumber", "%1-%8", {"X-01.mp3", "Y-02.mp3", "X-03.mp3", "X-04.mp3"}},
};

INSTANTIATE_TEST_SUITE_P(Formats, RenameNumberingTest, testing::ValuesIn(kNumbering),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenameTest, SelectedLinesAreLeftAloneAndARebuildUnselectsThem) {
    WriteSongs("", {"A", "B", "C"});
    StartWindow();
    SelectSongs(3);

    Run(kRename, "%1", {}, [&] {
        // Indexes start at zero, so this is the line of 2.mp3.
        m_driver.ToggleListBoxItem(IDC_PLAN_LIST, 1);
        EXPECT_EQ(m_driver.ListBoxSelection(IDC_PLAN_LIST), std::vector<int>{1});
        // Typing adds to the text already there, so the format becomes "%1-" and the plan is built
        // anew.
        m_driver.Type(IDC_FORMAT, "-");
        EXPECT_EQ(Plan(), (Texts{"1.mp3\tA-.mp3", "2.mp3\tB-.mp3", "3.mp3\tC-.mp3"}));
        EXPECT_TRUE(m_driver.ListBoxSelection(IDC_PLAN_LIST).empty());
        // Selected once more, as the first selection is gone; this one decides what OK passes
        // over.
        m_driver.ToggleListBoxItem(IDC_PLAN_LIST, 1);
    });
    EXPECT_EQ(Entries(), (Texts{"2.mp3", "A-.mp3", "C-.mp3"}));
    EXPECT_EQ(ReadFile("A-.mp3"), SongBytes(1, "A"));
    EXPECT_EQ(ReadFile("2.mp3"), SongBytes(2, "B"));
    EXPECT_EQ(Names(), (Texts{"2.mp3", "a-.mp3", "c-.mp3"}));
}

// A file whose new name is its present one stays where it is, and is no failure.
TEST_F(RenameTest, RenameToThePresentNameKeepsTheFile) {
    WriteSongs("", {"A", "B"});
    StartWindow();
    SelectSongs(2);

    // %7 stands for the title of the present name, so 1.mp3 is planned as 1.mp3.
    Run(kRename, "%7");
    EXPECT_EQ(Entries(), (Texts{"1.mp3", "2.mp3"}));
    EXPECT_EQ(ReadFile("2.mp3"), SongBytes(2, "B"));
    EXPECT_TRUE(Boxes().empty());
}

// The picker names the folder in lower case, the file list capitalized: both
// reach the same folder, so the files are already where they should be.
TEST_F(RenameTest, RenameIntoItsOwnFolderPickedInOtherCaseReportsNothing) {
    MakeFolder("music");
    WriteSongs("music/", {"A", "B"});
    StartWindow();
    Open("Music");
    SelectSongs(2);

    // A comparison that minded case would find each target name taken, by the very file to be
    // moved.
    Run(kRename, "%7", {"c:", "music"},
        [&] { EXPECT_EQ(m_driver.Text(IDC_DEST_DIR), "c:\\music\\"); });
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Entries("music"), (Texts{"1.mp3", "2.mp3"}));
    EXPECT_EQ(ReadFile("music/2.mp3"), SongBytes(2, "B"));
}

TEST_F(RenameTest, RenameIntoAFolderChosenInThePicker) {
    MakeFolder("Target");
    WriteSongs("", {"Ann", "Bob", "Cid", "Dee", "Eve"});
    // Not selected, so it has to stay on the drive and in the list.
    WriteFile("keep.mp3", fixture::kAudio);
    StartWindow();
    SelectSongs(5);

    Run(kRename, "%1 - %2", {"c:", "target"}, [&] {
        EXPECT_EQ(m_driver.Text(IDC_DEST_DIR), "c:\\target\\");
        EXPECT_EQ(m_driver.AccessibleName(IDC_DEST_DIR), "c:\\target\\");
    });
    EXPECT_EQ(Names(), (Texts{"Target", "keep.mp3"}));
    EXPECT_EQ(Entries("Target"), (Texts{"Ann - t1.mp3", "Bob - t2.mp3", "Cid - t3.mp3",
                                        "Dee - t4.mp3", "Eve - t5.mp3"}));
    EXPECT_EQ(ReadFile("Target/Cid - t3.mp3"), SongBytes(3, "Cid"));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(RenameTest, CancelAfterChangingTheDestinationMovesNothingAndTheNextOpeningStartsAfresh) {
    MakeFolder("Target");
    WriteSongs("", {"A", "B"});
    StartWindow();
    SelectSongs(2);

    RunDialog(kRename, [&] {
        m_driver.Type(IDC_FORMAT, "%1");
        // The picker is visited three times: cancelled, confirmed without a choice and confirmed
        // with one. Only the last visit changes the destination.
        m_driver.InNextModal([&] { m_driver.Click(IDCANCEL); });
        m_driver.Click(IDC_BROWSE);
        EXPECT_EQ(m_driver.Text(IDC_DEST_DIR), "c:\\");
        PickDestination({});  // OK without a selection
        EXPECT_EQ(m_driver.Text(IDC_DEST_DIR), "c:\\");
        PickDestination({"c:", "target"});
        EXPECT_EQ(m_driver.Text(IDC_DEST_DIR), "c:\\target\\");
        // Format and folder are both set by now, but nothing moves before OK, and Cancel gives
        // both up.
        m_driver.Click(IDCANCEL);
    });
    EXPECT_EQ(Entries(), (Texts{"1.mp3", "2.mp3", "Target"}));
    EXPECT_TRUE(Entries("Target").empty());

    SelectSongs(2);
    // Opened by the other command, so neither a destination nor a format may carry over between
    // the two.
    RunDialog(kCopy, [&] {
        EXPECT_EQ(m_driver.Text(IDC_DEST_DIR), "c:\\");
        EXPECT_EQ(m_driver.Text(IDC_FORMAT), "");
        m_driver.PressEscape();
    });
    EXPECT_EQ(Entries(), (Texts{"1.mp3", "2.mp3", "Target"}));
}

// The first command's rescan leaves nothing selected for the second.
TEST_F(RenameTest, WithoutSelectedFilesTheWarningShowsAndNoDialog) {
    MakeFolder("Sub");
    MakeFolder("Sub/Inner");
    WriteFile("Sub/a.mp3", fixture::kAudio);
    StartWindow();
    Open("Sub");
    // Folders, the parent entry included, do not count as files to rename, so for the command this
    // is an empty selection.
    SelectNames({"..", "Inner"});
    for (const int command : {kRename, kCopy}) {
        SCOPED_TRACE(command);
        // Cleared in each round, so that the count of one below belongs to this command alone.
        m_driver.ClearMessageBoxes();
        m_driver.ChooseMenu(command);
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].text, kNoFilesText);
        EXPECT_EQ(Boxes()[0].caption, "Error: no files");
        EXPECT_TRUE(Boxes()[0].owned);
        // This is the main window; an open rename dialog would raise the count to two.
        EXPECT_EQ(m_driver.OpenDialogCount(), 1);
        EXPECT_TRUE(m_driver.SelectedRows(IDC_FILE_LIST).empty());
    }
    EXPECT_TRUE(test_support::Exists(C().Real("Sub/a.mp3")));
}

TEST_F(RenameTest, FolderPathLongerThanADestinationRefusesTheCommand) {
    const std::string outer(200, 'o');
    const std::string fits(50, 'f');     // c:\ + 200 + \ + 50 + \ is 255 characters
    const std::string tooLong(51, 'l');  // and one more
    MakeFolder(outer);
    for (const std::string& inner : {fits, tooLong}) {
        MakeFolder(outer + "/" + inner);
        WriteFile(outer + "/" + inner + "/a.mp3", fixture::kAudio);
    }
    StartWindow();

    Open(Shown(outer));
    Open(Shown(fits));
    SelectNames({"a.mp3"});
    RunDialog(kRename, [&] {
        // A path of exactly 255 characters still opens the dialog and is shown whole.
        EXPECT_EQ(m_driver.Text(IDC_DEST_DIR).size(), 255u);
        m_driver.Click(IDCANCEL);
    });
    EXPECT_TRUE(Boxes().empty());

    // Back up first, because the two long folders lie side by side in the outer one.
    Open("..");
    Open(Shown(tooLong));
    SelectNames({"a.mp3"});
    m_driver.ChooseMenu(kCopy);
    EXPECT_EQ(OnlyBox(), "The folder path is too long for renaming or copying:\nc:\\" +
                             Shown(outer) + "\\" + Shown(tooLong) + "\\");
    // A refused command leaves the selection as it was, so the list was not read again.
    EXPECT_EQ(m_driver.SelectedRows(IDC_FILE_LIST), std::vector<int>{Row("a.mp3")});
}

struct TakenCase {
    const char* name;
    int command;
    // The songs expected in the root afterwards; the test adds the folder Dest itself.
    Texts leftInPlace;
    const char* box;
};

class RenameTakenTest : public RenameTest, public testing::WithParamInterface<TakenCase> {};

// Texts are taken when any entry matches them without regard to case.
TEST_P(RenameTakenTest, TakenNamesAreNeverReplaced) {
    MakeFolder("Dest");
    // One name is taken in the same letters, the other only in a different case: Free.mp3 meets
    // FREE.MP3.
    WriteFile("Dest/Taken.mp3", "old taken");
    WriteFile("Dest/FREE.MP3", "old free");
    WriteSongs("", {"Taken", "Free", "New"});
    StartWindow();
    SelectSongs(3);

    Run(GetParam().command, "%1", {"c:", "dest"});
    EXPECT_EQ(Entries("Dest"), (Texts{"FREE.MP3", "New.mp3", "Taken.mp3"}));
    // The names alone would not tell an untouched file from one replaced under the same name; the
    // old contents do.
    EXPECT_EQ(ReadFile("Dest/Taken.mp3"), "old taken");
    EXPECT_EQ(ReadFile("Dest/FREE.MP3"), "old free");
    EXPECT_EQ(ReadFile("Dest/New.mp3"), SongBytes(3, "New"));
    Texts left = GetParam().leftInPlace;
    // Dest lies in the same root, and sorting puts it where Entries lists it.
    left.push_back("Dest");
    std::sort(left.begin(), left.end());
    EXPECT_EQ(Entries(), left);
    EXPECT_EQ(ReadFile("1.mp3"), SongBytes(1, "Taken"));
    EXPECT_EQ(OnlyBox(), GetParam().box);
}

// The two refused files stay in both modes. The third goes through, so a rename takes it out of
// the root and a copy leaves it there.
const TakenCase kTaken[] = {
    {"Rename",
     kRename,
     {"1.mp3", "2.mp3"},
     "2 of 3 files could not be moved:\nc:\\1.mp3: name taken\nc:\\2.mp3: name taken"},
    {"Copy",
     kCopy,
     {"1.mp3", "2.mp3", "3.mp3"},
     "2 of 3 files could not be copied:\nc:\\1.mp3: name taken\nc:\\2.mp3: name taken"},
};

INSTANTIATE_TEST_SUITE_P(Modes, RenameTakenTest, testing::ValuesIn(kTaken),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenameTest, VanishedSourceIsReportedAndTheOthersMoved) {
    MakeFolder("Dest");
    WriteSongs("", {"A", "B", "C"});
    StartWindow();
    SelectSongs(3);

    // Removed once the plan is made, so the loss is met only when OK acts. A failing ASSERT here
    // would leave just the lambda, not the test.
    Run(kRename, "%1", {"c:", "dest"}, [&] { ASSERT_EQ(unlink(C().Real("2.mp3").c_str()), 0); });
    // One failure does not end the run: the third song comes after the lost one and still arrives.
    EXPECT_EQ(Entries("Dest"), (Texts{"A.mp3", "C.mp3"}));
    EXPECT_EQ(ReadFile("Dest/C.mp3"), SongBytes(3, "C"));
    EXPECT_EQ(OnlyBox(), "1 of 3 files could not be moved:\nc:\\2.mp3: not found");
}

// The summary names the first twenty files and counts the rest.
TEST_F(RenameTest, DestinationRemovedWhileOpenLosesNothing) {
    MakeFolder("Gone");
    WriteSongs("", Texts(22, "A"));
    StartWindow();
    SelectSongs(22);

    // %8 keeps the names apart although all artists are equal. The folder goes after it was
    // picked, so each of the 22 copies fails on its own.
    Run(kCopy, "%1 %8", {"c:", "gone"}, [&] { test_support::RemoveTree(C().Real("Gone")); });
    EXPECT_FALSE(test_support::Exists(C().Real("Gone")));
    EXPECT_EQ(Entries().size(), 22u);
    EXPECT_EQ(ReadFile("22.mp3"), SongBytes(22, "A"));
    std::string expected = "22 of 22 files could not be copied:";
    // The list sorts names as text, so 10 to 19 come before 2. The first twenty run as far as 7,
    // which leaves 8 and 9 for the "2 more".
    const Texts rowOrder{"1", "10", "11", "12", "13", "14", "15", "16", "17", "18", "19",
                         "2", "20", "21", "22", "3",  "4",  "5",  "6",  "7",  "8",  "9"};
    for (std::size_t i = 0; i < 20; ++i) expected += "\nc:\\" + rowOrder[i] + ".mp3: not found";
    EXPECT_EQ(OnlyBox(), expected + "\nand 2 more");
}

struct ReadOnlyCase {
    const char* name;
    int command;
    const char* done;
};

class RenameReadOnlyTest : public RenameTest, public testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(RenameReadOnlyTest, ReadOnlyDestinationLeavesEveryFileAsItWas) {
    // Root is not bound by mode bits, so the refusals below can be seen only in a process without
    // that privilege. Once the helper reports that the test ran in a child, nothing is left to do
    // here.
    if (test_support::RanInChildWithoutPermissionOverride()) return;
    MakeFolder("Locked");
    WriteSongs("", {"A", "B"});
    // Mode 0555 allows reading and entering but no writing: the folder can still be listed and
    // picked, while creating a file in it fails.
    test_support::SetMode(C().Real("Locked"), 0555);
    StartWindow();
    SelectSongs(2);
    EXPECT_TRUE(test_support::ModeBitsBindEveryThread());
    Run(GetParam().command, "%1", {"c:", "locked"});
    EXPECT_TRUE(Entries("Locked").empty());
    EXPECT_EQ(ReadFile("1.mp3"), SongBytes(1, "A"));
    EXPECT_EQ(ReadFile("2.mp3"), SongBytes(2, "B"));
    // Both files are tried and reported; the first refusal does not stop the second.
    EXPECT_EQ(OnlyBox(), std::string("2 of 2 files could not be ") + GetParam().done +
                             ":\nc:\\1.mp3: no permission\nc:\\2.mp3: no permission");
}

const ReadOnlyCase kReadOnly[] = {
    {"Rename", kRename, "moved"},
    {"Copy", kCopy, "copied"},
};

INSTANTIATE_TEST_SUITE_P(Modes, RenameReadOnlyTest, testing::ValuesIn(kReadOnly),
                         [](const auto& info) { return std::string(info.param.name); });

// /dev/shm is a file system of its own, apart from /tmp.
class RenameAcrossFileSystemsTest : public RenameTest {
  protected:
    void SetUp() override {
        // The device numbers prove that the drives are separate. On a shared device a plain rename
        // would do, and the tests below would pass without trying the move they are meant for.
        struct stat tmp {
        }, shm{};
        ASSERT_EQ(stat(C().Root().c_str(), &tmp), 0);
        ASSERT_EQ(stat(d.Root().c_str(), &shm), 0);
        ASSERT_NE(tmp.st_dev, shm.st_dev);
    }
    // A member, so the drive exists before SetUp asks for its device number and before a test
    // starts the window.
    test_support::TempDrive d{'d', "/dev/shm"};
};

TEST_F(RenameAcrossFileSystemsTest, MovedFilesArriveWholeAndLeaveTheSource) {
    WriteSongs("", {"A", "B"});
    WriteFile("keep.mp3", fixture::kAudio);  // an empty drive root cannot be listed
    StartWindow();
    SelectSongs(2);

    // A plain rename cannot cross file systems, so the move has to copy the bytes and then remove
    // the source. The checks below look at both halves.
    Run(kRename, "%1", {"d:"});
    EXPECT_EQ(d.Read("A.mp3"), SongBytes(1, "A"));
    EXPECT_EQ(d.Read("B.mp3"), SongBytes(2, "B"));
    EXPECT_EQ(Entries(), Texts{"keep.mp3"});
    EXPECT_TRUE(Boxes().empty());
}

// The copy is made, the source cannot be removed: the copy goes again.
TEST_F(RenameAcrossFileSystemsTest, SourceThatCannotBeRemovedStaysAndLeavesNoCopy) {
    if (test_support::RanInChildWithoutPermissionOverride()) return;
    MakeFolder("Locked");
    WriteSongs("Locked/", {"A"});
    StartWindow();
    Open("Locked");
    SelectSongs(1);
    // Removing a file needs write permission on its folder, so 0555 blocks the removal while
    // reading for the copy still works. It is set only now because the song had to be written into
    // the folder first.
    test_support::SetMode(C().Real("Locked"), 0555);
    EXPECT_TRUE(test_support::ModeBitsBindEveryThread());
    Run(kRename, "%1", {"d:"});
    // A copy left here would leave the song on both drives after a move reported as failed.
    EXPECT_FALSE(test_support::Exists(d.Real("A.mp3")));
    EXPECT_EQ(ReadFile("Locked/1.mp3"), SongBytes(1, "A"));
    EXPECT_EQ(OnlyBox(), "1 of 1 files could not be moved:\nc:\\Locked\\1.mp3: no permission");
}

TEST_F(RenameTest, SeparatorsWildcardsAndControlCharactersInTagsNeverReachTheName) {
    const TestTag tag{.title = "\"q\"<r>|s\x01\x1ft", .artist = "AC/DC\\x:y*z?"};
    WriteTagged("1.mp3", tag);
    StartWindow();
    SelectSongs(1);

    Run(kRename, "%1 %2");
    // The slash, backslash and colon became -, the * an o, and the quotes and angle brackets ` and
    // [ ]. Of the two blanks in the middle one was the ? and the other comes from the format; the
    // bar became a blank too, and the control characters are gone.
    EXPECT_EQ(Entries(), Texts{"AC-DC-x-yoz  `q`[r] st.mp3"});
    // The replacements touch the name alone; the tag inside keeps its original characters.
    EXPECT_EQ(ReadFile("AC-DC-x-yoz  `q`[r] st.mp3"), fixture::Tagged(tag));
    EXPECT_TRUE(Boxes().empty());
}

// The name cut on disk, after whole characters: e acute (Windows-1252 byte E9)
// takes two bytes in UTF-8.
TEST_F(RenameTest, NameOfAccentedLettersIsCutToFitTheDiskAndCopied) {
    const TestTag tag{.title = std::string(30, '\xE9'), .artist = "A", .genre = 17};
    WriteTagged("1.mp3", tag);
    StartWindow();
    SelectSongs(1);
    std::string format;
    // Nine times thirty letters are 270, or 540 bytes on disk. Of these 120 letters fill 240
    // bytes, and with ".mp3" the name has 244.
    for (int i = 0; i < 9; ++i) format += "%2";
    const std::string name = std::string(120, '\xE9') + ".mp3";
    // The dialog shows text in the code page while the disk holds UTF-8, so the same name is
    // needed in both forms.
    const std::string onDisk = platform::ToUtf8(name);

    RunDialog(kCopy, [&] {
        m_driver.Type(IDC_FORMAT, format);
        EXPECT_EQ(Plan(), Texts{"1.mp3\t" + name});
        m_driver.Click(IDOK);
    });
    EXPECT_LE(onDisk.size(), 255u);
    EXPECT_EQ(Entries(), (Texts{"1.mp3", onDisk}));
    EXPECT_EQ(ReadFile(onDisk), fixture::Tagged(tag));
    EXPECT_TRUE(Boxes().empty());
}

struct LongFormatCase {
    const char* name;
    std::string destinationFolder;
    bool moved;
};

class RenameLongFormatTest : public RenameTest,
                             public testing::WithParamInterface<LongFormatCase> {};

// Two files with equal tags: the names, cut to 240 characters, are equal and
// numbered; a full path past the file system's limit is refused.
TEST_P(RenameLongFormatTest, FormatOf255CharactersOfPlaceholders) {
    // Each field repeats a letter of its own, so a field missing or out of place changes the
    // expected name.
    const TestTag tag{.title = std::string(30, 't'),
                      .artist = std::string(30, 'a'),
                      .album = std::string(30, 'b'),
                      .year = "1999",
                      .comment = std::string(30, 'c'),
                      .genre = 17};
    const std::string folder = GetParam().destinationFolder;
    MakeFolder(folder);
    WriteTagged("1.mp3", tag);
    WriteTagged("2.mp3", tag);
    StartWindow();
    SelectSongs(2);
    std::string format;
    while (format.size() < 255) format += "%1%2%3%4%5%6%%";
    // Each round adds 14 characters. Eighteen make 252, and the cut leaves "%1" and a lone percent
    // sign, both far behind the part of the name that is kept.
    format.resize(255);
    // One round expands to 129 characters: four fields of thirty, the year, "Rock" and a percent
    // sign. Two rounds make 258, enough to take 240 from.
    const std::string once = tag.artist + tag.title + tag.album + "1999" + tag.comment + "Rock%";
    const std::string base = (once + once).substr(0, 240);

    Run(kRename, format, {"c:", folder});
    // The number is added behind the cut, so a whole name has 240 + 2 + 4 = 246 characters.
    const Texts newNames{base + "01.mp3", base + "02.mp3"};
    if (GetParam().moved) {
        EXPECT_EQ(Entries(folder), newNames);
        EXPECT_EQ(ReadFile(folder + "/" + newNames[1]), fixture::Tagged(tag));
        EXPECT_TRUE(Boxes().empty());
    } else {
        EXPECT_TRUE(Entries(folder).empty());
        EXPECT_EQ(ReadFile("2.mp3"), fixture::Tagged(tag));
        // Two files are refused, but they share one box.
        EXPECT_EQ(Boxes().size(), 1u);
    }
}

// With "c:\", the folder, a backslash and a name of 246 characters, "out" gives a path of 253 and
// the twenty p give 270.
const LongFormatCase kLongFormats[] = {
    {"Fits", "out", true},
    {"PathTooLong", std::string(20, 'p'), false},
};

INSTANTIATE_TEST_SUITE_P(Destinations, RenameLongFormatTest, testing::ValuesIn(kLongFormats),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
