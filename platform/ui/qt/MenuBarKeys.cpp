#include "platform/ui/qt/MenuBarKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace {

bool IsItem(const QAction* action) {
    return !action->isSeparator() && action->isEnabled() && action->isVisible();
}

void ActivateFirstItem(QMenu& menu) {
    for (QAction* action : menu.actions()) {
        if (!IsItem(action)) continue;
        menu.setActiveAction(action);
        return;
    }
}

// Alt itself may be among the modifiers that a press or release of Alt reports.
bool OnlyAlt(const QKeyEvent& key) {
    return key.key() == Qt::Key_Alt &&
           (key.modifiers() & ~(Qt::AltModifier | Qt::KeypadModifier)) == Qt::NoModifier;
}

}  // namespace

MenuBarKeys::MenuBarKeys(QMenuBar& bar) : QObject(&bar), m_bar(&bar) {
    // A key goes to the focused control or to the open menu, never to the window
    // itself, so the application's events are watched and other windows' let through.
    qApp->installEventFilter(this);
}

bool MenuBarKeys::IsForBar(const QObject* watched) const {
    if (!m_bar || !watched->isWidgetType()) return false;
    const auto* widget = static_cast<const QWidget*>(watched);
    return widget->window() == m_bar->window() || widget->parentWidget() == m_bar;
}

QMenu* MenuBarKeys::OpenMenu() const {
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return popup != nullptr && popup->parentWidget() == m_bar ? popup : nullptr;
}

void MenuBarKeys::Toggle() {
    const QList<QAction*> menus = m_bar->actions();
    if (OpenMenu() != nullptr || menus.isEmpty()) {
        m_bar->setActiveAction(nullptr);
        return;
    }
    m_bar->setActiveAction(menus.first());
    if (QMenu* menu = OpenMenu()) ActivateFirstItem(*menu);
}

// Alt alone is taken whole, before the bar's and the menus' own Alt handling could
// half-open the bar (a title lit, no menu) or close a menu on the press.
bool MenuBarKeys::KeyDown(const QObject* watched, const QKeyEvent& key) {
    m_altAlone = IsForBar(watched) && OnlyAlt(key);
    if (m_altAlone) return true;
    if (key.type() != QEvent::KeyPress || !IsForBar(watched)) return false;
    if (key.key() == Qt::Key_F10 && key.modifiers() == Qt::NoModifier) {
        Toggle();
        return true;
    }
    // Esc leaves the menus at once, and never reaches the window as its cancel key.
    if (key.key() == Qt::Key_Escape && OpenMenu() != nullptr) {
        m_bar->setActiveAction(nullptr);
        return true;
    }
    return false;
}

bool MenuBarKeys::KeyUp(const QObject* watched, const QKeyEvent& key) {
    if (!OnlyAlt(key) || !IsForBar(watched)) return false;
    if (m_altAlone) Toggle();
    m_altAlone = false;
    return true;
}

bool MenuBarKeys::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ShortcutOverride:  // comes before the press, and before any shortcut
        case QEvent::KeyPress:
            return KeyDown(watched, static_cast<const QKeyEvent&>(*event));
        case QEvent::KeyRelease:
            return KeyUp(watched, static_cast<const QKeyEvent&>(*event));
        case QEvent::MouseButtonPress:
        case QEvent::WindowDeactivate:
            m_altAlone = false;
            return false;
        default:
            return false;
    }
}
