#pragma once

#include <string>
#include <vector>

#include "platform/fs/TransferResult.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CListBox.h"
#include "rename/RenamePlanEntry.h"

class CListCtrl;
class FailureReport;
class UndoHistory;
struct UndoChange;

// Previews new names for the selected files of the main list, built from a format
// of tag fields, and moves (rename mode) or copies them into a destination folder.
class CRenameByTagsDlg : public CDialog {
  public:
    explicit CRenameByTagsDlg(CWnd* parent = nullptr);
    ~CRenameByTagsDlg() override;

    // The plan lives while the dialog runs, however it ends.
    int DoModal() override;

    CListCtrl* m_pFileList = nullptr;       // the main window's file list, set before each opening
    UndoHistory* m_pUndoHistory = nullptr;  // receives what OK moved or copied, when set
    bool m_bRename = false;                 // true: move; false: copy
    char m_szDestDir[256] = {};             // destination folder, ending in a backslash

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;
    const MessageMapBase* GetMessageMap() const override;

  private:
    void BuildRenamePlan();
    void OnChangeFormat();
    void OnBrowse();

    bool ReservePlan();
    void FillPlan(const char* format);
    void ShowPlan();
    void TransferUnselected(FailureReport& report, UndoChange& done);
    TransferResult Transfer(const RenamePlanEntry& entry, const std::string& target,
                            UndoChange& done) const;

    CButton m_okButton;
    CListBox m_planList;
    std::vector<RenamePlanEntry> m_plan;  // the plan built last
    bool m_bPlanning = false;             // from OnInitDialog until the dialog ends
};
