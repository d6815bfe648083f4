#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "platform/ui/CMenu.h"
#include "platform/ui/CWnd.h"

// Whoever keeps a pointer to a control object (its dialog) hears of its end.
class WindowBinding {
  public:
    virtual void Forget(CWnd& window) = 0;

  protected:
    ~WindowBinding() = default;
};

// What a CWnd handle holds: the widget it stands for and the window's own data.
struct CWnd::Impl {
    QPointer<QWidget> widget;
    int id = 0;
    CWnd* parent = nullptr;
    std::unique_ptr<CMenu> systemMenu;
    std::unique_ptr<CMenu> menuBar;
    int openModalsOwned = 0;  // a modal window that this one owns disables it
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
    WindowBinding* binding = nullptr;
};

struct WindowAccess {
    static CWnd::Impl& Of(const CWnd& window) { return *window.m_impl; }
    static QWidget* Widget(const CWnd& window) { return window.m_impl->widget.data(); }
    static void Attach(CWnd& window, QWidget* widget, int id, CWnd* parent);
    static void Detach(CWnd& window);
    static void Bind(CWnd& window, WindowBinding* binding) { window.m_impl->binding = binding; }
    static void DefaultHandling(CWnd& window, Message& message) { window.DefaultHandling(message); }
};

// The widget of a control of the given Qt class, or nullptr.
template <class W>
W* WidgetAs(const CWnd& window) {
    return qobject_cast<W*>(WindowAccess::Widget(window));
}
