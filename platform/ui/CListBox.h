#pragma once

#include <string>

#include "platform/ui/CWnd.h"

// A list box. With multiple selection a click toggles one item. Tabs in an item's
// text move to the tab stops.
class CListBox : public CWnd {
  public:
    int AddString(const char* text);                // appends; list boxes are unsorted
    int InsertString(int index, const char* text);  // -1 appends
    void ResetContent();
    int GetCount() const;

    int GetSel(int index) const;                // > 0 selected, 0 not, LB_ERR out of range
    int SetSel(int index, bool select = true);  // index -1: every item
    int GetSelCount() const;

    int GetText(int index, char* buffer, int n) const;  // at most n - 1 bytes and a zero
    void GetText(int index, std::string& text) const;
    LPARAM GetItemData(int index) const;
    int SetItemData(int index, LPARAM data);

    // One tab stop every `dialogUnits` dialog template units; false when not set.
    bool SetTabStops(int dialogUnits);
};
