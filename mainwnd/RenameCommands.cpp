#include <cstring>
#include <string>

#include "mainwnd/TagMainDlg.h"
#include "platform/MessageBox.h"
#include "platform/ResourceString.h"
#include "res/ResourceIds.h"

namespace {

// Opens the rename/copy dialog on the current folder; false when it cannot open
// because the folder's path does not fit the destination.
bool RunRenameDialog(CRenameByTagsDlg& dialog, bool rename, const std::string& folder,
                     CListCtrl& fileList, UndoHistory& history, const CWnd* owner) {
    if (folder.size() >= sizeof dialog.m_szDestDir) {
        const std::string text = LoadString(IDS_FOLDER_TOO_LONG) + folder;
        MessageBox(owner, text.c_str());
        return false;
    }
    dialog.m_bRename = rename;
    std::memcpy(dialog.m_szDestDir, folder.c_str(), folder.size() + 1);
    dialog.m_pFileList = &fileList;
    dialog.m_pUndoHistory = &history;
    dialog.DoModal();
    return true;
}

}  // namespace

void CTagMainDlg::OnCopyByTagFields() {
    if (!RunRenameDialog(m_renameDlg, false, m_strPath, m_fileList, m_undoHistory, this)) return;
    ShowUndoItem();
    RefreshFileList();
}

void CTagMainDlg::OnRenameByTag() {
    if (!RunRenameDialog(m_renameDlg, true, m_strPath, m_fileList, m_undoHistory, this)) return;
    ShowUndoItem();
    RefreshFileList();
}
