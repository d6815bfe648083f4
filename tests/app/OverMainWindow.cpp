/*
 * Nests two modal callbacks: the outer one runs in the main window and calls `open`, the inner one
 * in the dialog this brings up.
 */
#include "tests/app/OverMainWindow.h"

#include <gtest/gtest.h>

#include "platform/test/Driver.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CWinApp.h"

void RunDialogOverMainWindow(uitest::Driver& driver, const std::function<void()>& open,
                             const std::function<void()>& inside) {
    bool shown = false;
    driver.InNextModal([&] {
        CDialog* window = driver.Topmost();
        driver.InNextModal([&] {
            shown = true;
            EXPECT_FALSE(window->IsWindowEnabled());
            inside();
        });
        open();
        EXPECT_EQ(driver.Topmost(), window);
        EXPECT_TRUE(window->IsWindowEnabled());
        driver.PressEscape();
    });
    // Both callbacks run inside this call, so `shown` is settled when it returns.
    AfxGetApp()->InitInstance();
    EXPECT_TRUE(shown);
    EXPECT_EQ(driver.OpenDialogCount(), 0);
}
