// Folders and files whose mode bits keep the program out, met as any user
// other than root meets them.
#include <string>

#include "tests/reliability/ReliabilityFixture.h"
#include "tests/support/WithoutPermissionOverride.h"

namespace {

constexpr int kUnreadable = 3;

using PermissionsTest = ReliabilityFixture;

TEST_F(PermissionsTest, FolderThatCannotBeReadGivesTheReadErrorAndTheDriveListsAgain) {
    // A true result means the body is already done with, so this process leaves before it makes a
    // file or changes a mode.
    if (test_support::RanInChildWithoutPermissionOverride()) return;
    MakeFolder("Locked");
    WriteFile("Locked/a.mp3", fixture::kAudio);
    WriteFile("b.mp3", fixture::kAudio);
    // The mode drops only after a.mp3 is inside, because a folder of mode 0 takes no new entries
    // from a user bound by it.
    test_support::SetMode(C().Real("Locked"), 0);
    StartWindow();
    Open("Locked");
    ExpectOnlyBox("Drive not ready");
    EXPECT_EQ(RowCount(), 0);
    m_driver.SelectDropDown(IDC_DRIVE, "c:");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Locked", "b.mp3"}));
}

TEST_F(PermissionsTest, FileThatCannotBeReadIsUnreadableAndNeverWritten) {
    if (test_support::RanInChildWithoutPermissionOverride()) return;
    WriteTagged("secret.mp3", kTag);
    // 0200 keeps the owner's write bit, so a write alone could succeed; the row being unreadable
    // is what has to stop Save.
    test_support::SetMode(C().Real("secret.mp3"), 0200);
    StartWindow();
    EXPECT_EQ(m_driver.RowImage(IDC_FILE_LIST, 0), kUnreadable);
    m_driver.ClickRow(IDC_FILE_LIST, 0);
    Act(Action::Remove);
    EXPECT_TRUE(Boxes().empty()) << "an unreadable file has no tag to remove";
    Act(Action::Save);
    ExpectOnlyBox(FailureText(Action::Save, "c:\\secret.mp3"));
    // The test reads the bytes back itself, so the read bit must return first.
    test_support::SetMode(C().Real("secret.mp3"), 0600);
    EXPECT_EQ(ReadFile("secret.mp3"), fixture::Tagged(kTag));
}

}  // namespace
