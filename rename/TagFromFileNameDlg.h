#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fs/FileIdentity.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CListCtrl.h"
#include "rename/TagFill.h"

// One file that "Tag from file name" writes: the row of the main file list that
// showed it, the file that the row's record was read from, and the fields its
// name gives.
struct FileNameFill {
    int row;
    std::string path;
    FileIdentity identity;
    TagFill fill;

    // Whether a row's record is still this file's: a message box in between lets
    // the user list the folder again or sort it.
    bool IsFileOf(const TagRecord& record) const;
};

// Previews the tag fields that the names of the selected files of the main list
// give, read by a format of the rename's placeholders, and hands the files to
// write over when it ends with OK.
class CTagFromFileNameDlg : public CDialog {
  public:
    explicit CTagFromFileNameDlg(CWnd* parent = nullptr);
    ~CTagFromFileNameDlg() override;

    // The preview lives while the dialog runs, however it ends.
    int DoModal() override;
    // After OK: the files left unselected whose names give a field, in row order.
    std::vector<FileNameFill> TakeFills();

    CListCtrl* m_pFileList = nullptr;  // the main window's file list, set before each opening

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;
    const MessageMapBase* GetMessageMap() const override;

  private:
    struct Entry;
    bool ReadSelection();
    void AddColumns();
    void AddRows();
    void OnChangeFormat();
    void OnItemChangedPreview(NMHDR* pNMHDR, LRESULT* pResult);
    void MatchNames();
    void ShowColumns(std::string_view format);
    void ShowEntry(int index, bool formatEmpty);
    void ShowWriteCount();
    bool WillWrite(int index) const;

    CButton m_okButton;
    CListCtrl m_previewList;
    std::vector<Entry> m_entries;       // one per selected file, in row order
    std::vector<FileNameFill> m_fills;  // what OK handed over
    bool m_bPreviewing = false;         // from OnInitDialog until the dialog ends
};
