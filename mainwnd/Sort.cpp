#include "mainwnd/TagFields.h"
#include "mainwnd/TagMainDlg.h"
#include "platform/ui/CWaitCursor.h"
#include "tag/Genre.h"
#include "tag/TagRecord.h"

namespace {

constexpr int kNameColumn = 0;
constexpr int kColumnCount = tagfields::kGenreColumn + 1;
constexpr unsigned kFolderRows = 0;
constexpr unsigned kFileRows = 1;

// Name is the full path, Genre the genre's name (not its number), the other
// columns the record's texts, Year included.
const char* SortKey(TagRecord& record, int column) {
    if (column == kNameColumn) return record.path;
    if (column == tagfields::kGenreColumn) return GenreName(record.genre);
    return tagfields::TextOf(record, column - tagfields::ColumnOf(0)).data();
}

}  // namespace

// Each click sorts by the column's keys, bytes compared as unsigned values (no
// case folding, no locale), ascending and descending in turn.
void CTagMainDlg::OnColumnClickFileList(NMHDR* pNMHDR, LRESULT* pResult) {
    const int column = static_cast<NMLISTVIEW*>(pNMHDR)->iSubItem;
    CWaitCursor wait;
    m_fileList.SortItemsByKey(&SortKeyOf, column, m_nSortDir < 0);
    m_nSortDir = -m_nSortDir;
    *pResult = 0;
}

// Folder rows carry no record and stand above file rows in both directions,
// in their order; for a column the list does not have, files keep theirs too.
ListSortKey CTagMainDlg::SortKeyOf(LPARAM data, LPARAM column) {
    auto* record = reinterpret_cast<TagRecord*>(data);
    if (record == nullptr) return {kFolderRows, ""};
    const bool known = column >= 0 && column < kColumnCount;
    return {kFileRows, known ? SortKey(*record, static_cast<int>(column)) : ""};
}
