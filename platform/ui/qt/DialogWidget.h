#pragma once

#include <QFrame>
#include <QPointer>

class DialogRouter;
class QMenu;
class QMenuBar;

// The window of a dialog. It turns the window's own events into the dialog's
// messages: Enter and Esc into commands, the close box into SC_CLOSE, painting
// into WM_PAINT, Alt+Space into the system menu; F10 and Alt alone open the menu
// bar (MenuBarKeys).
class DialogWidget : public QFrame {
    Q_OBJECT

  public:
    DialogWidget(DialogRouter* router, QWidget* parent, Qt::WindowFlags flags);

    QWidget* Client() const { return m_client; }
    void SetMenuBar(QMenuBar* menuBar);
    QMenuBar* MenuBar() const { return m_menuBar; }
    void SetClientSize(QSize size);
    bool Painting() const { return m_painting; }
    QMenu* OpenSystemMenu();  // the popup shown, or nullptr for a window without one

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    int EnterCommand() const;

    QPointer<DialogRouter> m_router;
    QWidget* m_client;
    QMenuBar* m_menuBar = nullptr;
    bool m_painting = false;
};

// The control number that the framework gave a widget; 0 for none.
int ControlIdOf(const QWidget* widget);
void SetControlId(QWidget* widget, int id);
