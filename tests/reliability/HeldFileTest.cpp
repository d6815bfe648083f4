// Another process holds a listed file with an advisory lock, as programs that
// lock their files do. Nothing waits for it and nothing touches the file.
#include <string>
#include <vector>

#include "tests/reliability/HeldByAnotherProcess.h"
#include "tests/reliability/ReliabilityFixture.h"

namespace {

using fixture::PrintTo;
using Lock = HeldByAnotherProcess::Lock;

// The image index that a row shows when its file could not be read during the listing.
constexpr int kUnreadable = 3;

struct LockCase {
    const char* name;
    Lock lock;
};

class HeldFileTest : public ReliabilityFixture, public testing::WithParamInterface<LockCase> {
  protected:
    // Two files with the same content: one gets locked, the other shows that an action still
    // handles the rest of the selection.
    void SetUp() override {
        WriteTagged("held.mp3", kTag);
        WriteTagged("free.mp3", kTag);
    }
};

// The lock is held only while the window lists the folder. It is gone before Save, yet Save still
// refuses the file, because the row was listed as unreadable.
TEST_P(HeldFileTest, HeldWhileListedItIsUnreadableAndRefusedUntilListedAgain) {
    {
        HeldByAnotherProcess other(C().Real("held.mp3"), GetParam().lock);
        ASSERT_TRUE(other.LockHeld());
        StartWindow();
        EXPECT_EQ(m_driver.RowImage(IDC_FILE_LIST, Row("held.mp3")), kUnreadable);
        EXPECT_EQ(m_driver.CellText(IDC_FILE_LIST, Row("held.mp3"), 1), "");
    }
    m_driver.SelectAll(IDC_FILE_LIST);
    Act(Action::Save);
    // Two files are selected but one box appears: free.mp3 is saved without a message.
    ExpectOnlyBox(FailureText(Action::Save, "c:\\held.mp3"));
    EXPECT_EQ(ReadFile("held.mp3"), fixture::Tagged(kTag));
    EXPECT_EQ(ReadFile("free.mp3"), fixture::Tagged(kSavedTag));
}

// Here the file was readable when listed, so the refusals come from the lock met at the time of
// each action.
TEST_P(HeldFileTest, HeldAfterTheListingSaveAndRemoveReportItAndChangeNothing) {
    StartWindow();
    m_driver.SelectAll(IDC_FILE_LIST);
    {
        HeldByAnotherProcess other(C().Real("held.mp3"), GetParam().lock);
        ASSERT_TRUE(other.LockHeld());
        Act(Action::Save);
        Act(Action::Remove);
    }
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[0].text, FailureText(Action::Save, "c:\\held.mp3"));
    EXPECT_EQ(Boxes()[1].text, FailureText(Action::Remove, "c:\\held.mp3"));
    EXPECT_EQ(ReadFile("held.mp3"), fixture::Tagged(kTag));
    // Save gave free.mp3 a new trailer and Remove then cut it, which leaves the bare audio.
    EXPECT_EQ(ReadFile("free.mp3"), fixture::kAudio);

    // The other process has let go, and the same listing now allows the save, with no need to list
    // again.
    Act(Action::Save);
    EXPECT_EQ(ReadFile("held.mp3"), fixture::Tagged(kSavedTag));
}

// A copy reads the file under a shared lock: one that another program holds
// exclusively (as it writes) is not copied, and the user is told why.
TEST_P(HeldFileTest, CopyTakesAFileThatIsNotBeingWritten) {
    StartWindow();
    m_driver.ClickRow(IDC_FILE_LIST, Row("held.mp3"));
    {
        HeldByAnotherProcess other(C().Real("held.mp3"), GetParam().lock);
        ASSERT_TRUE(other.LockHeld());
        Act(Action::Copy);
    }
    if (GetParam().lock == Lock::Exclusive) {
        ExpectOnlyBox(FailureText(Action::Copy, "c:\\held.mp3", "in use by another program"));
        // The folder must hold just the two original files, so a refused copy leaves no partial
        // target behind.
        EXPECT_EQ(Entries(), (std::vector<std::string>{"free.mp3", "held.mp3"}));
    } else {
        EXPECT_TRUE(Boxes().empty());
        // Shared flock locks can coexist, so the copy goes through and carries the whole file,
        // trailer included.
        EXPECT_EQ(ReadFile("Title 01.mp3"), fixture::Tagged(kTag));
    }
    EXPECT_EQ(ReadFile("held.mp3"), fixture::Tagged(kTag));
}

const LockCase kLocks[] = {
    {"Exclusive", Lock::Exclusive},
    {"Shared", Lock::Shared},
};

// The case name becomes the end of the test name, as in
// CopyTakesAFileThatIsNotBeingWritten/Shared, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Locks, HeldFileTest, testing::ValuesIn(kLocks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
