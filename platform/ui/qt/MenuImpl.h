#pragma once

#include <string>
#include <vector>

#include "platform/ui/CMenu.h"

struct MenuItemData {
    bool separator;
    UINT command;
    std::string text;
};

struct CMenu::Impl {
    std::vector<MenuItemData> items;
};

struct MenuAccess {
    static const std::vector<MenuItemData>& Items(const CMenu& menu) { return menu.m_impl->items; }
};
