#pragma once

#include "platform/ui/CWnd.h"

// A single-line edit field. It refuses characters that the program's code page
// cannot hold, typed or pasted.
class CEdit : public CWnd {
  public:
    // The most characters that the user can type; 0 means no limit of its own.
    // Text set by the program is not cut.
    void LimitText(int characters);
    void SetLimitText(int characters) { LimitText(characters); }
    int GetLimitText() const;
    bool SetReadOnly(bool readOnly = true);
    void SetSel(int start, int end);  // characters; (0, -1) selects all
};
