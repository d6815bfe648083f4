#include "app/TagApp.h"

#include "app/AboutDlg.h"
#include "app/HelpDlg.h"
#include "mainwnd/TagMainDlg.h"
#include "platform/ui/MessageMap.h"
#include "res/ResourceIds.h"

// The one application object, built before the program starts.
CTagApp theApp;

CTagApp::CTagApp() = default;

CTagApp::~CTagApp() = default;

const MessageMapBase* CTagApp::GetMessageMap() const {
    static const MessageMap<CTagApp> map{OnCommand(ID_HELP, &CWinApp::OnHelp),
                                         OnCommand(ID_HELP_INDEX, &CWinApp::OnHelpIndex),
                                         OnCommand(ID_HELP_ABOUT, &CTagApp::OnAppAbout)};
    return &map;
}

// False: the program ends as soon as the main window has ended.
bool CTagApp::InitInstance() {
    Enable3dControls();
    CTagMainDlg window;
    m_pMainWnd = &window;
    window.DoModal();
    m_pMainWnd = nullptr;
    return false;
}

void CTagApp::OnAppAbout() {
    CAboutDlg about;
    about.DoModal();
}

void CTagApp::WinHelp() {
    if (m_bHelpShown) return;
    m_bHelpShown = true;
    CHelpDlg help;
    help.DoModal();
    m_bHelpShown = false;
}
