#pragma once

class CDialog;
class CWnd;

// Passed to DoDataExchange; the dialog binds its control members through it.
class CDataExchange {
  public:
    CDataExchange(CDialog* dialog, bool saveAndValidate)
        : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}

    CDialog* m_pDlgWnd;
    bool m_bSaveAndValidate;
};

// Attaches `control` to the dialog's control `id`, built from the template. After
// it, GetDlgItem(id) gives `control` itself.
void DDX_Control(CDataExchange* pDX, int id, CWnd& control);
