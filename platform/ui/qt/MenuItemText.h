#pragma once

#include <string>

class QAction;

// An item of a window's menu bar has its text as the framework writes it, such as
// "Undo\tCtrl+Z": the words, and after a tab the keys that choose the item from
// anywhere in the window, shown beside the words.
void SetMenuItemText(QAction& action, const std::string& text);
std::string MenuItemText(const QAction& action);
