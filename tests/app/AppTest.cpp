/*
 * Drives the application's main window and its About box through a UI test driver. Both tests take
 * rows that pair a name with one user action: Escape or Exit to end the program, or a menu, system
 * menu or key route to open About. The checks run in callbacks while the dialog is open, so they
 * have to be handed over before the call that opens it.
 */
#include <gtest/gtest.h>

#include "platform/test/Driver.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CWinApp.h"
#include "res/ResourceIds.h"
#include "tests/app/OverMainWindow.h"
#include "tests/support/TempDrive.h"

namespace {

struct Ending {
    const char* name;
    void (*end)(uitest::Driver&);
};

// Named by its row, not by its bytes.
void PrintTo(const Ending& row, std::ostream* out) {
    *out << row.name;
}

class AppTest : public testing::TestWithParam<Ending> {};

// The program is the main window: InitInstance returns once it has ended.
TEST_P(AppTest, RunsTheMainWindowUntilItEnds) {
    test_support::TempDrive c('c');
    uitest::Driver driver;
    CWinApp* app = AfxGetApp();
    ASSERT_NE(app, nullptr);
    // Set only inside the callback: without it, an InitInstance that returned false without
    // opening a window would skip the checks there and still pass.
    bool shown = false;
    driver.InNextModal([&] {
        shown = true;
        EXPECT_EQ(driver.TopmostTemplateId(), IDD_SONVELLA_DIALOG);
        EXPECT_EQ(driver.Caption(), "Sonvella v1.0");
        EXPECT_EQ(app->m_pMainWnd, driver.Topmost());
        GetParam().end(driver);
    });
    EXPECT_FALSE(app->InitInstance());
    EXPECT_TRUE(shown);
    EXPECT_EQ(driver.OpenDialogCount(), 0);
}

// The row's name ends the test's name, as in Ways/AppTest.RunsTheMainWindowUntilItEnds/Escape, so
// it must be unique among the rows and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Ways, AppTest,
    testing::Values(Ending{"Escape", [](uitest::Driver& d) { d.PressEscape(); }},
                    Ending{"Exit", [](uitest::Driver& d) { d.ChooseMenu(ID_FILE_EXIT); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct AboutWay {
    const char* name;
    void (*open)(uitest::Driver&);
};

void PrintTo(const AboutWay& row, std::ostream* out) {
    *out << row.name;
}

class AboutTest : public testing::TestWithParam<AboutWay> {};

// The main window leaves About to the application, which opens the box over it.
TEST_P(AboutTest, OpensTheAboutBoxOverTheDisabledMainWindow) {
    test_support::TempDrive c('c');
    uitest::Driver driver;
    RunDialogOverMainWindow(
        driver, [&] { GetParam().open(driver); },
        [&] {
            EXPECT_EQ(driver.TopmostTemplateId(), IDD_ABOUTBOX);
            EXPECT_EQ(driver.Caption(), "About...");
            driver.Click(IDOK);
        });
}

INSTANTIATE_TEST_SUITE_P(
    Ways, AboutTest,
    testing::Values(AboutWay{"HelpMenu", [](uitest::Driver& d) { d.ChooseMenu(ID_HELP_ABOUT); }},
                    AboutWay{"SystemMenu", [](uitest::Driver& d) { d.SystemMenu(IDM_ABOUTBOX); }},
                    AboutWay{"Keys",
                             [](uitest::Driver& d) { d.ChooseMenuWithKeys(ID_HELP_ABOUT); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
