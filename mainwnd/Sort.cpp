#include <cstring>
#include <utility>

#include "mainwnd/TagFields.h"
#include "mainwnd/TagMainDlg.h"
#include "tag/Genre.h"
#include "tag/TagRecord.h"

namespace {

constexpr int kNameColumn = 0;
constexpr int kColumnCount = tagfields::kGenreColumn + 1;

// Name is the full path, Genre the genre's name (not its number), the other
// columns the record's texts, Year included.
const char* SortKey(TagRecord& record, int column) {
    if (column == kNameColumn) return record.path;
    if (column == tagfields::kGenreColumn) return GenreName(record.genre);
    return tagfields::TextOf(record, column - tagfields::ColumnOf(0)).data();
}

// strcmp compares the bytes as unsigned values up to and including the
// terminator: no case folding, no locale.
int CompareKeys(const char* left, const char* right) {
    const int order = std::strcmp(left, right);
    return (order > 0) - (order < 0);
}

// The sort parameter is (column + 1) times the direction; -1 for no column.
// Written so that no value of the parameter overflows.
int ColumnOf(LPARAM lParamSort) {
    const LPARAM column = lParamSort < 0 ? -(lParamSort + 1) : lParamSort - 1;
    return column >= 0 && column < kColumnCount ? static_cast<int>(column) : -1;
}

}  // namespace

void CTagMainDlg::OnColumnClickFileList(NMHDR* pNMHDR, LRESULT* pResult) {
    const int column = static_cast<NMLISTVIEW*>(pNMHDR)->iSubItem;
    m_fileList.SortItems(&CompareByColumn, static_cast<LPARAM>(column + 1) * m_nSortDir);
    m_nSortDir = -m_nSortDir;
    *pResult = 0;
}

// Folder rows stand above file rows in both directions; a negative parameter
// compares the second row's key with the first's.
int CTagMainDlg::CompareByColumn(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort) {
    auto* first = reinterpret_cast<TagRecord*>(lParam1);
    auto* second = reinterpret_cast<TagRecord*>(lParam2);
    if (first == nullptr || second == nullptr) return FoldersFirst(lParam1, lParam2, 0);
    const int column = ColumnOf(lParamSort);
    if (column < 0) return 0;
    if (lParamSort < 0) std::swap(first, second);
    return CompareKeys(SortKey(*first, column), SortKey(*second, column));
}
