#pragma once

#include <memory>
#include <string>

#include "platform/ui/CCmdTarget.h"
#include "platform/ui/WinTypes.h"

class CMenu;
struct Message;

// A window: a dialog or one of its controls. The object is a handle on the widget
// that the framework built; when the window is destroyed the handle goes empty and
// every query answers as for no window (empty text, zero counts).
class CWnd : public CCmdTarget {
  public:
    CWnd();
    ~CWnd() override;

    bool IsWindow() const;  // true while a widget is attached
    int GetDlgCtrlID() const;
    CWnd* GetParent() const;

    // Text in the program's code page, converted at the widget's edge.
    void SetWindowText(const char* text);
    void SetWindowText(const std::string& text);
    // Copies at most n - 1 bytes and a terminating zero; returns the bytes copied.
    int GetWindowText(char* buffer, int n) const;
    std::string GetWindowText() const;
    int GetWindowTextLength() const;

    bool EnableWindow(bool enable = true);  // returns true when it was disabled
    bool IsWindowEnabled() const;
    bool ShowWindow(int command);  // SW_*; returns true when it was visible
    bool IsWindowVisible() const;
    bool IsIconic() const;
    void SetFocus();

    HICON SetIcon(HICON icon, bool big);  // returns the previous icon of that size
    // The window's system menu; nullptr for a window without one. `revert` is
    // accepted for the familiar call and ignored.
    CMenu* GetSystemMenu(bool revert);
    // The window's menu bar; nullptr for a window without one.
    CMenu* GetMenu() const;

    void GetClientRect(CRect* rect) const;
    void Invalidate(bool erase = true);
    void UpdateWindow();

    // Routes a message through the window's message map, then its default
    // handling. WM_COMMAND takes MAKEWPARAM(id, code).
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

  protected:
    // The default handling of what the message map leaves unhandled.
    virtual void DefaultHandling(Message& message);

  private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;

    friend struct WindowAccess;
};
