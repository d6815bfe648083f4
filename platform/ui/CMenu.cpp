/*
 * Puts two kinds of menu behind one interface. A menu of its own keeps its entries in
 * m_impl->items; one made by MenuAccess::OfBar has m_impl->bar set instead, and reads and changes
 * the actions of that Qt menu bar directly. The methods therefore branch on bar, and the two kinds
 * look items up differently: FindItem takes a position or a command, BarItem a command only.
 */
#include "platform/ui/CMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/ui/qt/MenuImpl.h"
#include "platform/ui/qt/MenuItemText.h"
#include "platform/ui/qt/Text.h"

// Looks one level deep, in the menus directly on the bar, and the first item with the command
// wins. Separators are skipped because an action without data reads as 0 and would match command
// 0. Each title must have a menu, as it is used without a test.
QAction* CMenu::Impl::BarItem(UINT command) const {
    if (!bar) return nullptr;
    for (const QAction* title : bar->actions()) {
        for (QAction* item : title->menu()->actions()) {
            if (!item->isSeparator() && item->data().toUInt() == command) return item;
        }
    }
    return nullptr;
}

std::unique_ptr<CMenu> MenuAccess::OfBar(QMenuBar& bar) {
    auto menu = std::make_unique<CMenu>();
    menu->m_impl->bar = &bar;
    return menu;
}

namespace {

// The item of a menu of its own by position or command; nullptr when none.
MenuItemData* FindItem(std::vector<MenuItemData>& items, UINT item, UINT flags) {
    // Positions count separators, while the search by command below passes over them. The result
    // points into the vector, so it must not be kept across an AppendMenu.
    if (flags & MF_BYPOSITION) return item < items.size() ? &items[item] : nullptr;
    for (MenuItemData& entry : items) {
        if (!entry.separator && entry.command == item) return &entry;
    }
    return nullptr;
}

}  // namespace

CMenu::CMenu() : m_impl(std::make_unique<Impl>()) {}
CMenu::~CMenu() = default;

bool CMenu::AppendMenu(UINT flags, UINT command, const char* text) {
    if (m_impl->bar) return false;
    if (flags & MF_SEPARATOR) {
        // The command and text passed in are ignored; the stored 0 is what GetMenuItemID returns
        // for a separator.
        m_impl->items.push_back({true, 0, {}});
        return true;
    }
    if (text == nullptr) return false;
    m_impl->items.push_back({false, command, text});
    return true;
}

// A menu bar's items are found by command only, in whichever of its menus.
bool CMenu::ModifyMenu(UINT item, UINT flags, UINT newCommand, const char* text) {
    if (text == nullptr || (flags & MF_SEPARATOR)) return false;
    if (m_impl->bar) {
        QAction* action = (flags & MF_BYPOSITION) ? nullptr : m_impl->BarItem(item);
        if (action == nullptr) return false;
        SetMenuItemText(*action, text);
        // BarItem looks for the command in the action's data, so from here on the item answers to
        // newCommand.
        action->setData(newCommand);
        return true;
    }
    MenuItemData* entry = FindItem(m_impl->items, item, flags);
    // A lookup by position can land on a separator, which must not turn into a command item.
    if (entry == nullptr || entry->separator) return false;
    *entry = {false, newCommand, text};
    return true;
}

int CMenu::GetMenuItemCount() const {
    if (m_impl->bar) return static_cast<int>(m_impl->bar->actions().size());
    return static_cast<int>(m_impl->items.size());
}

// A menu bar holds menus, which have no command of their own.
UINT CMenu::GetMenuItemID(int position) const {
    // The range is tested while position is still signed, so the cast below cannot turn a negative
    // one into a huge index.
    if (position < 0 || position >= GetMenuItemCount() || m_impl->bar) return static_cast<UINT>(-1);
    return m_impl->items[static_cast<std::size_t>(position)].command;
}

std::string CMenu::GetMenuString(UINT item, UINT flags) const {
    if (m_impl->bar) {
        const QAction* action = (flags & MF_BYPOSITION) ? nullptr : m_impl->BarItem(item);
        return action != nullptr ? MenuItemText(*action) : std::string();
    }
    const MenuItemData* entry = FindItem(m_impl->items, item, flags);
    return entry != nullptr ? entry->text : std::string();
}

int CMenu::GetMenuString(UINT item, char* buffer, int n, UINT flags) const {
    return platform::ui::CopyBounded(GetMenuString(item, flags), buffer, n);
}
