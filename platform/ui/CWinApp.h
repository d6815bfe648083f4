#pragma once

#include "platform/CommandIds.h"
#include "platform/ui/CCmdTarget.h"

class CWnd;

// The application object. Exactly one exists, as a global object; it registers
// itself, and RunApplication calls its InitInstance.
class CWinApp : public CCmdTarget {
  public:
    explicit CWinApp(const char* appName = nullptr);
    ~CWinApp() override;

    // Runs the program; its result is not looked at (the program ends afterwards).
    virtual bool InitInstance();

    void Enable3dControls() {}  // the widgets have their own look

    // The framework's help commands (F1, and the help menu's index) show the
    // program's help; a program without one shows nothing.
    void OnHelp() { WinHelp(); }
    void OnHelpIndex() { WinHelp(); }
    virtual void WinHelp() {}

    CWnd* m_pMainWnd = nullptr;
};

CWinApp* AfxGetApp();  // the registered application object, or nullptr

// Creates the Qt application (without a session bus to be found, naming none, so that
// none is launched), selects the code page from the environment, reads the drive map
// from the system, installs the message box presenter and runs the application's
// InitInstance. Returns the process's exit status; where no window can be opened, the
// process ends with one line on standard error and status 1.
int RunApplication(int argc, char** argv);
