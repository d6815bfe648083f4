#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/CMenu.h"
#include "tests/reliability/HeldByAnotherProcess.h"
#include "tests/reliability/ReliabilityFixture.h"
#include "tests/support/CodePageScope.h"

namespace {

using fixture::PrintTo;

// A file as it lies on disk: its bytes and its modification time.
struct Stored {
    std::string bytes;
    std::int64_t modifiedNanoseconds = 0;
    bool operator==(const Stored&) const = default;
};
void PrintTo(const Stored& stored, std::ostream* out) {
    *out << stored.bytes.size() << " bytes modified at " << stored.modifiedNanoseconds;
}

// Every entry under a drive's root by its path ('/' between names), folders
// ending in '/'.
using DiskState = std::map<std::string, Stored>;

DiskState StateOf(const std::string& root) {
    DiskState state;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string path = entry.path().lexically_relative(root).string();
        if (entry.is_directory()) {
            state[path + "/"] = {};
            continue;
        }
        struct stat info {};
        EXPECT_EQ(lstat(entry.path().c_str(), &info), 0);
        state[path] = {test_support::ReadBytes(entry.path().string()),
                       info.st_mtim.tv_sec * 1'000'000'000LL + info.st_mtim.tv_nsec};
    }
    return state;
}

// A trailer as other programs write it: the album padded with zero bytes, and an
// ID3v1.1 track number after a zero in the comment's byte 28.
std::string TrackTrailer() {
    return "TAG" + fixture::Field("Alpha", 30) + fixture::Field("Band", 30) + "Coastlines" +
           std::string(20, '\0') + "1998" + fixture::Field("snapshot", 28) + '\0' + '\x07' + '\x0D';
}

const std::vector<std::string> kSongs{"band - alpha.mp3", "band - beta.mp3", "crew - gamma.mp3"};

class UndoTest : public ReliabilityFixture {
  protected:
    // A tag as another program wrote it, one as Sonvella writes it, and none.
    void WriteSongs(const std::string& folder = "") const {
        WriteFile(folder + "Band - Alpha.mp3", fixture::kAudio + TrackTrailer());
        WriteTagged(folder + "Band - Beta.mp3", kTag);
        WriteFile(folder + "Crew - Gamma.mp3", fixture::kAudio);
    }
    void SelectSongs() { SelectNames(kSongs); }

    DiskState Disk() const { return StateOf(C().Root()); }
    std::string UndoItem() const {
        return m_window->GetMenu()->GetMenuString(ID_FILE_UNDO, MF_BYCOMMAND);
    }
    void Undo() { m_driver.ChooseMenu(ID_FILE_UNDO); }
    // Every cell of the file list, row by row.
    std::vector<std::vector<std::string>> ListShown() const {
        std::vector<std::vector<std::string>> rows;
        for (int row = 0; row < RowCount(); ++row) {
            std::vector<std::string>& cells = rows.emplace_back();
            for (int column = 0; column <= 6; ++column)
                cells.push_back(m_driver.CellText(IDC_FILE_LIST, row, column));
        }
        return rows;
    }
    void TagFromFileName(const std::string& format) {
        RunModalDialog(ID_FILE_TAG_FROM_FILE_NAME, IDD_TAG_FROM_FILE_NAME, [&] {
            m_driver.Type(IDC_FORMAT, format);
            m_driver.Click(IDOK);
        });
    }
    // The one message that Undo shows, for one file that it could not undo.
    void ExpectOneNotUndone(int tried, const std::string& path, const std::string& reason) const {
        ExpectOnlyBox("1 of " + std::to_string(tried) + " files could not be undone:\n" + path +
                      ": " + reason);
    }
};

struct ChangeCase {
    const char* name;
    std::optional<Action> action;  // none: "Tag from file name"
    const char* undoItem;
};

class UndoEachChangeTest : public UndoTest, public testing::WithParamInterface<ChangeCase> {
  protected:
    void Change() {
        if (GetParam().action)
            Act(*GetParam().action);
        else
            TagFromFileName("%1 - %2");
    }
};

// Every byte, name and time on disk is as before, and the list shows it.
TEST_P(UndoEachChangeTest, UndoPutsTheDiskBackAsItWas) {
    WriteSongs();
    StartWindow();
    EXPECT_EQ(UndoItem(), "Nothing to undo\tCtrl+Z");
    const DiskState before = Disk();
    const auto shown = ListShown();
    SelectSongs();

    Change();
    EXPECT_NE(Disk(), before);
    EXPECT_EQ(UndoItem(), std::string(GetParam().undoItem) + "\tCtrl+Z");
    Undo();
    EXPECT_EQ(Disk(), before);
    EXPECT_EQ(ListShown(), shown);
    EXPECT_EQ(UndoItem(), "Nothing to undo\tCtrl+Z");
    EXPECT_TRUE(Boxes().empty());

    Undo();  // nothing left: nothing happens
    EXPECT_EQ(Disk(), before);
    EXPECT_TRUE(Boxes().empty());
}

const ChangeCase kChanges[] = {
    {"SaveTag", Action::Save, "Undo save tag (3 files)"},
    {"RemoveTag", Action::Remove, "Undo remove tag (2 files)"},
    {"Cut", Action::Cut, "Undo cut (2 files)"},
    {"TagFromFileName", std::nullopt, "Undo tag from file name (3 files)"},
    {"Rename", Action::Rename, "Undo rename (3 files)"},
    {"Copy", Action::Copy, "Undo copy (3 files)"},
};

INSTANTIATE_TEST_SUITE_P(Changes, UndoEachChangeTest, testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

// A save, then a rename of the saved files: Ctrl+Z in the list takes back the
// rename, and then the save at the files' old names.
TEST_F(UndoTest, TwoChangesAreUndoneInReverseOrder) {
    WriteSongs();
    StartWindow();
    const DiskState before = Disk();
    SelectSongs();
    Act(Action::Save);
    const DiskState saved = Disk();
    SelectSongs();
    Act(Action::Rename);
    EXPECT_EQ(UndoItem(), "Undo rename (3 files)\tCtrl+Z");

    m_driver.ClickRow(IDC_FILE_LIST, 0);
    m_driver.PressKey(uitest::Key::CtrlZ);
    EXPECT_EQ(Disk(), saved);
    EXPECT_EQ(UndoItem(), "Undo save tag (3 files)\tCtrl+Z");
    m_driver.ClickRow(IDC_FILE_LIST, 0);
    m_driver.PressKey(uitest::Key::CtrlZ);
    EXPECT_EQ(Disk(), before);
    EXPECT_TRUE(Boxes().empty());
}

// The history holds program paths, not rows: it works wherever the list is.
TEST_F(UndoTest, UndoAfterAFolderChangeWorksOnTheFilesWhereTheyAre) {
    MakeFolder("Album");
    WriteSongs("Album/");
    WriteFile("keep.mp3", fixture::kAudio);
    StartWindow();
    const DiskState before = Disk();
    Open("Album");
    SelectSongs();
    Act(Action::Save);
    SelectSongs();
    Act(Action::Rename);
    Open("..");
    Undo();
    Undo();
    EXPECT_EQ(Disk(), before);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Album", "keep.mp3"}));
    EXPECT_TRUE(Boxes().empty());
}

// Another file under a written file's name, and a written file that another
// program changed since: both are left and named, the third file is undone.
TEST_F(UndoTest, ATagFileReplacedOrChangedSinceIsLeftAndNamed) {
    WriteSongs();
    StartWindow();
    const DiskState before = Disk();
    SelectSongs();
    Act(Action::Save);
    const std::string replacement = fixture::Tagged({.title = "Another file"});
    WriteFile("replacement", replacement);
    std::filesystem::rename(C().Real("replacement"), C().Real("Band - Beta.mp3"));
    const std::string changed = fixture::Tagged({.title = "Changed since"});
    WriteFile("Crew - Gamma.mp3", changed);

    Undo();
    EXPECT_EQ(Disk().at("Band - Alpha.mp3"), before.at("Band - Alpha.mp3"));
    EXPECT_EQ(ReadFile("Band - Beta.mp3"), replacement);
    EXPECT_EQ(ReadFile("Crew - Gamma.mp3"), changed);
    ExpectOnlyBox(
        "2 of 3 files could not be undone:\n"
        "c:\\crew - gamma.mp3: changed or replaced since\n"
        "c:\\band - beta.mp3: changed or replaced since");
}

// A file that took a moved file's old name, in other case, keeps it; the moved
// file stays under its new name, and the others go back.
TEST_F(UndoTest, AMovedFileWhoseOldNameIsTakenStaysWhereItIs) {
    WriteSongs();
    StartWindow();
    SelectSongs();
    Act(Action::Rename);
    const std::vector<std::string> renamed = Entries();
    WriteFile("BAND - BETA.MP3", "taken");

    Undo();
    std::vector<std::string> expected{"BAND - BETA.MP3", "Band - Alpha.mp3", "Crew - Gamma.mp3",
                                      "Title 02.mp3"};
    EXPECT_EQ(Entries(), expected);
    EXPECT_EQ(ReadFile("Title 02.mp3"), fixture::Tagged(kTag));
    EXPECT_EQ(ReadFile("BAND - BETA.MP3"), "taken");
    ExpectOneNotUndone(3, "c:\\Title 02.mp3", "name taken");
}

// A name that the code page lists with '?' would come back as another name:
// that file stays where the rename put it, and is named.
TEST_F(UndoTest, AMovedFileWhoseOldNameTheCodePageCannotWriteStays) {
    const test_support::CodePageScope cyrillic(1251);
    WriteTagged("Caf\xC3\xA9.mp3", kTag);  // UTF-8 on disk; 1251 has no e acute
    WriteTagged("plain.mp3", kSavedTag);
    StartWindow();
    SelectNames({"caf?.mp3", "plain.mp3"});
    Transfer(ID_FILE_RENAME_BY_TAG, "%2");

    Undo();
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Title.mp3", "plain.mp3"}));
    ExpectOneNotUndone(2, "c:\\Title.mp3",
                       "its old name has characters that the code page cannot write");
}

// A copy that was written to since it was made is kept; the others go.
TEST_F(UndoTest, ACopyChangedSinceItWasMadeIsKept) {
    WriteSongs();
    StartWindow();
    const DiskState before = Disk();
    SelectSongs();
    Act(Action::Copy);
    WriteFile("Title 02.mp3", fixture::Tagged(kSavedTag));

    Undo();
    DiskState expected = before;
    expected["Title 02.mp3"] = Disk().at("Title 02.mp3");
    EXPECT_EQ(Disk(), expected);
    ExpectOneNotUndone(3, "c:\\Title 02.mp3", "changed or replaced since");
}

// A copy that another program holds open and locked is kept too.
TEST_F(UndoTest, ACopyInUseIsKept) {
    WriteSongs();
    StartWindow();
    SelectSongs();
    Act(Action::Copy);
    const HeldByAnotherProcess held(C().Real("Title 02.mp3"), HeldByAnotherProcess::Lock::Shared);
    ASSERT_TRUE(held.LockHeld());

    Undo();
    EXPECT_EQ(ReadFile("Title 02.mp3"), fixture::Tagged(kTag));
    ExpectOneNotUndone(3, "c:\\Title 02.mp3", "in use by another program");
}

// A move to another file system made new files: the move back checks each one,
// and the save before it finds the files it wrote, new as they are again.
TEST_F(UndoTest, AMoveToAnotherFileSystemGoesBackAndTheSaveBeforeItToo) {
    test_support::TempDrive d{'d', "/dev/shm"};
    struct stat tmp {
    }, shm{};
    ASSERT_EQ(stat(C().Root().c_str(), &tmp), 0);
    ASSERT_EQ(stat(d.Root().c_str(), &shm), 0);
    if (tmp.st_dev == shm.st_dev) GTEST_SKIP() << "needs /dev/shm apart from /tmp";
    WriteSongs();
    WriteFile("keep.mp3", fixture::kAudio);  // an empty drive root cannot be listed
    StartWindow();
    const DiskState before = Disk();
    SelectSongs();
    Act(Action::Save);
    SelectSongs();
    Transfer(ID_FILE_RENAME_BY_TAG, "%2 %8", {"d:"});
    ASSERT_EQ(StateOf(d.Root()).size(), 3u);

    Undo();
    Undo();
    EXPECT_EQ(Disk(), before);
    EXPECT_TRUE(StateOf(d.Root()).empty());
    EXPECT_TRUE(Boxes().empty());
}

// The progress window names each file while a large plan is undone, and the
// list shows the files back under their names.
TEST_F(UndoTest, APlanOfTenThousandFilesIsUndoneUnderTheProgressWindow) {
    constexpr int kFiles = 10'000;
    for (int i = 0; i < kFiles; ++i) WriteTagged("song" + std::to_string(i) + ".mp3", kTag);
    StartWindow();
    m_driver.SelectAll(IDC_FILE_LIST);
    Transfer(ID_FILE_RENAME_BY_TAG, "moved %8");
    ASSERT_EQ(Entries().size(), static_cast<std::size_t>(kFiles));
    EXPECT_EQ(Entries().front(), "moved 01.mp3");

    Undo();
    EXPECT_EQ(m_driver.TextWhenClosed(IDD_PROGRESS, IDC_PROGRESS_ACTION), "Undoing");
    EXPECT_EQ(m_driver.TextWhenClosed(IDD_PROGRESS, IDC_PROGRESS_TO_LABEL), "to");
    EXPECT_EQ(m_driver.TextWhenClosed(IDD_PROGRESS, IDC_PROGRESS_FROM), "c:\\moved 01.mp3");
    EXPECT_EQ(m_driver.TextWhenClosed(IDD_PROGRESS, IDC_PROGRESS_TO), "c:\\song0.mp3");
    EXPECT_EQ(Entries().size(), static_cast<std::size_t>(kFiles));
    EXPECT_TRUE(test_support::Exists(C().Real("song9999.mp3")));
    EXPECT_EQ(RowCount(), kFiles);
    EXPECT_TRUE(Boxes().empty());
}

}  // namespace
