#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CImageList.h"
#include "platform/ui/CListCtrl.h"
#include "rename/RenameByTagsDlg.h"
#include "rename/TagFromFileNameDlg.h"
#include "rename/UndoHistory.h"
#include "tag/Genre.h"

class FailureReport;
struct TagRecord;

// The main window: a folder browser on the left (drive drop-down, file list), the
// tag editor over the selection and the tag clipboard on the right. One file per
// concern: MainSetup, WindowMessages, Listing, Navigation, Editor, Clipboard, Sort,
// RenameCommands, TagFromFileName, Undo.
class CTagMainDlg : public CDialog {
  public:
    explicit CTagMainDlg(CWnd* parent = nullptr);
    ~CTagMainDlg() override;

    // The records of the current folder, for tests that check their ownership.
    const TagRecord* FirstRecord() const { return m_pFirstRecord; }

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    const MessageMapBase* GetMessageMap() const override;

  private:
    // Set-up and the window's own messages
    void FillGenreCombo();
    void FillDriveCombo();
    void FreeRecords();
    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    HICON OnQueryDragIcon();
    void OnClose();
    void OnExit();

    // Folder listing and navigation
    void RefreshFileList();
    bool ReplaceRows();
    bool ListFolder();
    void ListFolderRow(const std::string& name);
    void ListFileRow(std::string_view text, TagRecord* record);
    void AppendRecords(TagRecord* first, TagRecord* last);
    void UpdateRow(int row, TagRecord* record);
    static int FoldersFirst(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);
    void ActivateRow(int row);
    void GoToParentFolder();
    void GoToDriveRoot();
    void OnDblClkFileList(NMHDR* pNMHDR, LRESULT* pResult);
    void OnReturnFileList(NMHDR* pNMHDR, LRESULT* pResult);
    void OnSelChangeDrive();

    // Tag editor over the selection
    void OnItemChangedFileList(NMHDR* pNMHDR, LRESULT* pResult);
    void MergeSelection();
    // The first genre drop-down entry that carries the genre number, or CB_ERR.
    int FindGenreEntry(int genre) const;
    void OnSaveTag();
    // Writes edited, a copy of the row's record with some fields changed, as the
    // file's tag. On success the record takes it, the changed cells are redrawn
    // and written receives what undoing it needs; on failure WriteTag has told
    // the user, and record and row stay.
    bool WriteRowTag(int row, TagRecord edited, UndoChange& written);
    // After edited, the row's record changed, was written: written receives
    // change, and the record takes edited unless the row lists another file now.
    void TakeWrittenTag(int row, TagRecord& edited, const TrailerChange& change,
                        UndoChange& written);
    // Sets the cells of a saved row that differ from what it showed before.
    void UpdateSavedRow(int row, TagRecord& saved, TagRecord& before);
    void OnRemoveTag();
    // "Remove tag", and "Cut", which is undone under its own name.
    void RemoveSelectedTags(UndoKind kind);
    void OnReloadTag();
    void OnSelChangeGenre();

    // Tag clipboard
    void CopyToClipboard(bool cut);
    void OnCopyTag();
    void OnCutTag();
    void OnPasteTag();

    // Column sorting
    void OnColumnClickFileList(NMHDR* pNMHDR, LRESULT* pResult);
    static ListSortKey SortKeyOf(LPARAM data, LPARAM column);

    // Rename/copy by tag fields
    void OnCopyByTagFields();
    void OnRenameByTag();

    // Tags from file names
    void OnTagFromFileName();
    void WriteFills(const std::vector<FileNameFill>& fills);

    // Undo
    void OnUndo();
    void AddUndo(UndoChange change);
    // The File menu's item names what the next Undo takes back.
    void ShowUndoItem();
    // Takes back each file of the change, the last changed first, and adds each
    // one it could not to report; gives the tags it put back.
    std::vector<const TagUndo*> UndoFiles(const UndoChange& change, FailureReport& report);
    void ShowRestoredTags(const std::vector<const TagUndo*>& restored);

    CComboBox m_genreCombo;
    CButton m_pathFrame;
    CComboBox m_driveCombo;
    CListCtrl m_fileList;
    HICON m_hIcon = nullptr;
    std::string m_strPath;
    // The record list refuses a change while the window waits for the work pool.
    static constexpr const char* kRecordList = "the record list";
    TagRecord* m_pFirstRecord = nullptr;
    TagRecord* m_pLastRecord = nullptr;
    // The records, in blocks of a listing's parts; they go all at once.
    std::vector<std::unique_ptr<TagRecord[]>> m_recordBlocks;
    int m_nClipGenre = -1;
    int m_nGenre = kNoGenre;
    // Whether "Save tag" writes m_nGenre: the merge found it common to the whole
    // selection, or the user picked or pasted it. Otherwise each file keeps its own.
    bool m_bWriteGenre = false;
    bool m_bClipEmpty = true;
    int m_nSortDir = 1;
    CImageList m_imageList;
    CRenameByTagsDlg m_renameDlg;
    CTagFromFileNameDlg m_fillDlg;
    UndoHistory m_undoHistory;
};
