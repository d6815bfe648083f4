#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "mainwnd/TagMainDlg.h"
#include "platform/ResourceString.h"
#include "platform/fs/FolderReuseScope.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CWaitCursor.h"
#include "rename/FailureReport.h"
#include "rename/FormattedString.h"
#include "rename/ProgressWindow.h"
#include "rename/TransferReason.h"
#include "res/ResourceIds.h"
#include "tag/TagRecord.h"
#include "tag/Trailer.h"

namespace {

int KindName(UndoKind kind) {
    switch (kind) {
        case UndoKind::SaveTag:
            return IDS_UNDO_SAVE_TAG;
        case UndoKind::RemoveTag:
            return IDS_UNDO_REMOVE_TAG;
        case UndoKind::Cut:
            return IDS_UNDO_CUT;
        case UndoKind::TagFromFileName:
            return IDS_UNDO_TAG_FROM_FILE_NAME;
        case UndoKind::Rename:
            return IDS_UNDO_RENAME;
        case UndoKind::Copy:
            return IDS_UNDO_COPY;
    }
    return IDS_UNDO_SAVE_TAG;
}

// "Undo save tag (12 files)", or that there is nothing to undo.
std::string UndoItemText(const UndoHistory& history) {
    if (history.Empty()) return LoadString(IDS_UNDO_NOTHING);
    const UndoChange& last = history.Last();
    const int files = static_cast<int>(last.FileCount());
    const std::string count =
        files == 1 ? LoadString(IDS_UNDO_ONE_FILE) : FormattedString(IDS_UNDO_FILES, files);
    return FormattedString(IDS_UNDO_ITEM, LoadString(KindName(last.kind)).c_str(), count.c_str());
}

// A file that is no longer as the change left it is told so in the words of an undo.
std::string UndoReason(TransferError error) {
    return error == TransferError::Changed ? LoadString(IDS_UNDO_REASON_CHANGED)
                                           : TransferReason(error);
}

// The record takes the tag put back, as a listing would read it now.
void LoadRestored(TagRecord& record, const TrailerChange& change) {
    if (change.trailerBefore)
        ParseTrailer(change.before, record);
    else
        MakeUntagged(record);
}

}  // namespace

// What cannot be undone is told, and the change is gone from the history all the same:
// a second try would find the same files as they are.
void CTagMainDlg::OnUndo() {
    if (m_undoHistory.Empty()) return;  // the item says so
    const UndoChange change = m_undoHistory.TakeLast();
    ShowUndoItem();
    FailureReport report(IDS_NOT_UNDONE, UndoReason);
    const std::vector<const TagUndo*> restored = UndoFiles(change, report);
    if (change.tags.empty())
        RefreshFileList();
    else
        ShowRestoredTags(restored);
    report.Show(this);
}

void CTagMainDlg::AddUndo(UndoChange change) {
    m_undoHistory.Add(std::move(change));
    ShowUndoItem();
}

// The item keeps its keys, after the tab of its text.
void CTagMainDlg::ShowUndoItem() {
    CMenu* menu = GetMenu();
    if (menu == nullptr) return;
    const std::string item = menu->GetMenuString(ID_FILE_UNDO, MF_BYCOMMAND);
    const std::size_t tab = item.find('\t');
    const std::string text =
        UndoItemText(m_undoHistory) + (tab == std::string::npos ? "" : item.substr(tab));
    menu->ModifyMenu(ID_FILE_UNDO, MF_BYCOMMAND | MF_STRING, ID_FILE_UNDO, text.c_str());
}

// The files in the reverse order of the change: a rename may have given one file
// the name that another had before it.
std::vector<const TagUndo*> CTagMainDlg::UndoFiles(const UndoChange& change,
                                                   FailureReport& report) {
    CWaitCursor wait;
    const platform::FolderReuseScope reuse;
    CProgressWindow progress(this);
    progress.SetLabels(LoadString(IDS_UNDO_PROGRESS).c_str(),
                       change.moves.empty() ? "" : LoadString(IDS_UNDO_PROGRESS_TO).c_str());
    std::vector<const TagUndo*> restored;
    for (auto tag = change.tags.rbegin(); tag != change.tags.rend(); ++tag) {
        progress.Show(tag->path.c_str(), "");
        const TransferResult result = tag->Undo();
        report.Add(tag->path.c_str(), result);
        if (result) restored.push_back(&*tag);
    }
    std::vector<std::pair<FileIdentity, FileIdentity>> renumbered;
    for (auto move = change.moves.rbegin(); move != change.moves.rend(); ++move) {
        progress.Show(move->newPath.c_str(), move->oldPath.c_str());
        FileIdentity moved;
        const TransferResult result = move->Undo(moved);
        report.Add(move->newPath.c_str(), result);
        if (result && move->before.Known() && moved != move->before)
            renumbered.emplace_back(move->before, moved);
    }
    for (auto copy = change.copies.rbegin(); copy != change.copies.rend(); ++copy) {
        progress.Show(copy->path.c_str(), "");
        report.Add(copy->path.c_str(), copy->Undo());
    }
    m_undoHistory.Renumber(renumbered);
    return restored;
}

// Rows of other folders are not there; rows listed since are the same file's
// while they read the same identity.
void CTagMainDlg::ShowRestoredTags(const std::vector<const TagUndo*>& restored) {
    std::unordered_map<std::string_view, const TagUndo*> byPath;
    for (const TagUndo* tag : restored) byPath.emplace(tag->path, tag);
    for (int row = 0; row < m_fileList.GetItemCount(); ++row) {
        auto* record = reinterpret_cast<TagRecord*>(m_fileList.GetItemData(row));
        if (record == nullptr) continue;
        const auto found = byPath.find(record->path);
        if (found == byPath.end() || found->second->change.identity != record->identity) continue;
        LoadRestored(*record, found->second->change);
        UpdateRow(row, record);
    }
    MergeSelection();
}
