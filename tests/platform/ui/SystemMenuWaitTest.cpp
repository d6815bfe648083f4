#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingDialog.h"
#include "platform/test/Driver.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CWaitCursor.h"
#include "res/ResourceIds.h"

namespace {

using uitest::Driver;

// A handler that waits for the work pool twice, under a wait cursor each time;
// a system menu item is chosen during the first wait. The command runs once the
// handler is done, not in the second wait, which begins before the event loop
// comes to it.
TEST(SystemMenuWait, ACommandChosenWhileAHandlerWaitsRunsOnceTheHandlerIsDone) {
    Driver driver;
    RecordingDialog dialog(IDD_SONVELLA_DIALOG);
    dialog.onInit = [](RecordingDialog& d) {
        d.GetSystemMenu(false)->AppendMenu(MF_STRING, IDM_ABOUTBOX, "&About Sonvella...");
    };
    dialog.onSaveTag = [&dialog] {
        for (int wait = 0; wait < 2; ++wait) {
            CWaitCursor cursor;
            cursor.RunOnPool([] {});
        }
        dialog.log.push_back("handler done");
    };
    driver.Start(dialog);
    driver.WhileNextWorkWaits([&driver] {
        driver.SystemMenu(IDM_ABOUTBOX);
        driver.WhileNextWorkWaits([] {});
    });
    driver.Click(IDC_SAVE_TAG);
    EXPECT_EQ(dialog.log,
              (std::vector<std::string>{"OnSaveTag", "handler done", "OnSysCommand 16"}));
    driver.PressEscape();
}

}  // namespace
