/*
 * Implements what all windows and controls share on top of the QWidget that WindowAccess::Attach
 * ties to a CWnd. Before Attach and after Detach there is no widget; changes then have no effect
 * on screen and questions about the widget get false, 0 or an empty value, which is why the
 * methods test m_impl->widget. Texts pass through TextOf and SetTextOf, which choose the call by
 * the widget's class. Messages pass from SendMessage into the routing, and DefaultHandling offers
 * commands to the application.
 */
#include "platform/ui/CWnd.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWindow>

#include "platform/ui/CMenu.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/qt/AccessibleNames.h"
#include "platform/ui/qt/BusyPainting.h"
#include "platform/ui/qt/DialogWidget.h"
#include "platform/ui/qt/IconHandle.h"
#include "platform/ui/qt/Routing.h"
#include "platform/ui/qt/StaticText.h"
#include "platform/ui/qt/Text.h"
#include "platform/ui/qt/WindowImpl.h"

namespace {

// The first class that fits decides. The widget must not be nullptr, since the last line uses it
// untested. A widget of no listed class has a text only if it is a top-level window or a
// DialogWidget, namely its title.
QString TextOf(const QWidget* widget) {
    if (const auto* label = qobject_cast<const StaticText*>(widget)) return label->Text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
    if (const auto* box = qobject_cast<const QPlainTextEdit*>(widget)) return box->toPlainText();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(widget)) return group->title();
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) return combo->currentText();
    return widget->isWindow() || qobject_cast<const DialogWidget*>(widget) ? widget->windowTitle()
                                                                           : QString();
}

// A widget of a class not listed here, such as a combo box, keeps the text it shows.
void SetTextOf(QWidget* widget, const QString& text) {
    if (auto* label = qobject_cast<StaticText*>(widget)) {
        label->SetText(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setText(text);
    } else if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) {
        box->setPlainText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(text);
    } else if (qobject_cast<DialogWidget*>(widget) != nullptr) {
        widget->setWindowTitle(text);
    }
}

}  // namespace

void WindowAccess::Attach(CWnd& window, QWidget* widget, int id, CWnd* parent) {
    CWnd::Impl& impl = Of(window);
    impl.widget = widget;
    impl.id = id;
    impl.parent = parent;
}

// Only the ties to the widget are cut: id and parent stay, so GetDlgCtrlID and GetParent still
// answer. The modal count goes back to 0 so that a window attached again does not start out
// disabled.
void WindowAccess::Detach(CWnd& window) {
    CWnd::Impl& impl = Of(window);
    impl.widget = nullptr;
    impl.openModalsOwned = 0;
    impl.binding = nullptr;
}

CWnd::CWnd() : m_impl(std::make_unique<Impl>()) {}
CWnd::~CWnd() {
    // The binding is told while m_impl still exists; after Detach there is none left to tell.
    if (m_impl->binding != nullptr) m_impl->binding->Forget(*this);
}

bool CWnd::IsWindow() const {
    return m_impl->widget != nullptr;
}
int CWnd::GetDlgCtrlID() const {
    return m_impl->id;
}
CWnd* CWnd::GetParent() const {
    return m_impl->parent;
}

void CWnd::SetWindowText(const char* text) {
    // Painting comes before the change, so a repaint made here still shows the old text and the
    // new one appears at a later repaint.
    platform::ui::PaintIfBusy();
    if (!m_impl->widget) return;
    const QString shown = platform::ui::ToQt(text != nullptr ? text : "");
    SetTextOf(m_impl->widget, shown);
    platform::ui::FollowText(*m_impl->widget, shown);
}

void CWnd::SetWindowText(const std::string& text) {
    // Passing a C string means that a text with a zero byte inside is cut off there.
    SetWindowText(text.c_str());
}

std::string CWnd::GetWindowText() const {
    return m_impl->widget ? platform::ui::FromQt(TextOf(m_impl->widget)) : std::string();
}

int CWnd::GetWindowText(char* buffer, int n) const {
    return platform::ui::CopyBounded(GetWindowText(), buffer, n);
}

int CWnd::GetWindowTextLength() const {
    // Counts the bytes of the converted text, not its characters. A buffer for GetWindowText needs
    // one more, for the zero.
    return static_cast<int>(GetWindowText().size());
}

bool CWnd::EnableWindow(bool enable) {
    // Read before the change, since the result tells the earlier state. A window without a widget
    // counts as disabled, so the result is then true.
    const bool wasDisabled = !IsWindowEnabled();
    if (m_impl->widget) m_impl->widget->setEnabled(enable);
    return wasDisabled;
}

bool CWnd::IsWindowEnabled() const {
    // An open modal dialog disables its owner through this count and not through the widget's own
    // flag, so EnableWindow(true) does not make the window enabled while the dialog is open.
    return m_impl->widget && m_impl->widget->isEnabled() && m_impl->openModalsOwned == 0;
}

bool CWnd::ShowWindow(int command) {
    QWidget* widget = m_impl->widget;
    if (widget == nullptr) return false;
    // Must be read before the switch changes it. Qt also calls a control invisible while its
    // parent is hidden.
    const bool wasVisible = widget->isVisible();
    switch (command) {
        case SW_HIDE:
            widget->hide();
            break;
        case SW_MINIMIZE:
        case SW_SHOWMINIMIZED:
            widget->showMinimized();
            break;
        case SW_RESTORE:
            widget->showNormal();
            break;
        default:
            widget->show();
            break;
    }
    return wasVisible;
}

bool CWnd::IsWindowVisible() const {
    return m_impl->widget && m_impl->widget->isVisible();
}

bool CWnd::IsIconic() const {
    return m_impl->widget && m_impl->widget->isMinimized();
}

void CWnd::SetFocus() {
    if (m_impl->widget) m_impl->widget->setFocus(Qt::OtherFocusReason);
}

HICON CWnd::SetIcon(HICON icon, bool big) {
    // A reference, so that the assignment below changes the stored icon. Setting the small icon
    // while there is a large one stores it but leaves the window showing the large one.
    HICON& slot = big ? m_impl->bigIcon : m_impl->smallIcon;
    const HICON previous = slot;
    slot = icon;
    // Either holds every size the system asks for; the large one is the program's own.
    const HICON shown = m_impl->bigIcon != nullptr ? m_impl->bigIcon : m_impl->smallIcon;
    if (m_impl->widget) m_impl->widget->setWindowIcon(shown != nullptr ? shown->Icon() : QIcon());
    return previous;
}

CMenu* CWnd::GetSystemMenu(bool) {
    return m_impl->systemMenu.get();
}

CMenu* CWnd::GetMenu() const {
    return m_impl->menuBar.get();
}

void CWnd::GetClientRect(CRect* rect) const {
    if (rect == nullptr) return;
    QWidget* widget = m_impl->widget;
    // The client area of a dialog is a widget of its own, whose size can differ from the dialog's.
    // One of 200 by 100 pixels gives {0, 0, 200, 100}.
    if (const auto* dialog = qobject_cast<const DialogWidget*>(widget)) widget = dialog->Client();
    *rect = widget != nullptr ? CRect{0, 0, widget->width(), widget->height()} : CRect{};
}

void CWnd::Invalidate(bool) {
    // Only asks for a repaint, which comes with a later event; UpdateWindow brings it forward.
    if (m_impl->widget) m_impl->widget->update();
}

// A window just shown can paint only once the system has put it on the screen,
// and then paints whole; that is waited for, briefly. What still waits to be
// painted is painted now rather than at the next turn; what has just been
// painted is not painted again (a window of the main window's size takes 5 ms).
void CWnd::UpdateWindow() {
    QWidget* widget = m_impl->widget;
    if (widget == nullptr || !widget->isVisible()) return;
    constexpr int kLongestExposeWaitMs = 100;
    QElapsedTimer waited;
    waited.start();
    const QWindow* window = widget->window()->windowHandle();
    // Ends once the window is exposed or 100 ms have passed; a widget without a window handle
    // skips it. Each turn handles events for about 10 ms at most, so the time is checked in
    // between. User input is held back, so no click or key is handled in the middle of the
    // caller's work.
    while (window != nullptr && !window->isExposed() && waited.elapsed() < kLongestExposeWaitMs)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    // Qt gathers the repaints of child widgets in an UpdateRequest posted to their top-level
    // window. Sending just that event paints what is pending, and does nothing when none is.
    QCoreApplication::sendPostedEvents(widget->window(), QEvent::UpdateRequest);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    Message routed{message};
    routed.wParam = wParam;
    routed.lParam = lParam;
    if (message == WM_COMMAND) {
        // The low 16 bits hold the id and the next 16 the code: a wParam of 0x00010065 gives id
        // 101 and code 1.
        routed.id = static_cast<int>(wParam & 0xFFFFu);
        routed.code = static_cast<UINT>((wParam >> 16) & 0xFFFFu);
    } else if (message == WM_NOTIFY && lParam != 0) {
        // lParam must point to an NMHDR that stays valid for the whole call, as the routed message
        // keeps the pointer. With lParam 0 the message goes out without a header.
        routed.header = reinterpret_cast<NMHDR*>(lParam);
        routed.id = routed.header->idFrom;
        routed.code = routed.header->code;
    }
    return platform::ui::Route(*this, routed);
}

// A message other than WM_COMMAND is left as it came, and so is a command while no application
// object is registered.
void CWnd::DefaultHandling(Message& message) {
    // A command that no window handles goes to the application, as help does.
    if (message.message == WM_COMMAND && AfxGetApp() != nullptr)
        MessageRouting::Dispatch(*AfxGetApp(), message);
}
