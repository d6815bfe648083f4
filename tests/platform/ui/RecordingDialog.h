#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/CTreeCtrl.h"
#include "platform/ui/MessageMap.h"

// A dialog on one of the program's templates that binds every control of it that
// the tests use, and writes down each message that reaches its message map.
class RecordingDialog : public CDialog {
  public:
    explicit RecordingDialog(int templateId, CWnd* parent = nullptr)
        : CDialog(templateId, parent) {}

    struct ItemChange {
        int row;
        UINT oldState;
        UINT newState;
        LPARAM data;
    };

    std::function<void(RecordingDialog&)> onInit;  // runs inside OnInitDialog
    std::function<void()> onSaveTag;
    std::function<void()> onBrowse;
    std::vector<std::string> log;
    std::vector<ItemChange> itemChanges;

    CListCtrl m_list;
    CComboBox m_genre;
    CComboBox m_drive;
    CEdit m_title;
    CListBox m_planList;
    CTreeCtrl m_tree;

    // Lets tests run the protected operations as the program's handlers do.
    using CDialog::UpdateData;

  protected:
    const MessageMapBase* GetMessageMap() const override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

  private:
    void OnSaveTag();
    void OnBrowse();
    void OnChangeFormat();
    void OnSelChangeDrive();
    void OnSelChangeGenre();
    void OnItemChanged(NMHDR* header, LRESULT* result);
    void OnDblClk(NMHDR* header, LRESULT* result);
    void OnReturn(NMHDR* header, LRESULT* result);
    void OnColumnClick(NMHDR* header, LRESULT* result);
    void OnSelChangedTree(NMHDR* header, LRESULT* result);
    void OnSysCommand(UINT command, LPARAM param);
    void OnClose();
};
