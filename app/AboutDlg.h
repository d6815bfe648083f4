#pragma once

#include "platform/ui/CDialog.h"

// The About box (dialog 100): the program's name, icon and credits; OK and Esc close it.
class CAboutDlg : public CDialog {
  public:
    CAboutDlg();
    ~CAboutDlg() override;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    const MessageMapBase* GetMessageMap() const override;
};
