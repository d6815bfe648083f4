#pragma once

#include <memory>
#include <string>

#include "platform/ui/WinTypes.h"

// A menu of command items and separators, such as a window's system menu. Items
// are reached by position (MF_BYPOSITION) or by command (MF_BYCOMMAND).
class CMenu {
  public:
    CMenu();
    ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    // MF_STRING with a command and text, or MF_SEPARATOR.
    bool AppendMenu(UINT flags, UINT command = 0, const char* text = nullptr);
    int GetMenuItemCount() const;
    UINT GetMenuItemID(int position) const;  // 0 for a separator, -1 out of range
    // At most n - 1 bytes and a zero; returns the bytes copied (0 when none).
    int GetMenuString(UINT item, char* buffer, int n, UINT flags) const;
    std::string GetMenuString(UINT item, UINT flags) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;

    friend struct MenuAccess;
};
