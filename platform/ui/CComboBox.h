#pragma once

#include <string>

#include "platform/ui/CWnd.h"

// A drop-down list. With the sorted style AddString places the entry by its text
// (ASCII letters compared case-insensitively, then bytes unsigned; after equal
// ones). CBN_SELCHANGE reports choices of the user only, never SetCurSel.
class CComboBox : public CWnd {
  public:
    int AddString(const char* text);                // the entry's index, or CB_ERR
    int InsertString(int index, const char* text);  // -1 appends; never sorts
    void ResetContent();
    int GetCount() const;

    int GetCurSel() const;  // CB_ERR when none is selected
    // Selects the entry; an index out of range clears the selection and gives CB_ERR.
    int SetCurSel(int index);

    LPARAM GetItemData(int index) const;  // CB_ERR for an index out of range
    int SetItemData(int index, LPARAM data);

    // The entry's text: at most n - 1 bytes and a zero; returns the bytes, or CB_ERR.
    int GetLBText(int index, char* buffer, int n) const;
    void GetLBText(int index, std::string& text) const;
    int GetLBTextLen(int index) const;
    int FindStringExact(int startAfter, const char* text) const;  // CB_ERR when none
};
