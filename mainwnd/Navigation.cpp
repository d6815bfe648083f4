#include <string>

#include "mainwnd/TagMainDlg.h"

void CTagMainDlg::OnDblClkFileList(NMHDR* pNMHDR, LRESULT* pResult) {
    ActivateRow(static_cast<NMITEMACTIVATE*>(pNMHDR)->iItem);
    *pResult = 0;
}

// Enter names no row of its own; it acts on the focused one.
void CTagMainDlg::OnReturnFileList(NMHDR*, LRESULT* pResult) {
    ActivateRow(m_fileList.GetNextItem(-1, LVNI_FOCUSED));
    *pResult = 0;
}

// A folder row is entered; ".." and the names beginning with ".." go up, any
// other dot-named folder leads to the drive's root. File rows do nothing.
void CTagMainDlg::ActivateRow(int row) {
    if (row < 0 || row >= m_fileList.GetItemCount() || m_fileList.GetItemData(row) != 0) return;
    const std::string text = m_fileList.GetItemText(row, 0);
    if (text.starts_with(".."))
        GoToParentFolder();
    else if (text.starts_with('.'))
        GoToDriveRoot();
    else
        m_strPath += text + '\\';
    RefreshFileList();
}

// At a drive root, whose only backslash follows the colon, nothing changes.
void CTagMainDlg::GoToParentFolder() {
    const std::size_t last = m_strPath.rfind('\\');
    if (last == std::string::npos || last <= 2) return;
    m_strPath.erase(last);
    m_strPath.erase(m_strPath.rfind('\\') + 1);
}

void CTagMainDlg::GoToDriveRoot() {
    m_strPath.erase(m_strPath.find('\\') + 1);
}

void CTagMainDlg::OnSelChangeDrive() {
    std::string drive;
    m_driveCombo.GetLBText(m_driveCombo.GetCurSel(), drive);
    m_strPath = drive + '\\';
    RefreshFileList();
}
