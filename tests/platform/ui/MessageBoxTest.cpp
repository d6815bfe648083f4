/*
 * Checks message boxes by two routes: ShowQtMessageBox reports how a box looked and what it
 * returned, while plain MessageBox calls are recorded by the live Driver and read back through
 * MessageBoxes(). Each test creates its Driver first, and a test that starts a dialog ends it with
 * PressEscape.
 */
#include <gtest/gtest.h>

#include "RecordingDialog.h"
#include "platform/MessageBox.h"
#include "platform/test/Driver.h"
#include "res/ResourceIds.h"

namespace {

using uitest::Driver;

TEST(MessageBox, WithoutCaptionTheBoxSaysErrorAndShowsItsTextAsPlainText) {
    Driver driver;
    const uitest::ShownMessageBox shown =
        driver.ShowQtMessageBox(nullptr, "Access denied to <b>c:\\a.mp3</b>", nullptr);
    EXPECT_EQ(shown.caption, "Error");
    // The tags must come back letter for letter: text with <b> in it is shown as typed, not as
    // bold.
    EXPECT_EQ(shown.text, "Access denied to <b>c:\\a.mp3</b>");
    EXPECT_TRUE(shown.plainText);
    EXPECT_TRUE(shown.warningIcon);
    EXPECT_TRUE(shown.okButtonOnly);
    EXPECT_FALSE(shown.onOwnerWindow);
    EXPECT_EQ(shown.result, IDOK);
}

TEST(MessageBox, AnOwnedBoxIsModalOverItsOwner) {
    Driver driver;
    RecordingDialog dialog(IDD_SONVELLA_DIALOG);
    driver.Start(dialog);
    const uitest::ShownMessageBox shown =
        driver.ShowQtMessageBox(&dialog, "Drive not ready", "Read error");
    EXPECT_EQ(shown.caption, "Read error");
    EXPECT_TRUE(shown.onOwnerWindow);
    EXPECT_TRUE(shown.ownerDisabled);
    // The owner is disabled only while the box is up, and takes input again once the call returns.
    EXPECT_TRUE(dialog.IsWindowEnabled());
    driver.PressEscape();
}

TEST(MessageBox, TheDriverRecordsBoxesAndAnswersOk) {
    Driver driver;
    RecordingDialog dialog(IDD_ABOUTBOX);
    driver.Start(dialog);
    EXPECT_EQ(MessageBox(&dialog, "first"), IDOK);
    EXPECT_EQ(MessageBox(nullptr, "second", "Caption"), IDOK);
    // Stops the test here on a wrong count, since the lines below index both entries.
    ASSERT_EQ(driver.MessageBoxes().size(), 2u);
    EXPECT_TRUE(driver.MessageBoxes()[0].owned);
    EXPECT_EQ(driver.MessageBoxes()[0].caption, "Error");
    EXPECT_FALSE(driver.MessageBoxes()[1].owned);
    EXPECT_EQ(driver.MessageBoxes()[1].text, "second");
    driver.PressEscape();
}

}  // namespace
