#pragma once

#include <QObject>
#include <QPointer>

class QKeyEvent;
class QMenu;
class QMenuBar;
class QWidget;

// The keyboard's way into a window's menu bar: F10, or Alt pressed and released with
// no other key between, opens the first menu with its first item active; the same
// keys close a menu that is open. Inside the menus Qt's own keys apply: Left and
// Right move between the menus, Up and Down between the items, Enter chooses and
// Esc closes. Lives as a child of the bar and watches the keys of the bar's window.
class MenuBarKeys : public QObject {
    Q_OBJECT

  public:
    explicit MenuBarKeys(QMenuBar& bar);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool IsForBar(const QObject* watched) const;
    QMenu* OpenMenu() const;
    void Toggle();
    bool KeyDown(const QObject* watched, const QKeyEvent& key);
    bool KeyUp(const QObject* watched, const QKeyEvent& key);

    QPointer<QMenuBar> m_bar;
    bool m_altAlone = false;  // Alt is down and nothing else happened since
};
