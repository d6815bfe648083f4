#pragma once

#include "platform/ui/CDialog.h"

// The help window (dialog 148): what the program does, its drives and keys, the
// placeholders, what Save changes and keeps, Undo, and where to read more; the text
// comes from the string table. OK and Esc close it.
class CHelpDlg : public CDialog {
  public:
    CHelpDlg();
    ~CHelpDlg() override;

  protected:
    bool OnInitDialog() override;
    const MessageMapBase* GetMessageMap() const override;
};
