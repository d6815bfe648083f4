/*
 * Runs a dialog's window by hand: the menu bar and client area are placed by SetClientSize, and
 * keys, closing, painting and system menu choices are sent on as messages for the dialog to act
 * on. The router is held by a QPointer, which turns null when the router is destroyed, so the
 * handlers test it before they send. SetMenuBar has to come before SetClientSize, which measures
 * the bar.
 */
#include "platform/ui/qt/DialogWidget.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>

#include "platform/CommandIds.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/qt/BusyPainting.h"
#include "platform/ui/qt/DialogRouter.h"
#include "platform/ui/qt/MenuBarKeys.h"
#include "platform/ui/qt/MenuImpl.h"
#include "platform/ui/qt/Text.h"

namespace {

constexpr const char* kControlIdProperty = "sonvellaControlId";

}  // namespace

// A widget that was never numbered also gives 0, as its missing property reads as an invalid
// variant.
int ControlIdOf(const QWidget* widget) {
    return widget != nullptr ? widget->property(kControlIdProperty).toInt() : 0;
}

void SetControlId(QWidget* widget, int id) {
    widget->setProperty(kControlIdProperty, id);
}

DialogWidget::DialogWidget(DialogRouter* router, QWidget* parent, Qt::WindowFlags flags)
    : QFrame(parent, flags), m_router(router), m_client(new QWidget(this)) {
    setAutoFillBackground(true);  // a child window covers what lies under it
    auto* systemMenuKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
    // The key works whichever widget of the window has the focus.
    systemMenuKey->setContext(Qt::WindowShortcut);
    connect(systemMenuKey, &QShortcut::activated, this, [this] { OpenSystemMenu(); });
}

void DialogWidget::SetMenuBar(QMenuBar* menuBar) {
    m_menuBar = menuBar;
    new MenuBarKeys(*menuBar);
}

// The size is that of the client area alone. With a frame of 1 and a bar of 22, 300 by 200 puts
// the client at (1, 23) and fixes the window at 302 by 224.
void DialogWidget::SetClientSize(QSize size) {
    const int frame = frameWidth();
    const int top = m_menuBar != nullptr ? m_menuBar->sizeHint().height() : 0;
    if (m_menuBar != nullptr) m_menuBar->setGeometry(frame, frame, size.width(), top);
    m_client->setGeometry(frame, frame + top, size.width(), size.height());
    setFixedSize(size.width() + 2 * frame, size.height() + top + 2 * frame);
}

QMenu* DialogWidget::OpenSystemMenu() {
    if (!m_router) return nullptr;
    CMenu* systemMenu =
        m_router->Dialog() != nullptr ? m_router->Dialog()->GetSystemMenu(false) : nullptr;
    if (systemMenu == nullptr) return nullptr;
    auto* popup = new QMenu(this);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    for (const MenuItemData& item : MenuAccess::Items(*systemMenu)) {
        if (item.separator) {
            popup->addSeparator();
            continue;
        }
        QAction* action = popup->addAction(platform::ui::ToQt(item.text));
        action->setData(item.command);
        // A guarded copy, since the router may be gone by the time the item is chosen.
        const QPointer<DialogRouter> router = m_router;
        // From the event loop: the command may open a modal dialog, and the menu
        // that deletes itself on closing must be out of its own event handler by
        // then; and not before a handler that waits for the work pool is done.
        connect(action, &QAction::triggered, this, [router, command = item.command] {
            if (!router) return;
            platform::ui::RunWhenIdle(router, [router, command] {
                Message message{WM_SYSCOMMAND};
                message.wParam = command;
                router->Send(message);
            });
        });
    }
    popup->popup(mapToGlobal(QPoint(0, 0)));
    return popup;
}

// A disabled button gives 0 instead of falling through to the next choice, so Enter then sends no
// command; IDOK is left for a window with neither a focused nor a default push button.
int DialogWidget::EnterCommand() const {
    // The focused push button, else the default button, else IDOK.
    if (const auto* focused = qobject_cast<const QPushButton*>(focusWidget()))
        return focused->isEnabled() ? ControlIdOf(focused) : 0;
    for (const QPushButton* button : m_client->findChildren<QPushButton*>()) {
        if (button->isDefault()) return button->isEnabled() ? ControlIdOf(button) : 0;
    }
    return IDOK;
}

void DialogWidget::keyPressEvent(QKeyEvent* event) {
    int command = 0;
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            command = EnterCommand();
            break;
        case Qt::Key_Escape:
            command = IDCANCEL;
            break;
        case Qt::Key_F1:
            command = ID_HELP;
            break;
        default:
            QFrame::keyPressEvent(event);
            return;
    }
    // Accepted even when no command results, so that the key does not travel on to a parent
    // widget.
    event->accept();
    if (command != 0 && m_router) m_router->Command(command, BN_CLICKED);
}

void DialogWidget::closeEvent(QCloseEvent* event) {
    // The window stays until the dialog ends itself.
    event->ignore();
    if (!m_router) return;
    Message message{WM_SYSCOMMAND};
    message.wParam = SC_CLOSE;
    m_router->Send(message);
}

void DialogWidget::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (!m_router) return;
    // Qt lets a widget be painted only during its paint event; Painting() tells others that the
    // dialog's WM_PAINT handler is running within one. The frame is drawn before, so the dialog
    // paints over it.
    m_painting = true;
    Message message{WM_PAINT};
    m_router->Send(message);
    m_painting = false;
}
