/*
 * Drives dialogs in tests as a user would, sending mouse and key events to the widgets of the
 * topmost dialog and reading back what they show. The constructor puts a recorder in place of
 * message boxes and an observer on modal dialogs; the destructor takes both away. An action finds
 * its control by id, sends its events and then settles, which handles pending events and finishes
 * started dialogs that have ended. Steps for a modal dialog or a message box must be queued before
 * the action that opens it, because that action returns only after the box has closed. A control
 * that is not found is reported as a test failure.
 */
#include "platform/test/Driver.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <map>
#include <utility>

#include "platform/CodePage.h"
#include "platform/CommandIds.h"
#include "platform/MessageBox.h"
#include "platform/test/WorkWaitSteps.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/qt/DialogAccess.h"
#include "platform/ui/qt/DialogWidget.h"
#include "platform/ui/qt/ListBoxWidget.h"
#include "platform/ui/qt/ListView.h"
#include "platform/ui/qt/MenuImpl.h"
#include "platform/ui/qt/OpenDialogs.h"
#include "platform/ui/qt/QtMessageBoxPresenter.h"
#include "platform/ui/qt/Text.h"
#include "platform/ui/qt/TreeView.h"
#include "platform/ui/qt/WindowImpl.h"

namespace uitest {
namespace {

using platform::ui::FromQt;
using platform::ui::ToQt;

// Answers message boxes without showing them, so that no test waits for a click. Each request is
// recorded before its steps run, so the steps can already read it through MessageBoxes.
class Recorder final : public platform::MessageBoxPresenter {
  public:
    int Present(const platform::MessageBoxRequest& request) override {
        records.push_back({request.owner != nullptr, request.text, request.caption});
        if (!whileOpen.empty()) {
            // Taken off the queue before it runs: the steps may bring up another message box,
            // which re-enters Present and must get the next entry, not this one again.
            const std::function<void()> steps = std::move(whileOpen.front());
            whileOpen.pop_front();
            steps();
        }
        return IDOK;
    }

    // Grows in the order of the boxes until ClearMessageBoxes empties it.
    std::vector<MessageBoxRecord> records;
    // One entry is used up by each box, the oldest first; a box that finds the queue empty is
    // answered at once.
    std::deque<std::function<void()>> whileOpen;
};

// Qt's codes for letters and digits equal the ASCII codes of the upper-case characters, so 'a'
// becomes 'A', 0x41, which is Qt::Key_A. Other characters get Key_unknown; TypeText sends the
// character itself along with the key, so a text field can still take them.
Qt::Key KeyFor(QChar c) {
    const QChar upper = c.toUpper();
    return upper.unicode() < 0x80 && upper.isLetterOrNumber()
               ? static_cast<Qt::Key>(upper.unicode())
               : Qt::Key_unknown;
}

// The window is activated first, because a widget in an inactive window gets the keyboard focus
// only once its window becomes active. Returns the widget, so that the call can stand as the
// target of a key event.
QWidget* FocusTarget(QWidget* widget) {
    widget->activateWindow();
    widget->setFocus(Qt::OtherFocusReason);
    return widget;
}

void TypeText(QWidget* widget, const QString& text) {
    FocusTarget(widget);
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, KeyFor(c), QString(c), Qt::NoModifier);
}

// Lists the pixels row by row from the top, each row from the left: in a picture 16 wide, the
// pixel at x 3, y 2 has index 2 * 16 + 3 = 35. Converting first gives one format to compare,
// whatever the source had.
Picture PictureOf(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    Picture picture{image.width(), image.height(), {}};
    picture.pixels.reserve(static_cast<std::size_t>(image.width()) * image.height());
    for (int y = 0; y < image.height(); ++y) {
        // The mask drops the alpha byte, which is 0xFF throughout in this format, so red is kept
        // as 0xFF0000 and not as 0xFFFF0000.
        for (int x = 0; x < image.width(); ++x)
            picture.pixels.push_back(image.pixel(x, y) & 0xFFFFFFu);
    }
    return picture;
}

struct KeyPress {
    Key key;
    Qt::Key qtKey;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// What each Key sends. A row may carry a modifier too, as the one for CtrlZ does.
constexpr KeyPress kKeys[] = {
    {Key::Alt, Qt::Key_Alt},
    {Key::F1, Qt::Key_F1},
    {Key::F10, Qt::Key_F10},
    {Key::Left, Qt::Key_Left},
    {Key::Right, Qt::Key_Right},
    {Key::Up, Qt::Key_Up},
    {Key::Down, Qt::Key_Down},
    {Key::Home, Qt::Key_Home},
    {Key::End, Qt::Key_End},
    {Key::Enter, Qt::Key_Return},
    {Key::Escape, Qt::Key_Escape},
    {Key::Tab, Qt::Key_Tab},
    {Key::CtrlZ, Qt::Key_Z, Qt::ControlModifier},
};

// The key must have a row in kKeys: the result of the search is dereferenced without a test for
// the end. A new Key therefore needs its row before a test can press it.
const KeyPress& KeyPressOf(Key key) {
    return *std::ranges::find(kKeys, key, &KeyPress::key);
}

}  // namespace

// Holds the queues and the helpers behind Driver's methods. It is also the modal observer, so
// Closing and ModalShown are entered from the dialogs' code, possibly in the middle of a Driver
// call that has not returned yet.
struct Driver::Impl final : platform::ui::ModalObserver {
    Recorder recorder;
    // One entry for each modal dialog, used in the order in which they open. An entry left over
    // makes the destructor report a failure.
    std::deque<std::function<void()>> modalSteps;
    // Dialogs begun by Start, not owned. A pointer here may outlive its dialog until ForgetClosed
    // has run, so it must not be dereferenced before that.
    std::vector<CDialog*> started;
    WorkWaitSteps workWaitSteps;
    std::map<int, std::map<int, std::string>> closedTexts;  // by template, then control

    // Saves the texts while the controls still exist, for TextWhenClosed to return later.
    void Closing(CDialog& dialog) override {
        std::map<int, std::string>& texts = closedTexts[DialogAccess::TemplateId(dialog)];
        // The last closing of a template counts. Without this, a control that only an earlier
        // dialog had would keep its old text.
        texts.clear();
        // Controls whose id is not above 0 are left out, so TextWhenClosed has nothing for them.
        for (const platform::ui::BuiltControl& control : DialogAccess::Controls(dialog))
            if (control.id > 0) texts[control.id] = dialog.GetDlgItemText(control.id);
    }

    // Plays the user's part in a modal dialog: runs the next queued steps and then requires that
    // they have ended the dialog. Both failures end it with IDCANCEL, so that the modal call can
    // return and the test goes on instead of waiting for a user.
    void ModalShown(CDialog& dialog) override {
        if (modalSteps.empty()) {
            ADD_FAILURE() << "dialog " << DialogAccess::TemplateId(dialog)
                          << " opened modally without steps queued for it";
            dialog.EndDialog(IDCANCEL);
            return;
        }
        // Removed before it runs, because the steps may open a further modal dialog. That enters
        // this method again, and its own steps must then be at the front.
        const std::function<void()> steps = std::move(modalSteps.front());
        modalSteps.pop_front();
        // Lets pending refreshes through, so that the steps meet the dialog as a user would see
        // it.
        Settle();
        steps();
        // The steps' last action may have left events waiting that end the dialog; they are
        // handled before the test below.
        Settle();
        if (!DialogAccess::Ended(dialog)) {
            ADD_FAILURE() << "dialog " << DialogAccess::TemplateId(dialog)
                          << " is still open after its steps";
            dialog.EndDialog(IDCANCEL);
        }
    }

    // What the message loop would do next: pending refreshes, and the end of the
    // dialogs that the driver runs and that have ended.
    void Settle() {
        QCoreApplication::processEvents();
        // Comes before the loop because a dialog that has closed may already be destroyed, and
        // Ended would read it.
        ForgetClosed();
        // Walks a copy, so that a change to started while FinishModal runs does not invalidate the
        // loop's iterators.
        for (CDialog* dialog : std::vector<CDialog*>(started)) {
            if (DialogAccess::Ended(*dialog)) DialogAccess::FinishModal(*dialog);
        }
        // Drops the dialogs whose windows are gone after the loop; the event pass that follows
        // handles what their end has posted.
        ForgetClosed();
        QCoreApplication::processEvents();
    }

    // Keeps the started dialogs whose windows are still open; others may be gone.
    void ForgetClosed() {
        const auto& open = platform::ui::OpenDialogs();
        // Only compares addresses and never looks into a dialog, which is why it can be used on
        // pointers whose dialogs no longer exist.
        std::erase_if(started, [&open](CDialog* dialog) {
            return std::find(open.begin(), open.end(), dialog) == open.end();
        });
    }

    // Looks in the topmost dialog alone, so a control of a dialog beneath it is not found. A miss
    // is reported here, and callers need only test for nullptr and return.
    QWidget* Control(int id) const {
        CDialog* dialog = platform::ui::TopmostDialog();
        if (dialog == nullptr) {
            ADD_FAILURE() << "no dialog is open (looking for control " << id << ")";
            return nullptr;
        }
        for (const platform::ui::BuiltControl& control : DialogAccess::Controls(*dialog)) {
            if (control.id == id) return control.widget;
        }
        ADD_FAILURE() << "dialog " << DialogAccess::TemplateId(*dialog) << " has no control " << id;
        return nullptr;
    }

    // Accepts W and classes derived from it, so asking for QAbstractButton finds push buttons,
    // check boxes and radio buttons alike. A control of another class is reported with its class
    // name; a missing one was already reported by Control, so it is not reported twice.
    template <class W>
    W* ControlAs(int id) const {
        QWidget* widget = Control(id);
        auto* typed = qobject_cast<W*>(widget);
        if (widget != nullptr && typed == nullptr)
            ADD_FAILURE() << "control " << id << " is a " << widget->metaObject()->className();
        return typed;
    }

    DialogWidget* TopWindow() const {
        CDialog* dialog = platform::ui::TopmostDialog();
        if (dialog == nullptr) ADD_FAILURE() << "no dialog is open";
        return dialog != nullptr ? DialogAccess::Window(*dialog) : nullptr;
    }

    // A key pressed where Qt delivers it: to the open popup, else to the top dialog's
    // focused control, or to the dialog when none has focus.
    void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // An open menu or drop-down list takes the keyboard from the dialog, so a key sent to the
        // dialog's control would reach a widget that a user could not type into at that moment.
        QWidget* target = QApplication::activePopupWidget();
        if (target == nullptr) {
            DialogWidget* window = TopWindow();
            if (window == nullptr) return;
            target = window->focusWidget() != nullptr ? window->focusWidget() : window;
            if (modifiers & Qt::ControlModifier) {
                window->activateWindow();
                Settle();  // shortcuts need the window active
            }
        }
        QTest::keyClick(target, key, modifiers);
        Settle();
    }

    // The menu bar's menu that is open now, or nullptr.
    static QMenu* OpenBarMenu() {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // Asked directly and not through TopWindow, because having no dialog simply means that no
        // menu is open, which is no test failure.
        const CDialog* dialog = platform::ui::TopmostDialog();
        const DialogWidget* window = dialog != nullptr ? DialogAccess::Window(*dialog) : nullptr;
        // The parent tells a menu of the bar from other popup menus, such as the one SystemMenu
        // opens.
        return popup != nullptr && window != nullptr && window->MenuBar() != nullptr &&
                       popup->parentWidget() == window->MenuBar()
                   ? popup
                   : nullptr;
    }

    // The items of the top dialog's menu of that title; none when there is no such menu.
    QList<QAction*> PopupItems(const std::string& popup) const {
        const DialogWidget* window = TopWindow();
        const QMenuBar* bar = window != nullptr ? window->MenuBar() : nullptr;
        // A dialog without a menu bar gives an empty list and no failure, unlike in MenuItemOf.
        if (bar == nullptr) return {};
        for (const QAction* title : bar->actions()) {
            if (FromQt(title->text()) == popup) return title->menu()->actions();
        }
        return {};
    }

    // The menu of the top dialog's bar that holds the command, and that item; nullptrs
    // when there is none.
    std::pair<QMenu*, QAction*> MenuItemOf(int commandId) const {
        // Searches the items directly under each title and does not go down into submenus. The
        // first item with the command wins.
        DialogWidget* window = TopWindow();
        QMenuBar* bar = window != nullptr ? window->MenuBar() : nullptr;
        if (bar == nullptr) {
            ADD_FAILURE() << "the dialog has no menu bar";
            return {};
        }
        // Each title of the bar must have a menu, since its menu() is used without a test.
        for (QAction* title : bar->actions()) {
            for (QAction* item : title->menu()->actions()) {
                // A separator without data would read as command 0, so separators are ruled out
                // before the numbers are compared.
                if (!item->isSeparator() && item->data().toInt() == commandId)
                    return {title->menu(), item};
            }
        }
        ADD_FAILURE() << "the menu bar has no command " << commandId;
        return {};
    }

    // Asks Qt's accessibility layer, and so returns what a screen reader would be given. Empty
    // when the control is missing or has no accessible interface.
    std::string AccessibleText(int id, QAccessible::Text kind) const {
        QWidget* widget = Control(id);
        QAccessibleInterface* accessible =
            widget != nullptr ? QAccessible::queryAccessibleInterface(widget) : nullptr;
        return accessible != nullptr ? accessible->text(kind).toStdString() : std::string();
    }

    void ClickRow(int id, int row, Qt::KeyboardModifiers modifiers) {
        auto* view = ControlAs<ListView>(id);
        if (view == nullptr) return;
        // Brings pending changes into the list before the row is checked and its place is
        // measured.
        Settle();
        if (!view->Model().Valid(row)) {
            ADD_FAILURE() << "list " << id << " has no row " << row;
            return;
        }
        const QModelIndex index = view->Model().index(row, 0);
        // The click position is relative to the visible part of the list. A row further down would
        // have a rectangle outside it, and the click would miss, so it is scrolled into view
        // before it is measured.
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers,
                          view->visualRect(index).center());
        Settle();
    }

    // Sends what a real mouse does: a complete click, then the double-click event, then the
    // release. The widget has thus handled an ordinary click first, and no button is left pressed.
    void DoubleClickAt(QWidget* viewport, QPoint where) {
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, where);
        QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, where);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, where);
        Settle();
    }

    // Accepts nullptr and reports it, so that callers can pass on whatever popup they found or
    // failed to find.
    void ChooseFromPopup(QMenu* popup, UINT command) {
        if (popup == nullptr) {
            ADD_FAILURE() << "no menu opened";
            return;
        }
        for (QAction* action : popup->actions()) {
            // Separators are passed over, as one without data would match command 0.
            if (!action->isSeparator() && action->data().toUInt() == command) {
                QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier,
                                  popup->actionGeometry(action).center());
                Settle();
                return;
            }
        }
        // Closed so that the popup does not swallow the keys of later steps, since PressKey
        // prefers an open popup.
        popup->close();
        ADD_FAILURE() << "the menu has no item " << command;
    }

    // Goes down one level for each text of the path, beginning below the root. An empty path gives
    // the root itself, which TreeChildren uses to list the top-level items.
    TreeNode* TreeNodeAt(TreeView& view, const std::vector<std::string>& path) const {
        TreeNode* node = &view.Model().Root();
        for (const std::string& text : path) {
            TreeNode* next = nullptr;
            node->children.ForEach([&](const std::unique_ptr<TreeNode>& child) {
                // ForEach visits all children, so the test for nullptr keeps the first of several
                // siblings with the same text.
                if (next == nullptr && child->text == text) next = child.get();
            });
            if (next == nullptr) {
                ADD_FAILURE() << "the tree has no item \"" << text << "\" on the path";
                return nullptr;
            }
            node = next;
        }
        return node;
    }

    // Takes the index after settling and the rectangle after scrolling, as each step can move the
    // item.
    void ClickTreeNode(TreeView& view, TreeNode* node) {
        Settle();
        const QModelIndex index = view.Model().IndexOf(node);
        view.scrollTo(index);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier,
                          view.visualRect(index).center());
        Settle();
    }
};

// The hooks are global, so only one Driver can be in charge at a time. They point into the Impl,
// which lives on the heap until the Driver ends.
Driver::Driver() : m_impl(std::make_unique<Impl>()) {
    platform::SetMessageBoxPresenter(&m_impl->recorder);
    platform::ui::SetModalObserver(m_impl.get());
}

Driver::~Driver() {
    // Finishes dialogs that have ended but still await it; otherwise they would count as left open
    // below.
    m_impl->Settle();
    for (CDialog* dialog : m_impl->started) {
        ADD_FAILURE() << "dialog " << DialogAccess::TemplateId(*dialog) << " was left open";
        // Takes the window away so that it is not still the topmost dialog when the next test
        // begins.
        dialog->DestroyWindow();
    }
    if (!m_impl->modalSteps.empty())
        ADD_FAILURE() << "steps were queued for a dialog that never opened";
    // The observer stays until the dialogs above are destroyed, so that it can still hear of their
    // closing, and goes before the Impl it points to is freed. The hooks are set to none, not to
    // what they were before the constructor.
    platform::ui::SetModalObserver(nullptr);
    platform::SetMessageBoxPresenter(nullptr);
}

// Opens the dialog and returns while it is open, so the test itself plays the modal loop: each
// Settle finishes the dialog once it has ended. Only the pointer is kept, so the dialog must
// outlive its stay in started.
void Driver::Start(CDialog& dialog) {
    if (!DialogAccess::BeginModal(dialog)) {
        ADD_FAILURE() << "the dialog has no template";
        return;
    }
    m_impl->started.push_back(&dialog);
    m_impl->Settle();
}

// A dialog that has ended counts as closed even while its window still exists, as it can until
// Settle finishes it.
bool Driver::IsOpen(const CDialog& dialog) const {
    return dialog.IsWindow() && !DialogAccess::Ended(dialog);
}

// -1 means still open, so a dialog that ends with -1 cannot be told from an open one by this value
// alone.
int Driver::Result(const CDialog& dialog) const {
    return IsOpen(dialog) ? -1 : DialogAccess::Result(dialog);
}

// Queue the steps before the action that opens the dialog. Where the steps of one dialog open a
// second, the first dialog's steps run first and the second takes the next entry, before the first
// steps have returned.
void Driver::InNextModal(std::function<void()> steps) {
    m_impl->modalSteps.push_back(std::move(steps));
}

void Driver::WhileNextWorkWaits(std::function<void()> steps) {
    m_impl->workWaitSteps.Queue(std::move(steps));
}

CDialog* Driver::Topmost() const {
    return platform::ui::TopmostDialog();
}

// 0 when no dialog is open. Like Caption, it does not report that as a failure, so a test can use
// it to ask whether there is a dialog.
int Driver::TopmostTemplateId() const {
    const CDialog* dialog = Topmost();
    return dialog != nullptr ? DialogAccess::TemplateId(*dialog) : 0;
}

std::string Driver::Caption() const {
    const CDialog* dialog = Topmost();
    return dialog != nullptr ? dialog->GetWindowText() : std::string();
}

int Driver::OpenDialogCount() const {
    return static_cast<int>(platform::ui::OpenDialogs().size());
}

// Sends a press and a release instead of calling the button's click(), so the widget's own mouse
// handling is part of the test.
void Driver::Click(int controlId) {
    if (auto* button = m_impl->ControlAs<QAbstractButton>(controlId)) {
        QTest::mouseClick(button, Qt::LeftButton);
        m_impl->Settle();
    }
}

void Driver::DoubleClick(int controlId) {
    if (auto* button = m_impl->ControlAs<QAbstractButton>(controlId))
        m_impl->DoubleClickAt(button, button->rect().center());
}

// Opens the menu by its title in the bar and then clicks the item, as two separate clicks.
void Driver::ChooseMenu(int commandId) {
    QMenu* popup = m_impl->MenuItemOf(commandId).first;
    if (popup == nullptr) return;
    // TopWindow cannot be null here: MenuItemOf has just found the menu in its bar.
    QMenuBar* bar = m_impl->TopWindow()->MenuBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                      bar->actionGeometry(popup->menuAction()).center());
    // If the click on the title did not open the menu, nullptr is passed and reported there as no
    // menu opened.
    m_impl->ChooseFromPopup(popup->isVisible() ? popup : nullptr, static_cast<UINT>(commandId));
}

// F10 enters the menu bar, Right moves on until the wanted menu is open, and Down until the wanted
// item is highlighted. Menu and item are compared by their texts, so two items of one menu with
// equal texts are not told apart.
bool Driver::ReachMenuItemWithKeys(int commandId) {
    const auto [menu, item] = m_impl->MenuItemOf(commandId);
    if (menu == nullptr) return false;
    const std::string title = FromQt(menu->title());
    const std::string text = FromQt(item->text());
    const auto menuCount = m_impl->TopWindow()->MenuBar()->actions().size();
    PressKey(Key::F10);
    // The bounds keep a key that moves nothing from looping forever: with 3 titles, Right is
    // pressed at most 3 times, and the final comparison then returns false.
    for (qsizetype i = 0; i < menuCount && OpenMenu() != title; ++i) PressKey(Key::Right);
    for (qsizetype i = 0; i < menu->actions().size() && ActiveMenuItem() != text; ++i)
        PressKey(Key::Down);
    return OpenMenu() == title && ActiveMenuItem() == text;
}

void Driver::ChooseMenuWithKeys(int commandId) {
    // Enter is pressed only when the right item is highlighted; otherwise it could run another
    // command.
    if (!ReachMenuItemWithKeys(commandId)) {
        ADD_FAILURE() << "the keys did not reach the menu item of command " << commandId;
        return;
    }
    PressKey(Key::Enter);
}

// Opens the system menu with Alt+Space and chooses from whatever popup that brings up. When none
// appears, the cast gives nullptr and ChooseFromPopup reports it.
void Driver::SystemMenu(UINT command) {
    DialogWidget* window = m_impl->TopWindow();
    if (window == nullptr) return;
    QWidget* target = window->focusWidget() != nullptr ? window->focusWidget() : window;
    window->activateWindow();
    m_impl->Settle();  // the shortcut needs the window active
    QTest::keyClick(target, Qt::Key_Space, Qt::AltModifier);
    m_impl->ChooseFromPopup(qobject_cast<QMenu*>(QApplication::activePopupWidget()), command);
}

// Moves the focus to the control first, whereas the form without an id sends the key to an open
// popup or to the control that has the focus already.
void Driver::PressEnter(int controlId) {
    if (QWidget* widget = m_impl->Control(controlId)) {
        QTest::keyClick(FocusTarget(widget), Qt::Key_Return);
        m_impl->Settle();
    }
}

void Driver::PressEnter() {
    m_impl->PressKey(Qt::Key_Return);
}

void Driver::PressEscape() {
    m_impl->PressKey(Qt::Key_Escape);
}

void Driver::PressTab() {
    m_impl->PressKey(Qt::Key_Tab);
}

void Driver::PressKey(Key key) {
    const KeyPress& press = KeyPressOf(key);
    m_impl->PressKey(press.qtKey, press.modifiers);
}

// Reads what Closing saved, for a dialog whose controls are gone. Empty both when no such dialog
// has closed and when it had no such control.
std::string Driver::TextWhenClosed(int templateId, int controlId) const {
    const auto dialog = m_impl->closedTexts.find(templateId);
    if (dialog == m_impl->closedTexts.end()) return {};
    const auto text = dialog->second.find(controlId);
    return text != dialog->second.end() ? text->second : std::string();
}

// close() sends the window the same close event as the button in its title bar, so the dialog can
// handle or refuse it in the same way.
void Driver::CloseBox() {
    if (DialogWidget* window = m_impl->TopWindow()) {
        window->close();
        m_impl->Settle();
    }
}

int Driver::FocusedControl() const {
    const DialogWidget* window = m_impl->TopWindow();
    return window != nullptr ? ControlIdOf(window->focusWidget()) : 0;
}

void Driver::Type(int controlId, const std::string& text) {
    if (QWidget* widget = m_impl->Control(controlId)) {
        TypeText(widget, ToQt(text));
        m_impl->Settle();
    }
}

// Takes UTF-8 whatever encoding ToQt reads in Type, so a test can enter characters independently
// of that conversion.
void Driver::TypeUtf8(int controlId, const std::string& utf8) {
    if (QWidget* widget = m_impl->Control(controlId)) {
        TypeText(widget, QString::fromStdString(utf8));
        m_impl->Settle();
    }
}

// Puts the text on the application's clipboard, where it stays afterwards, and sends the
// platform's paste shortcut.
void Driver::PasteUtf8(int controlId, const std::string& utf8) {
    if (QWidget* widget = m_impl->Control(controlId)) {
        QApplication::clipboard()->setText(QString::fromStdString(utf8));
        QTest::keySequence(FocusTarget(widget), QKeySequence::Paste);
        m_impl->Settle();
    }
}

// Replaces the text with keystrokes, so the control reports its changes as it does for a user.
void Driver::SetText(int controlId, const std::string& text) {
    if (QWidget* widget = m_impl->Control(controlId)) {
        QTest::keySequence(FocusTarget(widget), QKeySequence::SelectAll);
        // A step of its own, so that an empty text also clears the control; selecting and then
        // typing nothing would leave the old text.
        QTest::keyClick(widget, Qt::Key_Delete);
        TypeText(widget, ToQt(text));
        m_impl->Settle();
    }
}

void Driver::SelectDropDown(int controlId, int index) {
    auto* combo = m_impl->ControlAs<QComboBox>(controlId);
    if (combo == nullptr) return;
    // With 3 entries, 0 to 2 are accepted.
    if (index < 0 || index >= combo->count()) {
        ADD_FAILURE() << "drop-down " << controlId << " has no entry " << index;
        return;
    }
    FocusTarget(combo);
    // The list must be open for Return to count as a choice made in it, rather than as a key
    // pressed in the dialog.
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    const QModelIndex entry = list->model()->index(index, 0);
    // Chosen with the keyboard in the open list: a click can land on the popup's
    // scroll arrows when the entry sits at the list's edge.
    list->setCurrentIndex(entry);
    QTest::keyClick(list, Qt::Key_Return);
    // Should the list still be open, it is closed here, as it would otherwise receive the next key
    // sent through PressKey.
    if (list->isVisible()) combo->hidePopup();
    m_impl->Settle();
}

// The first entry with exactly this text is chosen, by its index, through the other overload.
void Driver::SelectDropDown(int controlId, const std::string& text) {
    const std::vector<std::string> entries = DropDownEntries(controlId);
    const auto found = std::find(entries.begin(), entries.end(), text);
    if (found == entries.end()) {
        ADD_FAILURE() << "drop-down " << controlId << " has no entry \"" << text << "\"";
        return;
    }
    SelectDropDown(controlId, static_cast<int>(found - entries.begin()));
}

std::vector<std::string> Driver::DropDownEntries(int controlId) const {
    std::vector<std::string> entries;
    if (const auto* combo = m_impl->ControlAs<QComboBox>(controlId)) {
        for (int i = 0; i < combo->count(); ++i) entries.push_back(FromQt(combo->itemText(i)));
    }
    return entries;
}

// -1 when nothing is selected, and also when the drop-down is missing, which is reported as well.
int Driver::DropDownSelection(int controlId) const {
    const auto* combo = m_impl->ControlAs<QComboBox>(controlId);
    return combo != nullptr ? combo->currentIndex() : -1;
}

void Driver::ClickRow(int controlId, int row) {
    m_impl->ClickRow(controlId, row, Qt::NoModifier);
}
void Driver::CtrlClickRow(int controlId, int row) {
    m_impl->ClickRow(controlId, row, Qt::ControlModifier);
}
void Driver::ShiftClickRow(int controlId, int row) {
    m_impl->ClickRow(controlId, row, Qt::ShiftModifier);
}

void Driver::SelectAll(int controlId) {
    if (auto* view = m_impl->ControlAs<ListView>(controlId)) {
        m_impl->Settle();
        QTest::keySequence(FocusTarget(view), QKeySequence::SelectAll);
        m_impl->Settle();
    }
}

void Driver::DoubleClickRow(int controlId, int row) {
    auto* view = m_impl->ControlAs<ListView>(controlId);
    if (view == nullptr) return;
    m_impl->Settle();
    const QModelIndex index = view->Model().index(row, 0);
    if (!index.isValid()) {
        ADD_FAILURE() << "list " << controlId << " has no row " << row;
        return;
    }
    view->scrollTo(index);
    m_impl->DoubleClickAt(view->viewport(), view->visualRect(index).center());
}

// Aims 4 pixels under the last row, halfway across the list, to hit the empty area where there is
// no item.
void Driver::DoubleClickBelowLastRow(int controlId) {
    auto* view = m_impl->ControlAs<ListView>(controlId);
    if (view == nullptr) return;
    m_impl->Settle();
    const int rows = view->Model().Count();
    // A last row whose bottom is at y 79 gives 83; an empty list gives 4, just under the top edge.
    const int below =
        rows > 0 ? view->visualRect(view->Model().index(rows - 1, 0)).bottom() + 4 : 4;
    // The visible part ends at height - 1, so for 83 the list must be at least 84 high. Otherwise
    // the click would fall outside, and the test is failed instead.
    if (below >= view->viewport()->height()) {
        ADD_FAILURE() << "list " << controlId << " has no space below its last row";
        return;
    }
    m_impl->DoubleClickAt(view->viewport(), QPoint(view->viewport()->width() / 2, below));
}

void Driver::PressEnterInList(int controlId) {
    if (auto* view = m_impl->ControlAs<ListView>(controlId)) {
        QTest::keyClick(FocusTarget(view), Qt::Key_Return);
        m_impl->Settle();
    }
}

// Shift is added to the modifiers the key has of its own, so CtrlZ with shift is sent as
// Ctrl+Shift+Z.
void Driver::PressKeyInList(int controlId, Key key, bool shift) {
    if (auto* view = m_impl->ControlAs<ListView>(controlId)) {
        const KeyPress& press = KeyPressOf(key);
        QTest::keyClick(FocusTarget(view), press.qtKey,
                        press.modifiers | (shift ? Qt::ShiftModifier : Qt::NoModifier));
        m_impl->Settle();
    }
}

void Driver::ClickColumnHeader(int controlId, int column) {
    auto* view = m_impl->ControlAs<ListView>(controlId);
    if (view == nullptr) return;
    QHeaderView* header = view->header();
    // The middle of the column: one that starts at 100 and is 60 wide is clicked at 130. The
    // position counts within the visible header, so horizontal scrolling is already allowed for.
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(x, header->height() / 2));
    m_impl->Settle();
}

int Driver::RowCount(int controlId) const {
    m_impl->Settle();
    const auto* view = m_impl->ControlAs<ListView>(controlId);
    return view != nullptr ? view->model()->rowCount() : 0;
}

// An index that is not valid holds no data, and the result is then empty text without a reported
// failure.
std::string Driver::CellText(int controlId, int row, int column) const {
    m_impl->Settle();
    const auto* view = m_impl->ControlAs<ListView>(controlId);
    if (view == nullptr) return {};
    return FromQt(view->model()->index(row, column).data(Qt::DisplayRole).toString());
}

// -1 when the list or the row does not exist; a missing row is not reported.
int Driver::RowImage(int controlId, int row) const {
    const auto* view = m_impl->ControlAs<ListView>(controlId);
    return view != nullptr && view->Model().Valid(row) ? view->Model().Row(row).image : -1;
}

std::vector<std::string> Driver::ColumnHeadings(int controlId) const {
    std::vector<std::string> headings;
    if (const auto* view = m_impl->ControlAs<ListView>(controlId)) {
        for (int c = 0; c < view->model()->columnCount(); ++c)
            headings.push_back(FromQt(view->model()->headerData(c, Qt::Horizontal).toString()));
    }
    return headings;
}

int Driver::ColumnWidth(int controlId, int column) const {
    const auto* view = m_impl->ControlAs<ListView>(controlId);
    return view != nullptr ? view->header()->sectionSize(column) : 0;
}

// Rows come from the selection model in no promised order and are sorted for comparison: clicking
// row 5 and then Ctrl+clicking row 2 gives 2, 5.
std::vector<int> Driver::SelectedRows(int controlId) const {
    m_impl->Settle();
    std::vector<int> rows;
    if (const auto* view = m_impl->ControlAs<ListView>(controlId)) {
        for (const QModelIndex& index : view->selectionModel()->selectedRows())
            rows.push_back(index.row());
        std::sort(rows.begin(), rows.end());
    }
    return rows;
}

// The current row, where the keyboard stands. It can differ from the selection: a row deselected
// with Ctrl+click may remain current.
int Driver::FocusedRow(int controlId) const {
    const auto* view = m_impl->ControlAs<ListView>(controlId);
    return view != nullptr && view->currentIndex().isValid() ? view->currentIndex().row() : -1;
}

int Driver::SearchedInserts(int controlId) const {
    const auto* view = m_impl->ControlAs<ListView>(controlId);
    return view != nullptr ? view->Model().SearchedInserts() : -1;
}

// A plain click without modifiers; whether it toggles the item or selects it alone depends on the
// selection mode of the list box.
void Driver::ToggleListBoxItem(int controlId, int index) {
    auto* list = m_impl->ControlAs<ListBoxWidget>(controlId);
    if (list == nullptr) return;
    m_impl->Settle();
    const QModelIndex item = list->model()->index(index, 0);
    if (!item.isValid()) {
        ADD_FAILURE() << "list box " << controlId << " has no item " << index;
        return;
    }
    list->scrollTo(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualRect(item).center());
    m_impl->Settle();
}

std::vector<std::string> Driver::ListBoxItems(int controlId) const {
    m_impl->Settle();
    std::vector<std::string> items;
    if (const auto* list = m_impl->ControlAs<ListBoxWidget>(controlId)) {
        for (int i = 0; i < list->model()->rowCount(); ++i)
            items.push_back(FromQt(list->model()->index(i, 0).data().toString()));
    }
    return items;
}

// Sorted by position for the same reason as SelectedRows.
std::vector<int> Driver::ListBoxSelection(int controlId) const {
    m_impl->Settle();
    std::vector<int> selected;
    if (const auto* list = m_impl->ControlAs<ListBoxWidget>(controlId)) {
        for (const QModelIndex& index : list->selectionModel()->selectedIndexes())
            selected.push_back(index.row());
        std::sort(selected.begin(), selected.end());
    }
    return selected;
}

void Driver::SelectTreeItem(int controlId, const std::vector<std::string>& path) {
    auto* view = m_impl->ControlAs<TreeView>(controlId);
    if (view == nullptr) return;
    if (TreeNode* node = m_impl->TreeNodeAt(*view, path)) m_impl->ClickTreeNode(*view, node);
}

void Driver::SelectTreeItem(int controlId, HTREEITEM item) {
    auto* view = m_impl->ControlAs<TreeView>(controlId);
    if (view == nullptr) return;
    TreeNode* node = TreeModel::NodeOf(item);
    // Asked before the node is used, so that an item this tree does not hold is reported and not
    // clicked.
    if (!view->Model().Contains(node)) {
        ADD_FAILURE() << "not an item of tree " << controlId;
        return;
    }
    m_impl->ClickTreeNode(*view, node);
}

// Lists one level only, in the order shown. The text comes through the model, while the two image
// numbers are read from the node behind the index.
std::vector<TreeItem> Driver::TreeChildren(int controlId,
                                           const std::vector<std::string>& path) const {
    std::vector<TreeItem> children;
    auto* view = m_impl->ControlAs<TreeView>(controlId);
    TreeNode* node = view != nullptr ? m_impl->TreeNodeAt(*view, path) : nullptr;
    if (node == nullptr) return children;
    m_impl->Settle();
    const QModelIndex parent = view->Model().IndexOf(node);
    for (int row = 0; row < view->model()->rowCount(parent); ++row) {
        const QModelIndex index = view->model()->index(row, 0, parent);
        // Relies on the tree model keeping the TreeNode as the internal pointer of its indexes;
        // changing that there would break this cast.
        const auto* child = static_cast<const TreeNode*>(index.internalPointer());
        children.push_back({FromQt(index.data().toString()), child->image, child->selectedImage});
    }
    return children;
}

std::vector<std::string> Driver::SelectedTreePath(int controlId) const {
    std::vector<std::string> path;
    const auto* view = m_impl->ControlAs<TreeView>(controlId);
    if (view == nullptr) return path;
    // Climbs from the current item to the top level and puts each text in front, so the path reads
    // from the top down, in the form that SelectTreeItem takes.
    for (QModelIndex index = view->currentIndex(); index.isValid(); index = index.parent())
        path.insert(path.begin(), FromQt(index.data().toString()));
    return path;
}

// Control is called only to check that the control exists and to report it if not; the text is
// read through the dialog, as the program itself would read it.
std::string Driver::Text(int controlId) const {
    CDialog* dialog = Topmost();
    if (dialog == nullptr || m_impl->Control(controlId) == nullptr) return {};
    return dialog->GetDlgItemText(controlId);
}

bool Driver::IsEnabled(int controlId) const {
    const QWidget* widget = m_impl->Control(controlId);
    return widget != nullptr && widget->isEnabled();
}

// Also false when a parent of the control is hidden, as Qt counts a widget visible only if its
// ancestors are.
bool Driver::IsVisible(int controlId) const {
    const QWidget* widget = m_impl->Control(controlId);
    return widget != nullptr && widget->isVisible();
}

// Searches on its own instead of through Control, since a missing control is a valid answer here
// and must not fail the test.
bool Driver::Exists(int controlId) const {
    const CDialog* dialog = Topmost();
    if (dialog == nullptr) return false;
    const auto& controls = DialogAccess::Controls(*dialog);
    return std::any_of(controls.begin(), controls.end(),
                       [controlId](const auto& control) { return control.id == controlId; });
}

std::string Driver::AccessibleName(int controlId) const {
    return m_impl->AccessibleText(controlId, QAccessible::Name);
}

std::string Driver::AccessibleValue(int controlId) const {
    return m_impl->AccessibleText(controlId, QAccessible::Value);
}

// A separator appears as an empty string here and as 0 in MenuCommands, so the same position in
// both lists means the same item.
std::vector<std::string> Driver::MenuItems(const std::string& popup) const {
    std::vector<std::string> items;
    for (const QAction* item : m_impl->PopupItems(popup))
        items.push_back(item->isSeparator() ? std::string() : FromQt(item->text()));
    return items;
}

std::vector<int> Driver::MenuCommands(const std::string& popup) const {
    std::vector<int> commands;
    for (const QAction* item : m_impl->PopupItems(popup))
        commands.push_back(item->isSeparator() ? 0 : item->data().toInt());
    return commands;
}

std::string Driver::OpenMenu() const {
    const QMenu* menu = m_impl->OpenBarMenu();
    return menu != nullptr ? FromQt(menu->title()) : std::string();
}

// The highlighted item of the open menu, by mouse or keyboard; empty when no menu of the bar is
// open or nothing in it is highlighted.
std::string Driver::ActiveMenuItem() const {
    const QMenu* menu = m_impl->OpenBarMenu();
    const QAction* item = menu != nullptr ? menu->activeAction() : nullptr;
    return item != nullptr ? FromQt(item->text()) : std::string();
}

// Read from the menu's data without opening it, with separators as empty strings.
std::vector<std::string> Driver::SystemMenuItems() const {
    std::vector<std::string> items;
    CDialog* dialog = Topmost();
    const CMenu* menu = dialog != nullptr ? dialog->GetSystemMenu(false) : nullptr;
    if (menu == nullptr) return items;
    for (const MenuItemData& item : MenuAccess::Items(*menu))
        items.push_back(item.separator ? std::string() : item.text);
    return items;
}

// A reference to the live list: boxes shown later are added to it, and ClearMessageBoxes empties
// it under the caller.
const std::vector<MessageBoxRecord>& Driver::MessageBoxes() const {
    return m_impl->recorder.records;
}

void Driver::WhileNextMessageBoxOpen(std::function<void()> steps) {
    m_impl->recorder.whileOpen.push_back(std::move(steps));
}

void Driver::ClearMessageBoxes() {
    m_impl->recorder.records.clear();
}

// Shows a real Qt message box, in contrast to the recorder, and describes it. MessageBox does not
// return until the box is closed, so the inspection is scheduled beforehand, runs while the box is
// open and ends it by clicking OK.
ShownMessageBox Driver::ShowQtMessageBox(const CWnd* owner, const char* text, const char* caption) {
    ShownMessageBox shown{};
    const auto inspect = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Falls back to the visible top-level windows when Qt names no message box as the active
        // modal widget.
        if (box == nullptr) {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* candidate = qobject_cast<QMessageBox*>(window);
                    candidate && candidate->isVisible())
                    box = candidate;
            }
        }
        if (box == nullptr) return;
        const QWidget* ownerWindow = owner != nullptr ? WindowAccess::Widget(*owner) : nullptr;
        shown.caption = FromQt(box->windowTitle());
        shown.text = FromQt(box->text());
        shown.plainText = box->textFormat() == Qt::PlainText;
        shown.warningIcon = box->icon() == QMessageBox::Warning;
        shown.okButtonOnly = box->standardButtons() == QMessageBox::Ok;
        // The parent must be the top-level window around the owner, which lets the owner itself be
        // a child of that window, and the box must block that window alone.
        shown.onOwnerWindow = ownerWindow != nullptr &&
                              box->parentWidget() == ownerWindow->window() &&
                              box->windowModality() == Qt::WindowModal;
        // Has to be read while the box is open, as it describes the owner during that time.
        shown.ownerDisabled = owner != nullptr && !owner->IsWindowEnabled();
        // Comes last: it closes the box, so everything to be told about it must have been copied
        // by now.
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    };
    QtMessageBoxPresenter presenter;
    platform::SetMessageBoxPresenter(&presenter);
    QTimer::singleShot(0, inspect);  // runs inside the box's own message loop
    shown.result = MessageBox(owner, text, caption);
    // The presenter is a local object, so the recorder must be back in place before this function
    // returns.
    platform::SetMessageBoxPresenter(&m_impl->recorder);
    return shown;
}

bool Driver::SaveAsPng(const std::string& path) const {
    const CDialog* dialog = Topmost();
    return dialog != nullptr && SaveAsPng(*dialog, path);
}

// Has the window draw itself into the picture, so other windows lying over it do not show. False
// when there is no window or the file could not be written.
bool Driver::SaveAsPng(const CDialog& dialog, const std::string& path) const {
    m_impl->Settle();
    DialogWidget* window = DialogAccess::Window(dialog);
    return window != nullptr && window->grab().save(QString::fromStdString(path), "PNG");
}

// The size is in device pixels: on a screen with a scale of 2, a control 50 wide gives a picture
// 100 wide.
Picture Driver::Grab(int controlId) const {
    m_impl->Settle();
    QWidget* widget = m_impl->Control(controlId);
    return widget != nullptr ? PictureOf(widget->grab().toImage()) : Picture{};
}

// ratio stands for the screen's scale: a list with icons of 16 by 16 asks for up to 32 by 32
// pixels at 2.0. An empty picture means that the list or the row is missing.
Picture Driver::RowImagePicture(int controlId, int row, double ratio) const {
    const auto* view = m_impl->ControlAs<ListView>(controlId);
    if (view == nullptr || !view->Model().Valid(row)) return {};
    const auto icon =
        view->Model().data(view->Model().index(row, 0), Qt::DecorationRole).value<QIcon>();
    return PictureOf(icon.pixmap(view->iconSize(), ratio).toImage());
}

// Gives only the widths of the sizes that the icon offers.
std::vector<int> Driver::WindowIconSizes() const {
    std::vector<int> sizes;
    if (const DialogWidget* window = m_impl->TopWindow()) {
        for (const QSize size : window->windowIcon().availableSizes())
            sizes.push_back(size.width());
    }
    return sizes;
}

Picture Driver::WindowIconPicture(int size) const {
    const DialogWidget* window = m_impl->TopWindow();
    // The fixed ratio of 1.0 makes size a count of real pixels, whatever the scale of the screen
    // the test runs on.
    return window != nullptr
               ? PictureOf(window->windowIcon().pixmap(QSize(size, size), 1.0).toImage())
               : Picture{};
}

}  // namespace uitest
