/*
 * Names the file at hand in a dialog without repainting for each one: Show writes the names when
 * due and otherwise keeps the pair, which a later call replaces or the destructor writes.
 */
#include "rename/ProgressWindow.h"

#include "res/ResourceIds.h"

CProgressWindow::CProgressWindow(CWnd* parent) {
    m_window.Create(IDD_PROGRESS, parent);
}

CProgressWindow::~CProgressWindow() {
    if (!m_from.empty()) Name(m_from.c_str(), m_to.c_str());
    m_window.DestroyWindow();
}

void CProgressWindow::SetLabels(const char* action, const char* to) {
    m_window.SetDlgItemText(IDC_PROGRESS_ACTION, action);
    m_window.SetDlgItemText(IDC_PROGRESS_TO_LABEL, to);
}

void CProgressWindow::Show(const char* from, const char* to) {
    const Clock::time_point now = Clock::now();
    const bool due = now - m_lastShown >= kInterval || now - m_lastAsked >= kSlowFile;
    m_lastAsked = now;
    if (!due) {
        m_from.assign(from);
        m_to.assign(to);
        return;
    }
    m_lastShown = now;
    // Empty m_from means nothing is waiting; otherwise the destructor would put an older name over
    // this one.
    m_from.clear();
    Name(from, to);
    m_window.UpdateWindow();
}

void CProgressWindow::Name(const char* from, const char* to) {
    m_window.SetDlgItemText(IDC_PROGRESS_FROM, from);
    m_window.SetDlgItemText(IDC_PROGRESS_TO, to);
}
