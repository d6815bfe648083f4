#include "platform/ui/CMenu.h"

#include "platform/ui/qt/MenuImpl.h"
#include "platform/ui/qt/Text.h"

CMenu::CMenu() : m_impl(std::make_unique<Impl>()) {}
CMenu::~CMenu() = default;

bool CMenu::AppendMenu(UINT flags, UINT command, const char* text) {
    if (flags & MF_SEPARATOR) {
        m_impl->items.push_back({true, 0, {}});
        return true;
    }
    if (text == nullptr) return false;
    m_impl->items.push_back({false, command, text});
    return true;
}

int CMenu::GetMenuItemCount() const {
    return static_cast<int>(m_impl->items.size());
}

UINT CMenu::GetMenuItemID(int position) const {
    if (position < 0 || position >= GetMenuItemCount()) return static_cast<UINT>(-1);
    return m_impl->items[static_cast<std::size_t>(position)].command;
}

std::string CMenu::GetMenuString(UINT item, UINT flags) const {
    const auto& items = m_impl->items;
    if (flags & MF_BYPOSITION) return item < items.size() ? items[item].text : std::string();
    for (const MenuItemData& entry : items) {
        if (!entry.separator && entry.command == item) return entry.text;
    }
    return {};
}

int CMenu::GetMenuString(UINT item, char* buffer, int n, UINT flags) const {
    return platform::ui::CopyBounded(GetMenuString(item, flags), buffer, n);
}
