#pragma once

#include "platform/ui/CWinApp.h"

// The application: runs the main window modally and ends with it.
class CTagApp : public CWinApp {
  public:
    CTagApp();
    ~CTagApp() override;

    bool InitInstance() override;

  protected:
    const MessageMapBase* GetMessageMap() const override;
};
