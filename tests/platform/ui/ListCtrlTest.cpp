/*
 * Drives the list control in an open dialog and checks it from two sides: what the control's own
 * getters return and what the driver reads from the view the user sees. The fixture opens a
 * recording dialog whose init hook inserts the columns; a test then adds rows, clicks, presses
 * keys or sorts, and compares rows, selection and the notifications gathered in the dialog's
 * itemChanges and log. The list places new rows by text, so the row number that an insertion
 * returns is the one to use afterwards, and a later insertion can make it stale.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <thread>
#include <tuple>

#include "RecordingDialog.h"
#include "platform/AsciiCase.h"
#include "platform/test/Driver.h"
#include "platform/ui/CImageList.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/MadeRows.h"
#include "platform/ui/Resources.h"
#include "res/ResourceIds.h"

namespace {

using uitest::Driver;

// The main window's template with a file list of two columns.
class ListCtrlTest : public testing::Test {
  protected:
    // The hook has to be in place before Start opens the dialog, since the columns are inserted
    // from it; the rows that a test adds come later.
    void SetUp() override {
        dialog.onInit = [](RecordingDialog& d) {
            d.m_list.InsertColumn(0, "Name", LVCFMT_LEFT, 100);
            d.m_list.InsertColumn(1, "Title", LVCFMT_LEFT, 80);
        };
        driver.Start(dialog);
    }
    // Escape is pressed only while the dialog is still open, so that a test that ends with it
    // closed has nothing more to shut.
    void TearDown() override {
        if (driver.IsOpen(dialog)) driver.PressEscape();
    }

    // Passes index 0 for each row and lets the list place it by text; the data must therefore go
    // to the returned row, not to row 0. The data is the name's place in the argument counted from
    // 1: {"c", "a"} gives "c" 1 and "a" 2, though "a" ends up above "c".
    void Fill(const std::vector<std::string>& names) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            const int row = list().InsertItem(0, names[i].c_str());
            list().SetItemData(row, static_cast<LPARAM>(i + 1));
        }
    }

    // Reads the first column through the driver, so the result is what the view shows, which can
    // lag behind the control's own rows while a wait cursor is up.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (int row = 0; row < driver.RowCount(IDC_FILE_LIST); ++row)
            names.push_back(driver.CellText(IDC_FILE_LIST, row, 0));
        return names;
    }

    // Asks the control, not the view. Each search starts after the row found last, -1 starting it
    // at the top and also marking its end, so the rows come out in ascending order.
    std::vector<int> Selected() {
        std::vector<int> rows;
        for (int row = list().GetNextItem(-1, LVNI_SELECTED); row != -1;
             row = list().GetNextItem(row, LVNI_SELECTED))
            rows.push_back(row);
        return rows;
    }

    CListCtrl& list() { return dialog.m_list; }

    Driver driver;
    // Declared after the driver, so it is destroyed before it; TearDown has run by then.
    RecordingDialog dialog{IDD_SONVELLA_DIALOG};
};

// The index asked for, 99, has no say in the place: InsertItem returns the row where the text
// belongs, which is what each entry's index states.
TEST_F(ListCtrlTest, SortAscendingPlacesEachRowByItsLowerCasedTextAfterItsEquals) {
    struct Row {
        const char* text;
        int index;
    };
    // Each index holds for the moment of that insertion. After "b", "A", "a" and "_" the rows are
    // _ A a b, so "B" lands after its equal "b" at 4 and \xE9 at 5; "Z" then also gets 5 and
    // pushes \xE9 down to 6.
    const Row rows[] = {{"b", 0}, {"A", 0}, {"a", 1}, {"_", 0}, {"B", 4}, {"\xE9", 5}, {"Z", 5}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(list().InsertItem(99, row.text), row.index);
    }
    // '_' (0x5F) sorts before the letters only once they are lower-cased; 0xE9 after 'z'.
    EXPECT_EQ(Names(), (std::vector<std::string>{"_", "A", "a", "b", "B", "Z", "\xE9"}));
}

// Texts that part around the bytes that each row keeps at hand for the
// comparison (the first 48), bytes next to the capitals, and bytes above 0x7F
// whose lower seven bits are capitals.
TEST_F(ListCtrlTest, SortAscendingOrdersAsTheLowerCasedTextsCompareAndKeepsEqualsInOrder) {
    // One byte short of the 48, so the next character is the last one kept at hand: shared + "A"
    // and shared + "b" part inside those bytes, while shared + "aZ" and shared + "aa" are alike in
    // them once lower-cased and part at the 49th.
    const std::string shared(47, 'x');
    std::vector<std::string> texts = {
        "@",
        "[",
        "`",
        "{",
        "\xC1",
        "\xDA",
        "\xE1",
        "A",
        "a",
        "Z",
        "z",
        "",
        shared,
        shared + "A",
        shared + "b",
        shared + "aZ",
        shared + "aa",
        shared + "a",
        shared + "AB",
        shared + "a\x80",
        "X" + shared,
        "x" + shared,
        shared + "aa" + shared,
    };
    // The fixed seed gives the same order on each run. The shuffled order is also the order of
    // insertion, so it decides which of two equals, such as "A" and "a", must come first.
    std::shuffle(texts.begin(), texts.end(), std::mt19937(5));
    for (const std::string& text : texts) list().InsertItem(0, text.c_str());
    std::vector<std::string> expected = texts;
    // Has to be a stable sort, since equal texts are expected in the order they were inserted.
    // std::string compares bytes as unsigned, which puts "\x80" and above after the letters.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const std::string& a, const std::string& b) {
                         return platform::LowerAscii(a) < platform::LowerAscii(b);
                     });
    EXPECT_EQ(Names(), expected);
}

// Rows given in their order, equal texts among them, over several blocks of
// rows, stand as the same rows given in any order.
TEST_F(ListCtrlTest, SortAscendingRowsGivenInOrderEndAsRowsGivenInAnyOrder) {
    std::vector<std::pair<std::string, LPARAM>> rows;
    // Makes 600 rows whose data values are distinct, so that the order among equal texts can be
    // seen. Text "1", for instance, comes from i = 1, 121 and 241 with data 1001, 1121 and 1241.
    for (int i = 0; i < 300; ++i) {
        const std::string text = std::to_string(i % 120);
        rows.emplace_back(i % 2 == 0 ? text : "X" + text, i + 1);
        rows.emplace_back(i % 2 == 0 ? "x" + text : text, i + 1000);
    }
    // Empties the list, inserts the given rows one after another and returns the text and data of
    // the rows as the control then holds them. It can be called repeatedly because it starts from
    // an empty list.
    const auto listed = [this](const std::vector<std::pair<std::string, LPARAM>>& given) {
        list().DeleteAllItems();
        for (const auto& [text, data] : given)
            list().SetItemData(list().InsertItem(0, text.c_str()), data);
        std::vector<std::pair<std::string, LPARAM>> shown;
        for (int row = 0; row < list().GetItemCount(); ++row)
            shown.emplace_back(list().GetItemText(row, 0), list().GetItemData(row));
        return shown;
    };
    std::shuffle(rows.begin(), rows.end(), std::mt19937(3));
    const std::vector<std::pair<std::string, LPARAM>> anyOrder = listed(rows);
    // Sorts the already shuffled rows, so equals keep the order in which the first listing
    // received them. Without stability the second listing would get equals in another order and
    // differ from the first.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return platform::LowerAscii(a.first) < platform::LowerAscii(b.first);
    });
    EXPECT_EQ(listed(rows), anyOrder);
    EXPECT_EQ(anyOrder, rows);
}

// More rows than the sort gathers in one part of its work.
TEST_F(ListCtrlTest, SortItemsIsStableAndKeepsEachRowsStateAndTexts) {
    std::mt19937 random(7);
    for (int i = 0; i < 40000; ++i) {
        // The product is taken before i is added, and i reaches 39999, so the thousands run from 0
        // to at most 88 rather than 49. Many rows share each value, which gives the stability
        // check its ties.
        const auto key = static_cast<LPARAM>(random() % 50 * 1000 + i);  // thousands: the sort key
        list().SetItemData(list().InsertItem(0, std::to_string(key).c_str()), key);
    }
    // Read back from the list because the rows now stand in text order, "10000" before "2000";
    // that is the order in which the sort must leave rows with equal thousands.
    std::vector<LPARAM> keys;
    for (int row = 0; row < list().GetItemCount(); ++row) keys.push_back(list().GetItemData(row));
    list().SetItemState(10, LVIS_SELECTED, LVIS_SELECTED);
    const LPARAM selectedKey = keys[10];
    // The list passes SortItems' second argument through as sign. With -1 the data 3000 and 5999
    // give (3 - 5) * -1 = 2, so 5999 goes first; equal thousands give 0 whatever the sign.
    const auto byThousands = [](LPARAM a, LPARAM b, LPARAM sign) {
        return static_cast<int>((a / 1000 - b / 1000) * sign);
    };
    ASSERT_TRUE(list().SortItems(byThousands, -1));
    std::stable_sort(keys.begin(), keys.end(),
                     [](LPARAM a, LPARAM b) { return a / 1000 > b / 1000; });
    for (int row = 0; row < list().GetItemCount(); ++row) {
        // An assertion that stops at the first wrong row, instead of reporting up to 40000 of
        // them. The text below was made from the same key, so a match shows that text and data
        // moved together.
        ASSERT_EQ(list().GetItemData(row), keys[static_cast<std::size_t>(row)]) << "row " << row;
        ASSERT_EQ(list().GetItemText(row, 0), std::to_string(keys[static_cast<std::size_t>(row)]));
    }
    // The state was set on row 10 before the sort. It has to follow that row's data to its new
    // place, not stay at index 10.
    EXPECT_EQ(Selected().size(), 1u);
    EXPECT_EQ(list().GetItemData(Selected().front()), selectedKey);
    EXPECT_EQ(driver.SelectedRows(IDC_FILE_LIST), Selected());  // the view shows the same row
}

// A sort of rows that show already: the view shows them in their new order,
// the clicked row still selected and focused where it went.
TEST_F(ListCtrlTest, SortingShownRowsMovesTheViewsSelectionWithTheRow) {
    Fill({"c", "a", "d", "b"});
    ASSERT_EQ(Names(), (std::vector<std::string>{"a", "b", "c", "d"}));
    driver.ClickRow(IDC_FILE_LIST, 1);  // "b"
    // Fill numbers the rows from 1 in the order given, "c" being 1 and "b" 4, hence the empty
    // entry at 0. The first value is 1 for each row, leaving the text to decide.
    const auto byText = [](LPARAM data, LPARAM) -> ListSortKey {
        static const char* const kTexts[] = {"", "c", "a", "d", "b"};  // by item data
        return {1, kTexts[data]};
    };
    // The last argument asks for descending order, which takes "b" from row 1 to row 2.
    ASSERT_TRUE(list().SortItemsByKey(byText, 0, true));
    EXPECT_EQ(Names(), (std::vector<std::string>{"d", "c", "b", "a"}));
    EXPECT_EQ(driver.SelectedRows(IDC_FILE_LIST), (std::vector<int>{2}));
    EXPECT_EQ(driver.FocusedRow(IDC_FILE_LIST), 2);
    EXPECT_EQ(Selected(), (std::vector<int>{2}));
}

// The sort's work runs on the pool and reads copies of the keys: a row's data
// that changes while the sort waits (here from a call posted meanwhile) does
// not reach it.
TEST_F(ListCtrlTest, ASortByKeyOrdersByTheKeysAsTheyWereWhenItBegan) {
    // Row "one" has the key "b", "two" has "c" and "three" has "a", so the sorted order three,
    // one, two differs from the order one, three, two in which the rows stand before.
    std::vector<std::string> texts{"", "b", "c", "a"};  // by item data
    Fill({"one", "two", "three"});
    const auto byText = [](LPARAM data, LPARAM param) -> ListSortKey {
        return {1, reinterpret_cast<const std::vector<std::string>*>(param)->at(data).c_str()};
    };
    // Must be set up before the sort is started. It turns each one-letter key into "z"; a sort
    // that read the live texts would find them equal and leave the rows as one, three, two.
    driver.WhileNextWorkWaits([&texts] {
        for (std::string& text : texts) text = std::string(text.size(), 'z');
    });
    ASSERT_TRUE(list().SortItemsByKey(byText, reinterpret_cast<LPARAM>(&texts), false));
    EXPECT_EQ(Names(), (std::vector<std::string>{"three", "one", "two"}));
}

// The log of changes is cleared before each action, so the counts and indexes below refer to that
// action alone. State shown by the control is checked beside it, since a bulk action changes more
// rows than it reports.
TEST_F(ListCtrlTest, ClicksReportEachChangedRowAndBulkActionsReportOnce) {
    Fill({"a", "b", "c", "d", "e"});
    driver.ClickRow(IDC_FILE_LIST, 1);
    ASSERT_EQ(dialog.itemChanges.size(), 1u);
    EXPECT_EQ(dialog.itemChanges[0].row, 1);
    EXPECT_EQ(dialog.itemChanges[0].newState, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(dialog.itemChanges[0].data, list().GetItemData(1));

    dialog.itemChanges.clear();
    // Extends the selection from the row clicked before, row 1. Rows 2 and 3 both become selected,
    // yet the single report is for row 3, which takes the focus.
    driver.ShiftClickRow(IDC_FILE_LIST, 3);  // rows 1..3, the focus on 3
    EXPECT_EQ(Selected(), (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(dialog.itemChanges.size(), 1u);
    EXPECT_EQ(dialog.itemChanges[0].row, 3);
    EXPECT_EQ(dialog.itemChanges[0].newState, LVIS_SELECTED | LVIS_FOCUSED);

    dialog.itemChanges.clear();
    driver.ShiftClickRow(IDC_FILE_LIST, 2);  // rows 1..2: row 3 is left with no state
    ASSERT_EQ(dialog.itemChanges.size(), 1u);
    EXPECT_EQ(dialog.itemChanges[0].row, 2);

    dialog.itemChanges.clear();
    driver.SelectAll(IDC_FILE_LIST);
    EXPECT_EQ(list().GetSelectedCount(), 5);
    ASSERT_EQ(dialog.itemChanges.size(), 1u);
    EXPECT_EQ(dialog.itemChanges[0].row, 4);  // the last row that it left selected

    dialog.itemChanges.clear();
    driver.ClickRow(IDC_FILE_LIST, 4);  // a plain click: the other rows are deselected one by one
    EXPECT_EQ(Selected(), (std::vector<int>{4}));
    // Gathers the reported rows to check their order as well as their number: rows 0 to 3 as they
    // are deselected, then the clicked row.
    std::vector<int> reported;
    for (const auto& change : dialog.itemChanges) reported.push_back(change.row);
    EXPECT_EQ(reported, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(dialog.itemChanges[3].newState, 0u);  // lost selection and focus
    EXPECT_EQ(dialog.itemChanges[4].newState, LVIS_SELECTED | LVIS_FOCUSED);

    dialog.itemChanges.clear();
    driver.CtrlClickRow(IDC_FILE_LIST, 0);  // adds row 0 and moves the focus there
    EXPECT_EQ(Selected(), (std::vector<int>{0, 4}));
    // One report for each row that changed: row 0 gains selection and focus, and row 4 stays
    // selected but gives up the focus.
    ASSERT_EQ(dialog.itemChanges.size(), 2u);
    EXPECT_EQ(dialog.itemChanges[1].newState, LVIS_SELECTED);
    EXPECT_EQ(list().GetNextItem(-1, LVNI_FOCUSED), 0);
}

TEST_F(ListCtrlTest, KeysMoveByWholeRowsAndTabLeavesTheList) {
    using uitest::Key;
    Fill({"a", "b", "c", "d", "e"});
    driver.ClickRow(IDC_FILE_LIST, 2);
    // The steps run in this order, each from the state the one before left. Left and Right stay on
    // the row, as there is no movement between cells, and Shift+End selects 1 to 4 because Down
    // has just made row 1 the starting point.
    const struct {
        Key key;
        bool shift;
        int focused;
        std::vector<int> selected;
    } steps[] = {
        {Key::End, false, 4, {4}},  {Key::Home, false, 0, {0}}, {Key::Right, false, 0, {0}},
        {Key::Left, false, 0, {0}}, {Key::Down, false, 1, {1}}, {Key::End, true, 4, {1, 2, 3, 4}},
    };
    for (const auto& step : steps) {
        driver.PressKeyInList(IDC_FILE_LIST, step.key, step.shift);
        EXPECT_EQ(driver.FocusedRow(IDC_FILE_LIST), step.focused);
        EXPECT_EQ(Selected(), step.selected);
    }
    // Tab moves the keyboard focus to another control and leaves the selection in the list as it
    // was.
    driver.PressKey(Key::Tab);
    EXPECT_NE(driver.FocusedControl(), IDC_FILE_LIST);
    EXPECT_EQ(Selected(), (std::vector<int>{1, 2, 3, 4}));
}

// The last argument is a mask of the flags to change. The second call names just the focus, so row
// 2 stays selected; as one row holds the focus at a time, it yields two reports, row 2 losing it
// and then row 0 gaining it, three in total.
TEST_F(ListCtrlTest, SetItemStateReportsTheChangeAndTheViewShowsIt) {
    Fill({"a", "b", "c"});
    list().SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list().SetItemState(0, LVIS_FOCUSED, LVIS_FOCUSED);  // the focus leaves row 2
    ASSERT_EQ(dialog.itemChanges.size(), 3u);
    EXPECT_EQ(dialog.itemChanges[1].row, 2);
    EXPECT_EQ(dialog.itemChanges[1].newState, LVIS_SELECTED);
    EXPECT_EQ(dialog.itemChanges[2].row, 0);
    EXPECT_EQ(driver.SelectedRows(IDC_FILE_LIST), (std::vector<int>{2}));
    EXPECT_EQ(driver.FocusedRow(IDC_FILE_LIST), 0);
    EXPECT_EQ(list().GetItemState(2, LVIS_SELECTED | LVIS_FOCUSED), LVIS_SELECTED);
}

// A double click below the rows carries -1 as its row, and the plain click on row 0 adds nothing
// to the log. Enter reaches the list as NM_RETURN, so the dialog stays open.
TEST_F(ListCtrlTest, ActivationsAndColumnClicksAreTheListsOwnNotifications) {
    Fill({"a", "b"});
    driver.DoubleClickRow(IDC_FILE_LIST, 1);
    driver.DoubleClickBelowLastRow(IDC_FILE_LIST);
    driver.ClickRow(IDC_FILE_LIST, 0);
    driver.PressEnterInList(IDC_FILE_LIST);
    driver.ClickColumnHeader(IDC_FILE_LIST, 1);
    const std::vector<std::string> expected{"NM_DBLCLK 1", "NM_DBLCLK -1", "NM_RETURN",
                                            "LVN_COLUMNCLICK 1"};
    EXPECT_EQ(dialog.log, expected);
    EXPECT_TRUE(driver.IsOpen(dialog));
}

TEST_F(ListCtrlTest, ColumnsImagesAndTextsAreShownAsSet) {
    CImageList images;
    images.Create(16, 16, ILC_MASK, 0, 0);
    // Add returns the index of the new image, which is what a row's image number refers to; a null
    // icon adds nothing and yields -1.
    EXPECT_EQ(images.Add(LoadIcon(IDI_FOLDER)), 0);
    EXPECT_EQ(images.Add(LoadIcon(IDI_FILE_TAGGED)), 1);
    EXPECT_EQ(images.Add(nullptr), -1);
    // Returns the image list that was set before, null here since this is the first.
    EXPECT_EQ(list().SetImageList(&images, LVSIL_SMALL), nullptr);
    const int row = list().InsertItem(0, "song.mp3", 1);
    list().SetItemText(row, 1, "A title");
    EXPECT_EQ(driver.ColumnHeadings(IDC_FILE_LIST), (std::vector<std::string>{"Name", "Title"}));
    EXPECT_EQ(list().GetColumnWidth(1), 80);
    EXPECT_EQ(driver.ColumnWidth(IDC_FILE_LIST, 0), 100);
    EXPECT_EQ(driver.RowImage(IDC_FILE_LIST, 0), 1);
    EXPECT_EQ(driver.CellText(IDC_FILE_LIST, 0, 1), "A title");
    EXPECT_EQ(list().GetItemText(0, 5), "");  // no such column: empty
    // Room for three characters and the terminator: "A title" is cut to "A t", and the returned 3
    // leaves the terminator out.
    char buffer[4];
    EXPECT_EQ(list().GetItemText(0, 1, buffer, sizeof buffer), 3);
    EXPECT_STREQ(buffer, "A t");
    EXPECT_FALSE(list().SetItemText(7, 1, "no row"));
}

TEST_F(ListCtrlTest, SubItemTextsSetAtInsertOrInAnyOrderAndOverwrittenReadBackAsLastSet) {
    list().InsertColumn(2, "Artist");
    list().InsertColumn(3, "Album");
    const int row = list().InsertItem(0, "song.mp3");
    // The last column is set first, so the columns between still have to read as empty.
    list().SetItemText(row, 3, "album");
    EXPECT_EQ(list().GetItemText(row, 1), "");
    EXPECT_EQ(list().GetItemText(row, 3), "album");
    list().SetItemText(row, 1, std::string(300, 'T').c_str());  // longer than any capacity kept
    list().SetItemText(row, 2, "artist");
    list().SetItemText(row, 1, "short");
    list().SetItemText(row, 3, "");
    const std::vector<std::string> expected = {"song.mp3", "short", "artist", ""};
    for (int column = 0; column < 4; ++column) {
        SCOPED_TRACE(column);
        EXPECT_EQ(list().GetItemText(row, column), expected[static_cast<std::size_t>(column)]);
        EXPECT_EQ(driver.CellText(IDC_FILE_LIST, row, column),
                  expected[static_cast<std::size_t>(column)]);
    }
    // The first entry belongs to column 1, since the row's own text is passed apart. The list has
    // three sub-item columns, so the fourth entry has nowhere to go and column 4 reads back empty.
    const std::array<std::string_view, 4> texts = {"title", "", "album", "no such column"};
    // "other.mp3" sorts before "song.mp3" and takes row 0, despite the 1 passed in. The earlier
    // row moves down, so its old number must not be used from here on.
    const int other = list().InsertItem(1, "other.mp3", -1, texts);
    list().SetItemText(other, 2, "artist");
    const std::vector<std::string> inserted = {"other.mp3", "title", "artist", "album", ""};
    for (int column = 0; column < 5; ++column) {
        SCOPED_TRACE(column);
        EXPECT_EQ(list().GetItemText(other, column), inserted[static_cast<std::size_t>(column)]);
        EXPECT_EQ(driver.CellText(IDC_FILE_LIST, other, column),
                  inserted[static_cast<std::size_t>(column)]);
    }
}

// A row's own text lies in one run with its sub-items' texts: changing it, to a
// text longer than the run, shorter or empty, leaves theirs as they were.
TEST_F(ListCtrlTest, ARowsOwnTextChangedKeepsItsSubItemTexts) {
    list().InsertColumn(2, "Artist");
    const std::array<std::string_view, 2> texts = {"title", "artist"};
    const int row = list().InsertItem(0, "song.mp3", -1, texts);
    // Sorts after the first row, so the number in row stays right. It has no sub-item texts of its
    // own, and its text is read after each change to show that a neighbour is not disturbed.
    const int untagged = list().InsertItem(1, "zz.mp3", -1, {});
    // The new texts, of 300, 5 and 0 bytes, follow each other on the same row, so the shorter ones
    // are written after the long one has been stored.
    for (const std::string& text : {std::string(300, 'S'), std::string("s.mp3"), std::string()}) {
        SCOPED_TRACE(text.size());
        ASSERT_TRUE(list().SetItemText(row, 0, text.c_str()));
        const std::vector<std::string> expected = {text, "title", "artist"};
        for (int column = 0; column < 3; ++column) {
            SCOPED_TRACE(column);
            EXPECT_EQ(list().GetItemText(row, column), expected[static_cast<std::size_t>(column)]);
            EXPECT_EQ(driver.CellText(IDC_FILE_LIST, row, column),
                      expected[static_cast<std::size_t>(column)]);
        }
        EXPECT_EQ(list().GetItemText(untagged, 0), "zz.mp3");
    }
    // The first sub-item text this row gets is for column 2; column 1 must still read as empty and
    // the name stay intact.
    list().SetItemText(untagged, 2, "artist");
    EXPECT_EQ(list().GetItemText(untagged, 0), "zz.mp3");
    EXPECT_EQ(list().GetItemText(untagged, 1), "");
    EXPECT_EQ(list().GetItemText(untagged, 2), "artist");
}

// Rows that come with their texts, image and data show them where their names
// place them and where a sort moves them: rows after the last row, rows among
// those (names alike in their first 48 bytes among them), and rows after the
// last one again, each followed by one that goes before it.
// Rows given with all they show: inserted one by one, or made apart from the
// list on another thread, in runs, and taken.
class GivenRowsTest : public ListCtrlTest, public testing::WithParamInterface<bool> {
  protected:
    // Gives the rows by the way the parameter chooses. Both ways pass one text more than the list
    // has sub-item columns, and it must not show up anywhere.
    template <class Rows>
    void Give(const Rows& rows) {
        if (!GetParam()) {
            for (const auto& [name, title, image, data] : rows) {
                const std::array<std::string_view, 2> texts = {title, "beyond the columns"};
                list().InsertItem(0, name, image, texts, data);
            }
            return;
        }
        // With 300 rows this makes 42 full runs and a last one of 6, so the end of a run is capped
        // at the number of rows.
        constexpr std::size_t kRun = 7;
        for (std::size_t first = 0; first < rows.size(); first += kRun) {
            MadeRows made(list());
            std::thread maker([&] {
                for (std::size_t i = first; i < std::min(first + kRun, rows.size()); ++i) {
                    const auto& [name, title, image, data] = rows[i];
                    const std::array<std::string_view, 2> texts = {title, "beyond the columns"};
                    made.Add(name, image, texts, data);
                }
            });
            // The join comes before the rows are taken, so the maker thread and this one never use
            // made at the same time, and the list is not changed while the thread runs.
            maker.join();
            list().TakeRows(made);
            list().TakeRows(made);  // left empty: adds nothing
        }
    }
};

// The parameter is Give's choice: false inserts row by row, true makes the rows on a thread.
INSTANTIATE_TEST_SUITE_P(Ways, GivenRowsTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "MadeApart" : "OneByOne";
                         });

TEST_P(GivenRowsTest, RowsGivenWithAllTheyShowKeepItInTheirPlaceAndThroughASort) {
    using Row = std::tuple<std::string, std::string, int, LPARAM>;  // name, title, image, data
    const std::string shared(50, 'n');
    std::vector<Row> sorted;
    for (int i = 0; i < 300; ++i) {
        const std::string number = std::to_string(1000 + i);
        // The first row is fifty n's and "a1000" with image 0 and data 1, the second "A1001" with
        // image 1 and data 2. The numbers differ, so no two names are equal and the order is fully
        // determined.
        sorted.emplace_back((i % 3 == 0 ? shared : "") + (i % 2 == 0 ? "a" : "A") + number,
                            "title " + number, i % 3, i + 1);
    }
    std::sort(sorted.begin(), sorted.end(), [](const Row& a, const Row& b) {
        return platform::LowerAscii(std::get<0>(a)) < platform::LowerAscii(std::get<0>(b));
    });
    std::vector<Row> given;
    // Gives places 0, 2 to 198 in order, then the odd places between them shuffled, then pairs
    // such as 201 before 200. The shuffle skips the first 100 entries to keep those in order.
    for (std::size_t i = 0; i < 200; i += 2) given.push_back(sorted[i]);
    for (std::size_t i = 1; i < 200; i += 2) given.push_back(sorted[i]);
    std::shuffle(given.begin() + 100, given.end(), std::mt19937(11));
    for (std::size_t i = 200; i < sorted.size(); i += 2) {
        given.push_back(sorted[i + 1]);
        given.push_back(sorted[i]);
    }
    Give(given);
    // Takes the title from the view and the rest from the control, so both have to agree on which
    // row stands where.
    const auto shown = [this] {
        std::vector<Row> rows;
        for (int row = 0; row < list().GetItemCount(); ++row)
            rows.emplace_back(list().GetItemText(row, 0), driver.CellText(IDC_FILE_LIST, row, 1),
                              list().GetItemImage(row), list().GetItemData(row));
        return rows;
    };
    EXPECT_EQ(shown(), sorted);
    EXPECT_EQ(list().GetItemText(0, 2), "");  // no such column
    // The data values are 1 to 300, so the difference fits an int and is never 0 for two different
    // rows.
    const auto byDataDescending = [](LPARAM a, LPARAM b, LPARAM) {
        return static_cast<int>(b - a);
    };
    ASSERT_TRUE(list().SortItems(byDataDescending, 0));
    std::sort(sorted.begin(), sorted.end(),
              [](const Row& a, const Row& b) { return std::get<3>(a) > std::get<3>(b); });
    EXPECT_EQ(shown(), sorted);
}

// Repaints during a long handler show the rows the view was last told of (an
// emptied list as empty) instead of laying every row out again.
TEST_F(ListCtrlTest, RowsAddedUnderTheWaitCursorShowOnceTheHandlerIsDone) {
    Fill({"old"});
    ASSERT_EQ(driver.RowCount(IDC_FILE_LIST), 1);
    {
        // The block sets how long the wait cursor lives: it ends at the closing brace, before the
        // rows are read again below. Emptying the list shows at once as 0 rows, whereas the rows
        // added after it do not show yet.
        CWaitCursor wait;
        list().DeleteAllItems();
        Fill({"b", "a"});
        EXPECT_EQ(driver.RowCount(IDC_FILE_LIST), 0);
        Fill({"c"});
        EXPECT_EQ(driver.RowCount(IDC_FILE_LIST), 0);
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c"}));
    {
        // This time the list is not emptied, so the view goes on showing its 3 rows while the
        // control has 4. The title set meanwhile must appear afterwards too.
        CWaitCursor wait;
        Fill({"d"});
        list().SetItemText(0, 1, "title");
        EXPECT_EQ(driver.RowCount(IDC_FILE_LIST), 3);
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(driver.CellText(IDC_FILE_LIST, 0, 1), "title");
}

// The names are padded to six digits, so text order equals number order and a row's data must
// equal its row number. Every 997th row is checked, 101 of them, along with the last one's text.
TEST_F(ListCtrlTest, AHundredThousandRowsInRandomOrderEndSortedAndSelectAllReportsOnce) {
    constexpr int kRows = 100000;
    std::vector<int> order(kRows);
    for (int i = 0; i < kRows; ++i) order[static_cast<std::size_t>(i)] = i;
    std::shuffle(order.begin(), order.end(), std::mt19937(42));
    char name[16];
    for (int value : order) {
        std::snprintf(name, sizeof name, "%06d.mp3", value);
        list().SetItemData(list().InsertItem(0, name), value);
    }
    ASSERT_EQ(driver.RowCount(IDC_FILE_LIST), kRows);
    for (int row = 0; row < kRows; row += 997) ASSERT_EQ(list().GetItemData(row), row);
    EXPECT_EQ(driver.CellText(IDC_FILE_LIST, kRows - 1, 0), "099999.mp3");
    // Gives the list a selected, focused row first; its report is cleared so that the count below
    // belongs to selecting all.
    driver.ClickRow(IDC_FILE_LIST, 0);
    dialog.itemChanges.clear();
    driver.SelectAll(IDC_FILE_LIST);
    EXPECT_EQ(list().GetSelectedCount(), kRows);
    ASSERT_EQ(dialog.itemChanges.size(), 1u);
    EXPECT_EQ(dialog.itemChanges[0].row, kRows - 1);
}

}  // namespace
