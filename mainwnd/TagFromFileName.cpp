#include <utility>
#include <vector>

#include "mainwnd/TagMainDlg.h"
#include "platform/CommandIds.h"
#include "platform/fs/FolderReuseScope.h"
#include "platform/ui/CWaitCursor.h"
#include "tag/TagRecord.h"

// The dialog reads the selection and the names; the main window writes, as
// "Save tag" writes.
void CTagMainDlg::OnTagFromFileName() {
    m_fillDlg.m_pFileList = &m_fileList;
    if (m_fillDlg.DoModal() == IDOK) WriteFills(m_fillDlg.TakeFills());
}

// Only the fields that each name gives change; the rest of each tag stays as
// the file has it. The editor then shows what the selection has in common now.
void CTagMainDlg::WriteFills(const std::vector<FileNameFill>& fills) {
    if (fills.empty()) return;
    CWaitCursor wait;
    const platform::FolderReuseScope reuse;
    UndoChange filled(UndoKind::TagFromFileName);
    for (const FileNameFill& file : fills) {
        const auto* record = reinterpret_cast<const TagRecord*>(m_fileList.GetItemData(file.row));
        if (record == nullptr || !file.IsFileOf(*record)) continue;
        TagRecord edited = *record;
        file.fill.ApplyTo(edited);
        WriteRowTag(file.row, edited, filled);
    }
    AddUndo(std::move(filled));
    MergeSelection();
}
