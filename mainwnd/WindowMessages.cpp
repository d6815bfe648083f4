#include <utility>

#include "mainwnd/TagMainDlg.h"
#include "platform/WorkPool.h"
#include "platform/ui/CPaintDC.h"
#include "platform/ui/CWaitCursor.h"
#include "res/ResourceIds.h"
#include "tag/TagRecord.h"

// The records are freed here too, so no way of ending the window leaks them.
CTagMainDlg::~CTagMainDlg() {
    FreeRecords();
}

// The rows go first, so that no row is left pointing at a freed record. Then
// nothing but the detached blocks reaches the records, and the pool frees them
// while the window repaints.
void CTagMainDlg::FreeRecords() {
    platform::AssertNotWaitingForWork(kRecordList);
    m_fileList.DeleteAllItems();
    m_pFirstRecord = nullptr;
    m_pLastRecord = nullptr;
    std::vector<std::unique_ptr<TagRecord[]>> blocks;
    blocks.swap(m_recordBlocks);
    if (blocks.empty()) return;
    CWaitCursor wait;
    wait.RunOnPool([&blocks] { blocks.clear(); });
}

// The system menu's About item is the Help menu's command; no window handles it, so
// the application does.
void CTagMainDlg::OnSysCommand(UINT nID, LPARAM lParam) {
    if ((nID & 0xFFF0u) != IDM_ABOUTBOX) {
        CDialog::OnSysCommand(nID, lParam);
        return;
    }
    SendMessage(WM_COMMAND, ID_HELP_ABOUT);
}

// Minimised, the window shows its icon centred in the client area.
void CTagMainDlg::OnPaint() {
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    CRect client;
    GetClientRect(&client);
    const int x = (client.Width() - GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (client.Height() - GetSystemMetrics(SM_CYICON) + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}

HICON CTagMainDlg::OnQueryDragIcon() {
    return m_hIcon;
}

void CTagMainDlg::OnClose() {
    FreeRecords();
    CDialog::OnClose();
}

// "Exit" ends the window as the close box does.
void CTagMainDlg::OnExit() {
    SendMessage(WM_CLOSE);
}

// Enter saves the tag and keeps the window open.
void CTagMainDlg::OnOK() {
    OnSaveTag();
}

// Esc ends the window; its records go with it.
void CTagMainDlg::OnCancel() {
    FreeRecords();
    CDialog::OnCancel();
}
