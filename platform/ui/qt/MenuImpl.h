#pragma once

#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/CMenu.h"

class QAction;
class QMenuBar;

struct MenuItemData {
    bool separator;
    UINT command;
    std::string text;
};

// A menu of its own items, such as a window's system menu; or a window's menu
// bar, whose items are those of its menus.
struct CMenu::Impl {
    std::vector<MenuItemData> items;
    QPointer<QMenuBar> bar;

    // The bar's item of the command; nullptr when there is none.
    QAction* BarItem(UINT command) const;
};

struct MenuAccess {
    static const std::vector<MenuItemData>& Items(const CMenu& menu) { return menu.m_impl->items; }
    static std::unique_ptr<CMenu> OfBar(QMenuBar& bar);
};
