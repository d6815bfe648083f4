#pragma once

#include <memory>
#include <string>

#include "platform/ui/CDataExchange.h"
#include "platform/ui/CWnd.h"

// A dialog built from its template (platform::FindDialog): modal with DoModal, or
// modeless with Create. Enter sends IDOK (or the focused push button's command, or
// the default button's), Esc sends IDCANCEL, the close box sends WM_CLOSE.
class CDialog : public CWnd {
  public:
    CDialog();
    explicit CDialog(int templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // Builds the window, runs OnInitDialog, shows it over its owner (disabled
    // meanwhile) and handles messages until EndDialog. An EndDialog inside
    // OnInitDialog returns at once, the window never shown. Without a parent the
    // owner is the topmost open dialog. Returns the EndDialog value; -1 when the
    // template does not exist.
    virtual int DoModal();
    // Modeless: shows at once over the parent; a child template is placed at its
    // x, y inside the parent.
    bool Create(int templateId, CWnd* parent = nullptr);
    void EndDialog(int result);
    bool DestroyWindow();

    // The bound control object when DDX_Control bound one, else a handle owned by
    // the dialog; nullptr for a number that the template does not have.
    CWnd* GetDlgItem(int id) const;
    // Copies at most n - 1 bytes and a terminating zero; returns the bytes copied.
    int GetDlgItemText(int id, char* buffer, int n) const;
    std::string GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const char* text);

  protected:
    // Binds the controls (DoDataExchange) and returns true: the focus then goes to
    // the first tab stop. Returning false leaves the focus where it was set.
    virtual bool OnInitDialog();
    virtual void OnOK();      // EndDialog(IDOK)
    virtual void OnCancel();  // EndDialog(IDCANCEL)
    virtual void DoDataExchange(CDataExchange* pDX);
    bool UpdateData(bool saveAndValidate = true);

    // Defaults that handlers of these messages call to finish with the usual
    // behaviour: WM_CLOSE sends IDCANCEL; SC_CLOSE sends WM_CLOSE, SC_MINIMIZE,
    // SC_RESTORE and SC_MOVE do what the window manager does.
    void OnClose();
    void OnSysCommand(UINT command, LPARAM param);
    void OnPaint();
    HICON OnQueryDragIcon();

    void DefaultHandling(Message& message) override;

  private:
    struct State;
    std::unique_ptr<State> m_state;

    friend struct DialogAccess;
};
