#include "rename/ProgressWindow.h"

#include "res/ResourceIds.h"

CProgressWindow::CProgressWindow(CWnd* parent) {
    m_window.Create(IDD_PROGRESS, parent);
}

CProgressWindow::~CProgressWindow() {
    m_window.DestroyWindow();
}

void CProgressWindow::SetLabels(const char* action, const char* to) {
    m_window.SetDlgItemText(IDC_PROGRESS_ACTION, action);
    m_window.SetDlgItemText(IDC_PROGRESS_TO_LABEL, to);
}

void CProgressWindow::Show(const char* from, const char* to) {
    m_window.SetDlgItemText(IDC_PROGRESS_FROM, from);
    m_window.SetDlgItemText(IDC_PROGRESS_TO, to);
    const Clock::time_point now = Clock::now();
    if (now - m_lastPaint < kRepaintInterval) return;
    m_lastPaint = now;
    m_window.UpdateWindow();
}
