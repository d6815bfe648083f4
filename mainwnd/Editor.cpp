#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "mainwnd/TagFields.h"
#include "mainwnd/TagMainDlg.h"
#include "platform/MessageBox.h"
#include "platform/ResourceString.h"
#include "platform/fs/FolderReuseScope.h"
#include "platform/ui/CWaitCursor.h"
#include "res/ResourceIds.h"
#include "tag/Genre.h"
#include "tag/TagRecord.h"
#include "tag/TrailerChange.h"

namespace {

// The record of a selected file row; nullptr for folder rows and rows not selected.
TagRecord* SelectedRecord(const CListCtrl& list, int row) {
    if (!(list.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED)) return nullptr;
    return reinterpret_cast<TagRecord*>(list.GetItemData(row));
}

// What the selected tagged files have in common, gathered row by row.
struct SelectionMerge {
    std::array<std::string, tagfields::kCount> texts;
    std::array<bool, tagfields::kCount> common{};
    int tagged = 0;
    unsigned char genre = kNoGenre;
    bool genreCommon = true;

    void AddUntagged() { genreCommon = false; }

    void AddTagged(const CListCtrl& list, int row, unsigned char rowGenre) {
        for (int field = 0; field < tagfields::kCount; ++field) {
            if (tagged > 0 && !common[field]) continue;  // no later row makes it common again
            const std::string text = list.GetItemText(row, tagfields::ColumnOf(field));
            if (tagged == 0) {
                texts[field] = text;
                common[field] = true;
            } else if (text != texts[field]) {
                common[field] = false;
            }
        }
        if (tagged == 0)
            genre = rowGenre;
        else if (rowGenre != genre)
            genreCommon = false;
        ++tagged;
    }

    // Common only when every selected file is tagged with the same genre byte.
    bool GenreFound() const { return tagged > 0 && genreCommon; }
    unsigned char Genre() const { return GenreFound() ? genre : kNoGenre; }
    std::string Text(int field) const { return tagged > 0 && common[field] ? texts[field] : ""; }
};

// The editor's texts as a save found them, each cut to its field's width, and
// its genre when one is to be written.
struct EditedTexts {
    std::array<std::array<char, trailer::kTextWidth + 1>, tagfields::kCount> texts{};
    bool writeGenre = false;
    unsigned char genre = kNoGenre;

    // Empty edits keep the record's texts.
    void ApplyTo(TagRecord& record) const {
        for (int field = 0; field < tagfields::kCount; ++field) {
            const char* text = texts[field].data();
            if (text[0] != '\0')
                std::memcpy(tagfields::TextOf(record, field).data(), text, std::strlen(text) + 1);
        }
        if (writeGenre) record.genre = genre;
    }
};

// A selected file's record with the edits applied, written on the work pool.
struct RowSave {
    int row;
    TagRecord edited;
    TrailerChange change;
    bool laterLink = false;  // an earlier row reaches the same file
    bool written = false;

    void Write() { written = edited.WriteTagQuietly(&change); }
};

// The records of the selected file rows, each with the edits applied.
std::vector<RowSave> EditedSelection(const CListCtrl& list, const EditedTexts& edits) {
    std::vector<RowSave> saves;
    saves.reserve(static_cast<std::size_t>(list.GetSelectedCount()));
    for (int row = 0; row < list.GetItemCount(); ++row) {
        const TagRecord* record = SelectedRecord(list, row);
        if (record == nullptr) continue;
        RowSave& save = saves.emplace_back(RowSave{row, *record, {}});
        edits.ApplyTo(save.edited);
    }
    return saves;
}

// Two rows may name one file (hard links): the later ones are written after the
// others, so that no two writes of one file meet and one refuses the other.
void MarkLaterLinks(std::vector<RowSave>& saves) {
    std::vector<std::size_t> order(saves.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const auto key = [&saves](std::size_t i) {
        const FileIdentity& identity = saves[i].edited.identity;
        return std::tuple(identity.device, identity.inode, i);
    };
    std::sort(order.begin(), order.end(),
              [&key](std::size_t a, std::size_t b) { return key(a) < key(b); });
    for (std::size_t k = 1; k < order.size(); ++k) {
        const FileIdentity& identity = saves[order[k]].edited.identity;
        saves[order[k]].laterLink =
            identity.Known() && identity == saves[order[k - 1]].edited.identity;
    }
}

}  // namespace

// Runs for a file row that is left selected, focused or marked in any way.
void CTagMainDlg::OnItemChangedFileList(NMHDR* pNMHDR, LRESULT* pResult) {
    const auto* change = static_cast<NMLISTVIEW*>(pNMHDR);
    if (change->uNewState != 0 && change->lParam != 0) MergeSelection();
    *pResult = 0;
}

void CTagMainDlg::MergeSelection() {
    SelectionMerge merge;
    for (int row = m_fileList.GetNextItem(-1, LVNI_SELECTED); row != -1;
         row = m_fileList.GetNextItem(row, LVNI_SELECTED)) {
        const auto* record = reinterpret_cast<const TagRecord*>(m_fileList.GetItemData(row));
        if (record == nullptr) continue;  // a folder row
        if (record->hasTag)
            merge.AddTagged(m_fileList, row, record->genre);
        else
            merge.AddUntagged();
    }
    for (int field = 0; field < tagfields::kCount; ++field)
        SetDlgItemText(tagfields::kEdits[field], merge.Text(field).c_str());
    m_genreCombo.SetCurSel(FindGenreEntry(merge.Genre()));
    m_nGenre = merge.Genre();
    m_bWriteGenre = merge.GenreFound();
}

int CTagMainDlg::FindGenreEntry(int genre) const {
    for (int entry = 0; entry < m_genreCombo.GetCount(); ++entry)
        if (m_genreCombo.GetItemData(entry) == genre) return entry;
    return CB_ERR;
}

// Each file keeps its own genre unless one was found common, picked or pasted.
// The files are written on the work pool while the UI thread waits; then the
// rows and the undo history take what was written, in row order, and each file
// that failed gets its message.
void CTagMainDlg::OnSaveTag() {
    CWaitCursor wait;
    const platform::FolderReuseScope reuse;
    EditedTexts edits;
    for (int field = 0; field < tagfields::kCount; ++field)
        GetDlgItemText(tagfields::kEdits[field], edits.texts[field].data(),
                       tagfields::kWidths[field] + 1);
    edits.writeGenre = m_bWriteGenre;
    edits.genre = static_cast<unsigned char>(m_nGenre);
    std::vector<RowSave> saves = EditedSelection(m_fileList, edits);
    MarkLaterLinks(saves);
    wait.RunInParallel(saves.size(), [&saves](std::size_t i) {
        if (!saves[i].laterLink) saves[i].Write();
    });
    for (RowSave& save : saves) {
        if (save.laterLink) save.Write();
    }
    UndoChange saved(UndoKind::SaveTag);
    saved.tags.reserve(saves.size());
    for (RowSave& save : saves) {
        if (save.written) TakeWrittenTag(save.row, save.edited, save.change, saved);
    }
    AddUndo(std::move(saved));
    for (const RowSave& save : saves) {
        if (!save.written) save.edited.ReportWriteFailure();
    }
}

// The edits come in a copy: a failed write shows a message box whose loop may
// let the user list another folder, which frees the row's record. So the row's
// record is looked up only after the write; a failed one leaves it as it was,
// so that it goes on telling what the file holds.
bool CTagMainDlg::WriteRowTag(int row, TagRecord edited, UndoChange& written) {
    TrailerChange change;
    if (!edited.WriteTag(&change)) return false;
    TakeWrittenTag(row, edited, change, written);
    return true;
}

void CTagMainDlg::TakeWrittenTag(int row, TagRecord& edited, const TrailerChange& change,
                                 UndoChange& written) {
    written.tags.push_back({edited.path, change});
    TagRecord* record = reinterpret_cast<TagRecord*>(m_fileList.GetItemData(row));
    const bool sameFile = record != nullptr && record->identity == edited.identity &&
                          std::strcmp(record->path, edited.path) == 0;
    if (!sameFile) return;  // a listing made since has read the file anew
    std::swap(*record, edited);
    UpdateSavedRow(row, *record, edited);
}

// A row that had its tag already shows the record's other cells as they are.
void CTagMainDlg::UpdateSavedRow(int row, TagRecord& saved, TagRecord& before) {
    if (!before.hasTag) {
        UpdateRow(row, &saved);
        return;
    }
    for (int field = 0; field < tagfields::kCount; ++field) {
        const char* text = tagfields::TextOf(saved, field).data();
        if (std::strcmp(text, tagfields::TextOf(before, field).data()) != 0)
            m_fileList.SetItemText(row, tagfields::ColumnOf(field), text);
    }
    if (saved.genre != before.genre)
        m_fileList.SetItemText(row, tagfields::kGenreColumn, GenreName(saved.genre));
}

void CTagMainDlg::OnRemoveTag() {
    RemoveSelectedTags(UndoKind::RemoveTag);
}

void CTagMainDlg::RemoveSelectedTags(UndoKind kind) {
    const std::string prefix = LoadString(IDS_ACCESS_DENIED);
    CWaitCursor wait;
    const platform::FolderReuseScope reuse;
    UndoChange removed(kind);
    for (int row = 0; row < m_fileList.GetItemCount(); ++row) {
        TagRecord* record = SelectedRecord(m_fileList, row);
        if (record == nullptr || !record->hasTag) continue;
        TrailerChange change;
        if (record->RemoveTag(&change)) {
            removed.tags.push_back({record->path, change});
            UpdateRow(row, nullptr);
            continue;
        }
        const std::string text = prefix + ' ' + record->path;
        MessageBox(nullptr, text.c_str());
    }
    AddUndo(std::move(removed));
}

void CTagMainDlg::OnReloadTag() {
    MergeSelection();
}

void CTagMainDlg::OnSelChangeGenre() {
    const int entry = m_genreCombo.GetCurSel();
    if (entry == CB_ERR) return;
    m_nGenre = static_cast<int>(m_genreCombo.GetItemData(entry));
    m_bWriteGenre = true;
}
