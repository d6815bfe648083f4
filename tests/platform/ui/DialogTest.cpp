/*
 * Runs whole dialogs through the Driver and checks what the dialog classes promise: which keys and
 * buttons end a dialog and with what result, how modal dialogs nest, how menus send commands, and
 * how controls are read and named. A RecordingDialog logs its handlers as they run, so a test can
 * compare the path of a command as well as its outcome. Start opens a dialog and lets the test go
 * on, whereas DoModal returns when the dialog has ended; steps for a dialog opened by DoModal must
 * therefore be queued with InNextModal beforehand.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <thread>

#include "RecordingDialog.h"
#include "platform/fs/FolderReuseScope.h"
#include "platform/fs/ProgramPath.h"
#include "platform/test/Driver.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CWinApp.h"
#include "res/ResourceIds.h"
#include "tests/support/TempDrive.h"

namespace {

using uitest::Driver;

TEST(Dialog, EnterSendsOkAndEscapeCancels) {
    struct Row {
        const char* name;
        void (*act)(Driver&);
        int result;
        const char* handler;
    };
    // The result and the handler are checked together: IDOK has to come by way of OnOK and
    // IDCANCEL by way of OnCancel, whichever key or button was used.
    const Row rows[] = {
        {"Enter", [](Driver& d) { d.PressEnter(); }, IDOK, "OnOK"},
        {"Esc", [](Driver& d) { d.PressEscape(); }, IDCANCEL, "OnCancel"},
        {"close box", [](Driver& d) { d.CloseBox(); }, IDCANCEL, "OnCancel"},
        {"OK button", [](Driver& d) { d.Click(IDOK); }, IDOK, "OnOK"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Driver driver;
        RecordingDialog dialog(IDD_ABOUTBOX);
        driver.Start(dialog);
        ASSERT_TRUE(driver.IsOpen(dialog));
        row.act(driver);
        EXPECT_FALSE(driver.IsOpen(dialog));
        EXPECT_EQ(driver.Result(dialog), row.result);
        // Calling back() on an empty vector is undefined, so an empty log has to stop the test
        // here.
        ASSERT_FALSE(dialog.log.empty());
        EXPECT_EQ(dialog.log.back(), row.handler);
    }
}

// A modal dialog is the user's turn: opened during a long action, it checks the
// folders again on each use, whatever that action reused.
TEST(Dialog, NoFolderIsReusedWhileAModalDialogRuns) {
    const test_support::TempDrive drive;
    std::this_thread::sleep_for(
        std::chrono::milliseconds(50));  // so that indexes are known to hold their folders
    drive.Write("song.mp3", "1");
    // Stays open until the test ends, so it is in force all through DoModal; the lookup below runs
    // under it and finds one candidate.
    const platform::FolderReuseScope reuse;
    ASSERT_TRUE(platform::ResolveProgramPath(drive.Program("SONG.mp3")).has_value());
    Driver driver;
    RecordingDialog dialog(IDD_ABOUTBOX);
    std::optional<std::string> resolvedAfterChange;
    // Queued before DoModal, which does not return until the queued step has clicked OK.
    driver.InNextModal([&] {
        ASSERT_TRUE(platform::ResolveProgramPath(drive.Program("SONG.mp3")).has_value());
        // Now "song.mp3" and "Song.MP3" both match "SONG.mp3" but for case, and neither matches
        // exactly. A lookup that reused the folder's earlier entries would still find just the
        // first.
        drive.Write("Song.MP3", "2");
        resolvedAfterChange = platform::ResolveProgramPath(drive.Program("SONG.mp3"));
        driver.Click(IDOK);
    });
    dialog.DoModal();
    EXPECT_EQ(resolvedAfterChange, std::nullopt) << "two candidates";
}

TEST(Dialog, CloseBoxGoesThroughSystemCommandAndClose) {
    Driver driver;
    RecordingDialog dialog(IDD_SONVELLA_DIALOG);
    driver.Start(dialog);
    driver.CloseBox();
    // The close box travels in three steps: the system command SC_CLOSE, then OnClose, then
    // OnCancel, which ends the dialog. An override of an earlier handler can thus stop the later
    // ones.
    const std::vector<std::string> expected{"OnSysCommand " + std::to_string(SC_CLOSE), "OnClose",
                                            "OnCancel"};
    EXPECT_EQ(dialog.log, expected);
    EXPECT_EQ(driver.Result(dialog), IDCANCEL);
}

TEST(Dialog, EnterInAnEditSendsOkButAPushButtonAndTheListKeepTheirOwn) {
    Driver driver;
    RecordingDialog dialog(IDD_SONVELLA_DIALOG);
    driver.Start(dialog);
    // On a push button Enter presses that button, and in the list it arrives as NM_RETURN. Neither
    // ends the dialog; the edit has no use for Enter, so there it becomes OK.
    driver.PressEnter(IDC_SAVE_TAG);
    driver.PressEnterInList(IDC_FILE_LIST);
    EXPECT_TRUE(driver.IsOpen(dialog));
    driver.PressEnter(IDC_TITLE);
    const std::vector<std::string> expected{"OnSaveTag", "NM_RETURN", "OnOK"};
    EXPECT_EQ(dialog.log, expected);
    EXPECT_EQ(driver.Result(dialog), IDOK);
}

TEST(Dialog, FocusStartsOnTheFirstTabStop) {
    Driver driver;
    RecordingDialog dialog(IDD_SONVELLA_DIALOG);
    driver.Start(dialog);
    EXPECT_EQ(driver.FocusedControl(), IDC_DRIVE);
    driver.PressTab();
    EXPECT_EQ(driver.FocusedControl(), IDC_FILE_LIST);
    driver.PressEscape();
}

TEST(Dialog, ModalDialogsNestAndDisableTheirOwners) {
    Driver driver;
    RecordingDialog main(IDD_SONVELLA_DIALOG);
    RecordingDialog rename(IDD_RENAME_BY_TAGS);
    RecordingDialog picker(IDD_SELECT_DIR);
    std::vector<int> results;
    // Each push happens after its DoModal has returned, so the innermost dialog's result comes
    // first: IDOK from the picker, then IDCANCEL from the rename dialog.
    main.onSaveTag = [&] { results.push_back(rename.DoModal()); };
    rename.onBrowse = [&] { results.push_back(picker.DoModal()); };
    driver.Start(main);
    // Must precede the click on the save button: that click runs the nested dialog's whole life,
    // and this step is what closes it.
    driver.InNextModal([&] {
        EXPECT_EQ(driver.TopmostTemplateId(), IDD_RENAME_BY_TAGS);
        EXPECT_FALSE(main.IsWindowEnabled());
        EXPECT_TRUE(rename.IsWindowEnabled());
        // The same rule one level down: the picker's steps are queued before the browse button
        // opens it.
        driver.InNextModal([&] {
            EXPECT_EQ(driver.TopmostTemplateId(), IDD_SELECT_DIR);
            EXPECT_EQ(driver.Caption(), "Select destination directory");
            EXPECT_FALSE(rename.IsWindowEnabled());
            EXPECT_EQ(picker.GetParent(), &rename);  // no parent given: the topmost dialog owns it
            driver.Click(IDOK);
        });
        driver.Click(IDC_BROWSE);
        // When the picker ends, its owner alone is enabled again; the main dialog has to wait
        // until the rename dialog ends too.
        EXPECT_TRUE(rename.IsWindowEnabled());
        driver.PressEscape();
    });
    driver.Click(IDC_SAVE_TAG);
    EXPECT_EQ(results, (std::vector<int>{IDOK, IDCANCEL}));
    EXPECT_TRUE(main.IsWindowEnabled());
    EXPECT_EQ(driver.TopmostTemplateId(), IDD_SONVELLA_DIALOG);
    driver.PressEscape();
}

TEST(Dialog, EndDialogInsideOnInitDialogReturnsWithoutShowing) {
    Driver driver;
    RecordingDialog dialog(IDD_RENAME_BY_TAGS);
    dialog.onInit = [](RecordingDialog& d) { d.EndDialog(0); };
    EXPECT_EQ(dialog.DoModal(), 0);  // no steps queued: the driver fails the test if it shows
    EXPECT_FALSE(dialog.IsWindow());
    EXPECT_EQ(driver.OpenDialogCount(), 0);
}

TEST(Dialog, DoModalOfAMissingTemplateFails) {
    RecordingDialog dialog(4711);
    // The failure value differs from the 0 that EndDialog(0) gives, so a caller can tell a dialog
    // that could not be made from one that ended at once.
    EXPECT_EQ(dialog.DoModal(), -1);
}

TEST(Dialog, ItemTextIsReadIntoNBytes) {
    struct Row {
        const char* text;
        int n;
        const char* expected;
    };
    // The size n includes the terminator: "Hello" needs 6 bytes, 4 bytes hold "Hel", and 1 byte
    // holds just the terminator.
    const Row rows[] = {
        {"Hello", 6, "Hello"}, {"Hello", 4, "Hel"},        {"Hello", 1, ""},
        {"", 10, ""},          {"caf\xE9", 10, "caf\xE9"},  // a byte above 127 comes back as it was
    };
    Driver driver;
    RecordingDialog dialog(IDD_SONVELLA_DIALOG);
    driver.Start(dialog);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text + std::string(" into ") + std::to_string(row.n));
        dialog.SetDlgItemText(IDC_TITLE, row.text);
        char buffer[16];
        // The fill shows how far a call wrote. The largest n is 10 in a buffer of 16, so buffer[n]
        // below is always a valid element.
        std::memset(buffer, 'x', sizeof buffer);
        const int copied = dialog.GetDlgItemText(IDC_TITLE, buffer, row.n);
        EXPECT_STREQ(buffer, row.expected);
        EXPECT_EQ(copied, static_cast<int>(std::strlen(row.expected)));
        EXPECT_EQ(buffer[row.n], 'x');  // nothing written past n bytes
    }
    // With a size of 0 there is no room even for the terminator, so a single byte must stay as it
    // was.
    char untouched = 'x';
    EXPECT_EQ(dialog.GetDlgItemText(IDC_TITLE, &untouched, 0), 0);
    EXPECT_EQ(untouched, 'x');
    driver.PressEscape();
}

TEST(Dialog, BoundControlsAreTheDialogsItemsAndGoEmptyWithTheWindow) {
    Driver driver;
    RecordingDialog dialog(IDD_SONVELLA_DIALOG);
    dialog.onInit = [](RecordingDialog& d) { d.m_list.InsertColumn(0, "Name"); };
    driver.Start(dialog);
    // For a control bound to a member, GetDlgItem gives that very object, not another wrapper for
    // the same window. An unbound one such as the save button still gets an object with its id,
    // and an unknown id gives null.
    EXPECT_EQ(dialog.GetDlgItem(IDC_FILE_LIST), &dialog.m_list);
    EXPECT_EQ(dialog.GetDlgItem(IDC_SAVE_TAG)->GetDlgCtrlID(), IDC_SAVE_TAG);
    EXPECT_EQ(dialog.GetDlgItem(4711), nullptr);
    dialog.m_list.InsertItem(0, "song.mp3");
    EXPECT_EQ(driver.RowCount(IDC_FILE_LIST), 1);
    driver.PressEscape();
    // The member outlives its window. From then on it acts as an empty list: a count of 0, and -1
    // from an insert, so late calls need no check of their own.
    EXPECT_FALSE(dialog.m_list.IsWindow());
    EXPECT_EQ(dialog.m_list.GetItemCount(), 0);
    EXPECT_EQ(dialog.m_list.InsertItem(0, "again.mp3"), -1);
}

TEST(Dialog, SystemMenuHasTheUsualEntriesAndSendsTheChosenCommand) {
    Driver driver;
    RecordingDialog dialog(IDD_SONVELLA_DIALOG);
    // Passing false asks for the menu in order to change it; true would reset it to the standard
    // one. The added entries follow the usual ones, after a separator that reads as an empty text.
    dialog.onInit = [](RecordingDialog& d) {
        CMenu* menu = d.GetSystemMenu(false);
        menu->AppendMenu(MF_SEPARATOR);
        menu->AppendMenu(MF_STRING, IDM_ABOUTBOX, "&About Sonvella...");
    };
    driver.Start(dialog);
    const std::vector<std::string> expected{"&Restore",       "&Move", "Mi&nimize",         "",
                                            "&Close\tAlt+F4", "",      "&About Sonvella..."};
    EXPECT_EQ(driver.SystemMenuItems(), expected);
    driver.SystemMenu(IDM_ABOUTBOX);
    // The chosen command's number reaches OnSysCommand as it was appended, 16 for IDM_ABOUTBOX,
    // and the dialog stays open; SC_CLOSE takes the same path and ends it.
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"OnSysCommand 16"}));
    EXPECT_TRUE(driver.IsOpen(dialog));
    driver.SystemMenu(SC_CLOSE);
    EXPECT_EQ(driver.Result(dialog), IDCANCEL);
}

TEST(Dialog, ADialogWithoutMinimizeBoxOffersMoveAndClose) {
    Driver driver;
    RecordingDialog dialog(IDD_ABOUTBOX);
    driver.Start(dialog);
    // Restore goes along with Minimize, which leaves two entries and the separator between them.
    EXPECT_EQ(driver.SystemMenuItems(), (std::vector<std::string>{"&Move", "", "&Close\tAlt+F4"}));
    driver.PressEscape();
}

// The window's menu bar as a CMenu: an item takes a new text, and the keys after
// its tab choose it from anywhere but an edit field, where they are the edit's own.
TEST(Dialog, AMenuBarItemTakesANewTextWhoseKeysChooseIt) {
    Driver driver;
    RecordingDialog dialog(IDD_SONVELLA_DIALOG);
    driver.Start(dialog);
    CMenu* bar = dialog.GetMenu();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetMenuItemCount(), 3);
    EXPECT_EQ(bar->GetMenuString(ID_FILE_UNDO, MF_BYCOMMAND), "Undo\tCtrl+Z");

    // This changes the item's command along with its text, so two items now carry IDC_SAVE_TAG. A
    // lookup by command finds the earlier one, "Save tag", which is why the new text is checked by
    // position: index 7 is where "Undo" stood, separators counted.
    ASSERT_TRUE(bar->ModifyMenu(ID_FILE_UNDO, MF_BYCOMMAND | MF_STRING, IDC_SAVE_TAG,
                                "Save at once\tCtrl+Z"));
    EXPECT_EQ(driver.MenuItems("File")[7], "Save at once");
    EXPECT_EQ(bar->GetMenuString(IDC_SAVE_TAG, MF_BYCOMMAND), "Save tag");  // the first
    // Typing nothing puts the input in the list, away from the edits, so that Ctrl+Z goes to the
    // menu.
    driver.Type(IDC_FILE_LIST, "");
    driver.PressKey(uitest::Key::CtrlZ);
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"OnSaveTag"}));

    // In the edit the same keys take back the typing: the text is empty again and the log has not
    // grown.
    driver.Type(IDC_TITLE, "typed");
    driver.PressKey(uitest::Key::CtrlZ);
    EXPECT_EQ(driver.Text(IDC_TITLE), "");
    EXPECT_EQ(dialog.log.size(), 1u);

    // A command that is in no menu cannot be modified, and the bar itself takes no plain items.
    // Its first entry is a popup, which has no command of its own, hence -1.
    EXPECT_FALSE(bar->ModifyMenu(12345, MF_BYCOMMAND | MF_STRING, 12345, "None"));
    EXPECT_FALSE(bar->AppendMenu(MF_STRING, 12345, "None"));
    EXPECT_EQ(bar->GetMenuItemID(0), static_cast<UINT>(-1));
    driver.PressEscape();

    RecordingDialog about(IDD_ABOUTBOX);
    driver.Start(about);
    EXPECT_EQ(about.GetMenu(), nullptr);
    driver.PressEscape();
}

TEST(Dialog, MenuBarCommandsReachTheMessageMapAndTheApplication) {
    // A local application object: constructing it makes it the one that AfxGetApp returns, as
    // checked below, so its message map is consulted for commands the dialog leaves unhandled.
    struct HelpApp : CWinApp {
        int helpCommands = 0;
        void OnHelpIndex() { ++helpCommands; }
        const MessageMapBase* GetMessageMap() const override {
            // Static, because the caller gets a pointer to the map and uses it after this function
            // has returned.
            static const MessageMap<HelpApp> map{OnCommand(ID_HELP_INDEX, &HelpApp::OnHelpIndex)};
            return &map;
        }
    } app;
    Driver driver;
    RecordingDialog dialog(IDD_SONVELLA_DIALOG);
    driver.Start(dialog);
    EXPECT_EQ(
        driver.MenuItems("File"),
        (std::vector<std::string>{"Reload tag", "Save tag", "Remove tag", "", "Copy by tag fields",
                                  "Rename by tag", "Tag from file name", "Undo", "", "Exit"}));
    // Three commands, three ends: the dialog's own map handles the first, nothing handles the
    // second, and the third passes the dialog by and reaches the application. The dialog's log
    // therefore shows the first alone.
    driver.ChooseMenu(IDC_SAVE_TAG);
    driver.ChooseMenu(ID_FILE_EXIT);  // nobody handles it: nothing happens
    driver.ChooseMenu(ID_HELP_INDEX);
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"OnSaveTag"}));
    ASSERT_EQ(AfxGetApp(), &app);
    EXPECT_EQ(app.helpCommands, 1);
    EXPECT_TRUE(driver.IsOpen(dialog));
    driver.PressEscape();
}

TEST(Dialog, EveryControlHasAnAccessibleName) {
    struct Row {
        int dialog;
        int control;
        const char* name;
    };
    // A button goes by its own text, an edit or drop-down by its label, the file list by the path
    // shown in its frame, and the tree by its dialog's caption.
    const Row rows[] = {
        {IDD_SONVELLA_DIALOG, IDC_TITLE, "Title:"},
        {IDD_SONVELLA_DIALOG, IDC_GENRE, "Genre:"},
        {IDD_SONVELLA_DIALOG, IDC_COMMENT, "Comment:"},
        {IDD_SONVELLA_DIALOG, IDC_CLIP_GENRE, "Genre:"},
        {IDD_SONVELLA_DIALOG, IDC_RELOAD_TAG, "Reload tag"},
        {IDD_SONVELLA_DIALOG, IDC_FILE_LIST, "c:\\*.mp3"},
        {IDD_RENAME_BY_TAGS, IDC_FORMAT, "Type new filename(s) format:"},
        {IDD_RENAME_BY_TAGS, IDOK, "Rename unselected"},
        {IDD_RENAME_BY_TAGS, IDC_DEST_DIR, "c:\\"},
        {IDD_SELECT_DIR, IDC_DIR_TREE, "Select destination directory"},
        {IDD_TAG_FROM_FILE_NAME, IDC_FORMAT, "Type filename(s) format:"},
        {IDD_TAG_FROM_FILE_NAME, IDOK, "Write 0 files"},
        {IDD_TAG_FROM_FILE_NAME, IDC_FILL_LIST, "Tag from file name"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.control);
        Driver driver;
        RecordingDialog dialog(row.dialog);
        driver.Start(dialog);
        EXPECT_EQ(driver.AccessibleName(row.control), row.name);
        driver.PressEscape();
    }
}

TEST(Dialog, AccessibleNamesFollowTheTextsTheyComeFrom) {
    // Zero marks a row that sets the dialog's caption instead of a control's text, so it must not
    // equal a control id used in the table.
    constexpr int kCaption = 0;
    struct Row {
        int dialog;
        int changed;  // the control whose text is set, or kCaption
        const char* text;
        int named;
        const char* name;
    };
    // The path frame's text names both the frame and the file list. In a button's name a single &
    // goes and && becomes one, leading spaces are dropped and a line break becomes a space. Text
    // typed into the title edit is its content, so its name stays "Title:".
    const Row rows[] = {
        {IDD_SONVELLA_DIALOG, IDC_PATH_FRAME, "c:\\music\\", IDC_PATH_FRAME, "c:\\music\\"},
        {IDD_SONVELLA_DIALOG, IDC_PATH_FRAME, "c:\\music\\", IDC_FILE_LIST, "c:\\music\\"},
        {IDD_SONVELLA_DIALOG, IDC_RELOAD_TAG, "&Reload && save", IDC_RELOAD_TAG, "Reload & save"},
        {IDD_SONVELLA_DIALOG, IDC_TITLE, "a title", IDC_TITLE, "Title:"},
        {IDD_RENAME_BY_TAGS, IDOK, "   Copy\nunselected", IDOK, "Copy unselected"},
        {IDD_SELECT_DIR, kCaption, "Pick a folder", IDC_DIR_TREE, "Pick a folder"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        Driver driver;
        RecordingDialog dialog(row.dialog);
        // The dialog is open before the text changes, so a name worked out once at creation would
        // fail here.
        driver.Start(dialog);
        if (row.changed == kCaption)
            dialog.SetWindowText(row.text);
        else
            dialog.SetDlgItemText(row.changed, row.text);
        EXPECT_EQ(driver.AccessibleName(row.named), row.name);
        driver.PressEscape();
    }
}

TEST(Dialog, AModelessChildShowsAtItsPlaceInsideItsParent) {
    Driver driver;
    RecordingDialog rename(IDD_RENAME_BY_TAGS);
    driver.Start(rename);
    CDialog progress;
    // Create returns at once and runs no loop of its own, so nothing is queued with the driver,
    // and the parent goes on taking input.
    ASSERT_TRUE(progress.Create(IDD_PROGRESS, &rename));
    progress.SetDlgItemText(IDC_PROGRESS_FROM, "c:\\music\\a.mp3");
    EXPECT_TRUE(progress.IsWindowVisible());
    EXPECT_EQ(progress.GetDlgItemText(IDC_PROGRESS_FROM), "c:\\music\\a.mp3");
    EXPECT_EQ(driver.TopmostTemplateId(),
              IDD_RENAME_BY_TAGS);  // a child is not a dialog of its own
    // The first call destroys the window and answers true; a second finds none and answers false,
    // so a repeated call does no harm.
    EXPECT_TRUE(progress.DestroyWindow());
    EXPECT_FALSE(progress.IsWindow());
    EXPECT_FALSE(progress.DestroyWindow());
    driver.PressEscape();
}

}  // namespace
