#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/ui/CWnd.h"
#include "platform/ui/KeySort.h"

class CImageList;
class MadeRows;

// A report-style list view: columns; rows with text, image, item data, sub-item
// texts and a state (LVIS_SELECTED, LVIS_FOCUSED). With the sort-ascending style a
// new row is placed by its text, as platform/ui/SortOrder.h orders texts:
// lower-cased (ASCII) texts compared byte by byte as unsigned values, a new row
// after equal ones. Built for 100,000 rows: inserts and lookups are cheap (a row
// that sorts after the last one is added in constant time) and the view
// refreshes once per batch of changes.
//
// LVN_ITEMCHANGED reports state changes. A single click reports every row whose
// state changed (deselected rows too); one user action that changes many rows at
// once (select all, a Shift range) is reported once, for the last changed row
// that is left selected or focused, else for the last changed row.
class CListCtrl : public CWnd {
  public:
    // `width` in pixels; returns the column's index, or -1.
    int InsertColumn(int column, const char* heading, int format = LVCFMT_LEFT, int width = -1,
                     int subItem = -1);
    int GetColumnCount() const;
    int GetColumnWidth(int column) const;
    bool SetColumnWidth(int column, int width);
    std::string GetColumnHeading(int column) const;

    // Returns the row's index (with the sort-ascending style, where its text put
    // it), or -1.
    int InsertItem(int row, const char* text, int image = -1);
    // The same with the texts of sub-items 1 and up, as SetItemText would set
    // them, and the item data, as SetItemData would set it.
    int InsertItem(int row, std::string_view text, int image,
                   std::span<const std::string_view> subItemTexts, LPARAM data = 0);
    // Rows made apart from the list, after its rows, each placed as InsertItem
    // would place it; `rows` is left empty.
    void TakeRows(MadeRows& rows);
    bool DeleteAllItems();
    int GetItemCount() const;

    bool SetItemText(int row, int subItem, const char* text);
    // At most n - 1 bytes and a terminating zero; returns the bytes copied.
    int GetItemText(int row, int subItem, char* buffer, int n) const;
    std::string GetItemText(int row, int subItem) const;
    bool SetItemImage(int row, int image);
    int GetItemImage(int row) const;  // -1 for a row out of range
    bool SetItemData(int row, LPARAM data);
    LPARAM GetItemData(int row) const;  // 0 for a row out of range

    UINT GetItemState(int row, UINT mask) const;
    // Row -1 sets the state of every row. Reports LVN_ITEMCHANGED when it changes.
    bool SetItemState(int row, UINT state, UINT mask);
    // The first row after `start` (-1: from the first row) that has every state
    // flag of `flags` (LVNI_SELECTED, LVNI_FOCUSED; LVNI_ALL: any row); -1 if none.
    int GetNextItem(int start, int flags) const;
    int GetSelectedCount() const;
    bool EnsureVisible(int row, bool partialOk);

    // Stable: rows that compare equal keep their order. The callback gets the two
    // rows' item data and `param`.
    bool SortItems(PFNLVCOMPARE compare, LPARAM param);
    // Stable as well; by each row's key, keyOf(item data, param), ascending or
    // descending. Far faster than a comparison callback on a long list.
    bool SortItemsByKey(PFNLVSORTKEY keyOf, LPARAM param, bool descending);

    // The list shows the images without taking the list over; returns the one before.
    CImageList* SetImageList(CImageList* images, int which);
};
