#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "mainwnd/TagMainDlg.h"
#include "platform/CommandIds.h"
#include "platform/fs/FolderReuseScope.h"
#include "platform/ui/CWaitCursor.h"
#include "tag/TagRecord.h"

namespace {

// Where the files to write are listed now. A failed write's message box lets
// the user sort the list or list another folder; a file that its row no longer
// shows is then looked up by its path, in an index of the rows made once after
// each box, so that the files left cost one pass over the list, not one each.
class FillRows {
  public:
    explicit FillRows(const CListCtrl& list) : m_list(list) {}

    // The row that shows the file, -1 for none.
    int Find(const FileNameFill& file) {
        if (Shows(file.row, file)) return file.row;
        if (!m_byPath) Index();
        const auto [first, last] = m_byPath->equal_range(file.path);
        for (auto found = first; found != last; ++found)
            if (Shows(found->second, file)) return found->second;
        return -1;
    }
    // After a message box: the rows may have changed.
    void Forget() { m_byPath.reset(); }

  private:
    const TagRecord* RecordOf(int row) const {
        return reinterpret_cast<const TagRecord*>(m_list.GetItemData(row));
    }
    bool Shows(int row, const FileNameFill& file) const {
        const TagRecord* record = RecordOf(row);
        return record != nullptr && file.IsFileOf(*record);
    }
    void Index() {
        m_byPath.emplace();
        for (int row = 0; row < m_list.GetItemCount(); ++row)
            if (const TagRecord* record = RecordOf(row)) m_byPath->emplace(record->path, row);
    }

    const CListCtrl& m_list;
    // Two rows have one path when two names differ only in case.
    std::optional<std::unordered_multimap<std::string, int>> m_byPath;
};

}  // namespace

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
    FillRows rows(m_fileList);
    for (const FileNameFill& file : fills) {
        const int row = rows.Find(file);
        if (row < 0) continue;
        TagRecord edited = *reinterpret_cast<const TagRecord*>(m_fileList.GetItemData(row));
        file.fill.ApplyTo(edited);
        if (!WriteRowTag(row, edited, filled)) rows.Forget();  // it showed a message box
    }
    AddUndo(std::move(filled));
    MergeSelection();
}
