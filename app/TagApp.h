#pragma once

#include "platform/ui/CWinApp.h"

// The application: runs the main window modally and ends with it.
class CTagApp : public CWinApp {
  public:
    CTagApp();
    ~CTagApp() override;

    bool InitInstance() override;

    // Help > About and the system menu's About item: the windows leave the command to
    // the application.
    void OnAppAbout();
    // F1 and Help > "Sonvella help": the help window, once; F1 inside it opens no other.
    void WinHelp() override;

  protected:
    const MessageMapBase* GetMessageMap() const override;

  private:
    bool m_bHelpShown = false;
};
