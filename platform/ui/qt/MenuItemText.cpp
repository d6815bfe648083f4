/*
 * Splits an item's text at its first tab into the action's text and shortcut, and joins the two
 * again when read.
 */
#include "platform/ui/qt/MenuItemText.h"

#include <QAction>
#include <QKeySequence>

#include "platform/ui/qt/Text.h"

using platform::ui::FromQt;
using platform::ui::ToQt;

void SetMenuItemText(QAction& action, const std::string& text) {
    const std::size_t tab = text.find('\t');
    // Without a tab, substr(0, npos) takes the whole text, and the empty key string clears any
    // earlier shortcut.
    action.setText(ToQt(text.substr(0, tab)));
    const QString keys = tab == std::string::npos ? QString() : ToQt(text.substr(tab + 1));
    action.setShortcut(QKeySequence::fromString(keys, QKeySequence::PortableText));
}

std::string MenuItemText(const QAction& action) {
    const std::string words = FromQt(action.text());
    if (action.shortcut().isEmpty()) return words;
    return words + '\t' + FromQt(action.shortcut().toString(QKeySequence::PortableText));
}
