/*
 * Drives the drop-downs, list box, tree and edits of real dialog templates from two sides: through
 * the control members of a RecordingDialog, as the program does, and through the Driver, as a user
 * does. Each test opens one dialog, acts on one side and compares with what the other side sees.
 * The dialog's log holds the notifications that arrived, in order, so a test can tell a reported
 * change from a silent one. Texts are bytes in the current code page, except where a driver call
 * takes UTF-8.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "RecordingDialog.h"
#include "platform/CodePage.h"
#include "platform/test/Driver.h"
#include "platform/ui/CImageList.h"
#include "platform/ui/Resources.h"
#include "res/ResourceIds.h"

namespace {

using uitest::Driver;

// One dialog of the program's, started by the driver and closed at the end.
class ControlsTest : public testing::Test {
  protected:
    // The init function must be in place before Start, because it runs while the dialog is
    // initialized; work that has to precede the first notification belongs there.
    void Open(int templateId, std::function<void(RecordingDialog&)> init = {}) {
        dialog = std::make_unique<RecordingDialog>(templateId);
        dialog->onInit = std::move(init);
        driver.Start(*dialog);
    }
    // A test may end without having opened a dialog, or with it closed already; Escape is sent
    // just when one is still open.
    void TearDown() override {
        if (dialog != nullptr && driver.IsOpen(*dialog)) driver.PressEscape();
    }

    // Declared before the dialog, so destroyed after it: members go in reverse order, and the
    // driver outlives the dialog it runs.
    Driver driver;
    std::unique_ptr<RecordingDialog> dialog;
};

TEST_F(ControlsTest, SortedDropDownPlacesEntriesByTextAndUnsortedAppends) {
    Open(IDD_SONVELLA_DIALOG);
    CComboBox& genre = dialog->m_genre;
    struct Row {
        const char* text;
        int index;
    };
    // Each index is the place at the moment of insertion. "Rock" gets 0, the empty text goes
    // before it, "Blues" between them at 1. "acid" then takes 1, and "Acid", equal but for case,
    // goes after it at 2. The accented capital sorts behind the plain letters, at 5.
    const Row rows[] = {{"Rock", 0}, {"", 0},     {"Blues", 1},
                        {"acid", 1}, {"Acid", 2}, {"\xC4rger", 5}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(genre.AddString(row.text), row.index);
    }
    EXPECT_EQ(driver.DropDownEntries(IDC_GENRE),
              (std::vector<std::string>{"", "acid", "Acid", "Blues", "Rock", "\xC4rger"}));
    // The drive list is unsorted: "d:" was added first and stays first.
    dialog->m_drive.AddString("d:");
    dialog->m_drive.AddString("c:");
    EXPECT_EQ(driver.DropDownEntries(IDC_DRIVE), (std::vector<std::string>{"d:", "c:"}));
}

TEST_F(ControlsTest, DropDownSelectionByIndexAndItemData) {
    Open(IDD_SONVELLA_DIALOG);
    CComboBox& genre = dialog->m_genre;
    // The data is set at the index that AddString returns, since sorting decides the place. It is
    // the first character, so 'R' identifies "Rock" and the empty entry gets 0.
    for (const char* name : {"", "Blues", "Rock"})
        genre.SetItemData(genre.AddString(name), name[0]);
    EXPECT_EQ(genre.SetCurSel(2), 2);
    EXPECT_EQ(genre.GetItemData(genre.GetCurSel()), 'R');
    EXPECT_EQ(genre.GetWindowText(), "Rock");
    EXPECT_EQ(genre.SetCurSel(3), CB_ERR);  // out of range: no selection at all
    EXPECT_EQ(genre.GetCurSel(), CB_ERR);
    EXPECT_EQ(driver.DropDownSelection(IDC_GENRE), -1);
    EXPECT_EQ(genre.GetItemData(7), CB_ERR);
    // Four bytes hold three characters and the terminator: "Blues" is cut to "Blu", and the answer
    // 3 leaves the terminator out.
    char text[4];
    EXPECT_EQ(genre.GetLBText(1, text, sizeof text), 3);
    EXPECT_STREQ(text, "Blu");
    // A start of -1 searches from the first entry; the match is on the whole text, but case is
    // ignored.
    EXPECT_EQ(genre.FindStringExact(-1, "rock"), 2);
    genre.ResetContent();
    EXPECT_EQ(genre.GetCount(), 0);
}

TEST_F(ControlsTest, SelectionChangeIsReportedForTheUsersChoiceOnly) {
    Open(IDD_SONVELLA_DIALOG, [](RecordingDialog& d) {
        for (const char* drive : {"a:", "c:", "d:"}) d.m_drive.AddString(drive);
        d.m_drive.SetCurSel(1);
    });
    // SetCurSel during initialization left no entry, so the one below comes from the user's choice
    // alone.
    EXPECT_TRUE(dialog->log.empty());
    driver.SelectDropDown(IDC_DRIVE, "d:");
    EXPECT_EQ(dialog->log, (std::vector<std::string>{"OnSelChangeDrive 2"}));
    EXPECT_EQ(dialog->m_drive.GetCurSel(), 2);
}

TEST_F(ControlsTest, ListBoxKeepsOrderAndAClickTogglesOneItem) {
    Open(IDD_RENAME_BY_TAGS);
    CListBox& plan = dialog->m_planList;
    EXPECT_TRUE(plan.SetTabStops(128));
    for (const char* line : {"b.mp3\tB.mp3", "a.mp3\tA.mp3", "c.mp3\tC.mp3"}) plan.AddString(line);
    EXPECT_EQ(driver.ListBoxItems(IDC_PLAN_LIST),
              (std::vector<std::string>{"b.mp3\tB.mp3", "a.mp3\tA.mp3", "c.mp3\tC.mp3"}));
    // Item 0 is toggled twice and ends unselected, item 2 once and stays selected. Index 3 is past
    // the end and gives LB_ERR, not 0.
    driver.ToggleListBoxItem(IDC_PLAN_LIST, 0);
    driver.ToggleListBoxItem(IDC_PLAN_LIST, 2);
    driver.ToggleListBoxItem(IDC_PLAN_LIST, 0);
    EXPECT_EQ(plan.GetSel(0), 0);
    EXPECT_GT(plan.GetSel(2), 0);
    EXPECT_EQ(plan.GetSel(3), LB_ERR);
    EXPECT_EQ(plan.GetSelCount(), 1);
    // Selecting from the program adds to the user's selection: item 2 stays selected beside item
    // 1.
    plan.SetSel(1);
    EXPECT_EQ(driver.ListBoxSelection(IDC_PLAN_LIST), (std::vector<int>{1, 2}));
    std::string text;
    plan.GetText(1, text);
    EXPECT_EQ(text, "a.mp3\tA.mp3");
    plan.ResetContent();
    plan.AddString("again");
    EXPECT_EQ(plan.GetSelCount(), 0);  // a refill starts unselected
    EXPECT_EQ(driver.ListBoxSelection(IDC_PLAN_LIST), std::vector<int>{});
}

TEST_F(ControlsTest, TreeInsertsSortedAmongSiblingsAndReportsSelection) {
    CImageList images;
    Open(IDD_SELECT_DIR, [&images](RecordingDialog& d) {
        images.Create(16, 16, ILC_MASK, 1, 1);
        // The order of adding sets the image numbers: 0 is the open folder, 1 the folder, 2 the
        // drive. The inserts below rely on it, with 1 as a folder's plain image and 0 as its
        // selected one.
        for (int icon : {IDI_FOLDER_OPEN, IDI_FOLDER, IDI_DRIVE}) images.Add(LoadIcon(icon));
        d.m_tree.SetImageList(&images, TVSIL_NORMAL);
    });
    CTreeCtrl& tree = dialog->m_tree;
    const HTREEITEM c = tree.InsertItem("c:", 2, 2, TVI_ROOT, TVI_LAST);
    tree.InsertItem("d:", 2, 2, TVI_ROOT, TVI_LAST);
    for (const char* name : {"rock", "Jazz", "blues", "jazz", "\xE9t\xE9"})
        tree.InsertItem(name, 1, 0, c, TVI_SORT);
    // Case is ignored, and equal names keep the order of their insertion: "Jazz" came before
    // "jazz".
    const std::vector<std::string> expected{"blues", "Jazz", "jazz", "rock", "\xE9t\xE9"};
    std::vector<std::string> walked;
    for (HTREEITEM child = tree.GetChildItem(c); child != nullptr;
         child = tree.GetNextSiblingItem(child)) {
        walked.push_back(tree.GetItemText(child));
        EXPECT_EQ(tree.GetParentItem(child), c);
    }
    EXPECT_EQ(walked, expected);
    EXPECT_EQ(tree.GetRootItem(), c);
    EXPECT_EQ(tree.GetParentItem(c), nullptr);
    const std::vector<uitest::TreeItem> shown = driver.TreeChildren(IDC_DIR_TREE, {"c:"});
    ASSERT_EQ(shown.size(), expected.size());
    EXPECT_EQ(shown[1].text, "Jazz");
    EXPECT_EQ(shown[1].image, 1);
    EXPECT_EQ(shown[1].selectedImage, 0);

    driver.SelectTreeItem(IDC_DIR_TREE, {"c:", "jazz"});
    EXPECT_EQ(dialog->log, (std::vector<std::string>{"TVN_SELCHANGED jazz"}));
    EXPECT_EQ(tree.GetItemText(tree.GetSelectedItem()), "jazz");
    // Unlike the drop-down's SetCurSel, a selection made by the program is reported here too.
    tree.SelectItem(c);
    EXPECT_EQ(dialog->log.back(), "TVN_SELCHANGED c:");
    EXPECT_EQ(driver.SelectedTreePath(IDC_DIR_TREE), (std::vector<std::string>{"c:"}));
    char text[2];
    EXPECT_EQ(tree.GetItemText(c, text, sizeof text), 1);
    EXPECT_STREQ(text, "c");
}

TEST_F(ControlsTest, ManySortedSiblingsEndInOrder) {
    Open(IDD_SELECT_DIR);
    CTreeCtrl& tree = dialog->m_tree;
    const HTREEITEM root = tree.InsertItem("c:", TVI_ROOT, TVI_LAST);
    char name[16];
    for (int i = 0; i < 5000; ++i) {
        // 7919 and 5000 share no factor, so the products modulo 5000 run through 0 to 4999 without
        // a repeat: 0, 2919, 838 and so on. Padding to four digits makes the order of texts the
        // order of numbers.
        std::snprintf(name, sizeof name, "f%04d", (i * 7919) % 5000);  // every number once, mixed
        tree.InsertItem(name, root, TVI_SORT);
    }
    int expected = 0;
    for (HTREEITEM child = tree.GetChildItem(root); child != nullptr;
         child = tree.GetNextSiblingItem(child)) {
        std::snprintf(name, sizeof name, "f%04d", expected++);
        ASSERT_EQ(tree.GetItemText(child), name);
    }
    EXPECT_EQ(expected, 5000);
    // The 5000 children and their root.
    EXPECT_EQ(tree.GetCount(), 5001);
}

TEST_F(ControlsTest, EditRefusesCharactersTheCodePageCannotHoldAndCountsItsLimit) {
    Open(IDD_SONVELLA_DIALOG, [](RecordingDialog& d) { d.m_title.LimitText(4); });
    driver.TypeUtf8(IDC_TITLE, "\xC3\xA9\xE4\xB8\xAD\xC4\x80x");  // é, then two that 1252 lacks
    EXPECT_EQ(dialog->m_title.GetWindowText(), "\xE9x");
    driver.PasteUtf8(IDC_TITLE, "a\xC4\x80");  // refused as a whole
    EXPECT_EQ(dialog->m_title.GetWindowText(), "\xE9x");
    driver.Type(IDC_TITLE, "yzw");  // the limit counts characters: two more fit
    EXPECT_EQ(dialog->m_title.GetWindowText(), "\xE9xyz");
    dialog->m_title.SetWindowText("a longer text");  // the program is not limited
    EXPECT_EQ(driver.Text(IDC_TITLE), "a longer text");
}

TEST_F(ControlsTest, EditTakesTheCharactersOfAnotherCodePage) {
    ASSERT_TRUE(platform::SetCodePage(1251));
    Open(IDD_SONVELLA_DIALOG);
    driver.TypeUtf8(IDC_TITLE, "\xD0\x96\xC3\xA9");  // Cyrillic Zhe fits 1251, é does not
    EXPECT_EQ(dialog->m_title.GetWindowText(), "\xC6");
    // The code page is not the dialog's own and would outlast this test; the other tests expect
    // their bytes in 1252.
    platform::SetCodePage(1252);
}

TEST_F(ControlsTest, EditChangesAreReported) {
    Open(IDD_RENAME_BY_TAGS);
    // Two characters typed, two reports: each keystroke counts as a change.
    driver.Type(IDC_FORMAT, "%1");
    EXPECT_EQ(dialog->log, (std::vector<std::string>{"OnChangeFormat", "OnChangeFormat"}));
}

}  // namespace
