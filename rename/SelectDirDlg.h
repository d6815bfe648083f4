#pragma once

#include "platform/ui/CDialog.h"
#include "platform/ui/CImageList.h"
#include "platform/ui/CTreeCtrl.h"

// The destination folder picker: a tree of every folder of every drive, read in
// full each time it opens. After OK, m_szPath holds the chosen folder ending in a
// backslash, or is empty when nothing was selected.
class CSelectDirDlg : public CDialog {
  public:
    explicit CSelectDirDlg(CWnd* parent = nullptr);
    ~CSelectDirDlg() override;

    char m_szPath[256];

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    const MessageMapBase* GetMessageMap() const override;

  private:
    void OnSelChangedTree(NMHDR* pNMHDR, LRESULT* pResult);

    CImageList m_imageList;
    CTreeCtrl m_tree;
};
