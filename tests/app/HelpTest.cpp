/*
 * Opens the help dialog over the running main window, closes it again and reads its text, all
 * through a scripted driver. Each test first puts one file on a temporary drive, then gives
 * RunDialogOverMainWindow a callback that opens the dialog and one that runs inside it and has to
 * close it. The table pairs ways of opening with ways of closing, while the text test uses one
 * fixed way.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ResourceString.h"
#include "platform/test/Driver.h"
#include "res/ResourceIds.h"
#include "tests/app/OverMainWindow.h"
#include "tests/support/TempDrive.h"

namespace {

using uitest::Key;

// The actions are plain function pointers, so the lambdas in the table may capture nothing and get
// the driver as an argument.
struct HelpWay {
    const char* name;
    void (*open)(uitest::Driver&);
    void (*close)(uitest::Driver&);
};

void PrintTo(const HelpWay& row, std::ostream* out) {
    *out << row.name;
}

class HelpTest : public testing::TestWithParam<HelpWay> {};

// The help window opens modally over the main window from the menu, the keyboard and
// F1 wherever the focus is, and every way of closing it goes back to the main window.
TEST_P(HelpTest, OpensOverTheDisabledMainWindowAndClosesBackToIt) {
    test_support::TempDrive c('c');
    // Gives the file list a row 0, which the F1InTheListAndCloseBox way clicks.
    c.Write("song.mp3", "audio");
    uitest::Driver driver;
    RunDialogOverMainWindow(
        driver, [&] { GetParam().open(driver); },
        [&] {
            EXPECT_EQ(driver.TopmostTemplateId(), IDD_HELP);
            EXPECT_EQ(driver.Caption(), "Sonvella help");
            EXPECT_EQ(driver.FocusedControl(), IDC_HELP_TEXT);
            driver.PressKey(Key::F1);  // the help is already open
            // The main window and one help window make two; a second help opened by F1 would make
            // three.
            EXPECT_EQ(driver.OpenDialogCount(), 2);
            GetParam().close(driver);
        });
}

INSTANTIATE_TEST_SUITE_P(
    Ways, HelpTest,
    testing::Values(HelpWay{"MenuAndOk", [](uitest::Driver& d) { d.ChooseMenu(ID_HELP_INDEX); },
                            [](uitest::Driver& d) { d.Click(IDOK); }},
                    HelpWay{"KeysAndEnter",
                            [](uitest::Driver& d) { d.ChooseMenuWithKeys(ID_HELP_INDEX); },
                            [](uitest::Driver& d) { d.PressKey(Key::Enter); }},
                    HelpWay{"F1InAnEditAndEsc",
                            [](uitest::Driver& d) {
                                d.Type(IDC_ARTIST, "");
                                d.PressKey(Key::F1);
                            },
                            [](uitest::Driver& d) { d.PressKey(Key::Escape); }},
                    HelpWay{"F1InTheListAndCloseBox",
                            [](uitest::Driver& d) {
                                d.ClickRow(IDC_FILE_LIST, 0);
                                d.PressKey(Key::F1);
                            },
                            [](uitest::Driver& d) { d.CloseBox(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// What a newcomer looks for: the placeholders, the keys, the drives, Save and Undo.
TEST(HelpTextTest, ComesFromTheStringTableAndNamesWhatANewcomerLooksFor) {
    test_support::TempDrive c('c');
    c.Write("song.mp3", "audio");
    uitest::Driver driver;
    std::string text;
    RunDialogOverMainWindow(
        driver, [&] { driver.ChooseMenu(ID_HELP_INDEX); },
        [&] {
            // The text is taken while the dialog is open and checked after the run. If the dialog
            // never showed, it stays empty and the searches below fail.
            text = driver.Text(IDC_HELP_TEXT);
            driver.Click(IDOK);
        });
    EXPECT_TRUE(text.starts_with(LoadString(IDS_HELP_FIRST)));
    EXPECT_TRUE(text.ends_with(LoadString(IDS_HELP_LAST)));
    // "%7 " and "%8 " are sought with just the space after them, which leaves their descriptions
    // free to change.
    for (const char* words :
         {"%1 artist", "%2 title", "%3 album", "%4 year", "%5 comment", "%6 genre", "%7 ", "%8 ",
          "%% a percent sign", "Esc", "F10", "Drive c: is your home folder", "\"Save tag\"", "Undo",
          "Ctrl+Z", "man sonvella"}) {
        EXPECT_NE(text.find(words), std::string::npos) << words;
    }
}

}  // namespace
