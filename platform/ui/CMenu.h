#pragma once

#include <memory>
#include <string>

#include "platform/ui/WinTypes.h"

// A menu of command items and separators, such as a window's system menu, or a
// window's menu bar (CWnd::GetMenu). Items are reached by position
// (MF_BYPOSITION) or by command (MF_BYCOMMAND); a menu bar's by command, in
// whichever of its menus. A text may end in a tab and the keys that choose the
// item ("Undo\tCtrl+Z"); in a menu bar they choose it from anywhere in the window.
class CMenu {
  public:
    CMenu();
    ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    // MF_STRING with a command and text, or MF_SEPARATOR; not to a menu bar.
    bool AppendMenu(UINT flags, UINT command = 0, const char* text = nullptr);
    // The item gets a new command and text (MF_STRING); false when there is no
    // such item.
    bool ModifyMenu(UINT item, UINT flags, UINT newCommand, const char* text);
    int GetMenuItemCount() const;
    // 0 for a separator, -1 for a menu bar's menu and out of range.
    UINT GetMenuItemID(int position) const;
    // At most n - 1 bytes and a zero; returns the bytes copied (0 when none).
    int GetMenuString(UINT item, char* buffer, int n, UINT flags) const;
    std::string GetMenuString(UINT item, UINT flags) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;

    friend struct MenuAccess;
};
