/*
 * Turns a dialog template into Qt widgets inside a DialogWidget. BuildDialog sets the window's
 * font, derives the base units from it, then makes, numbers and places the controls in template
 * order before it chains their tab order. Buttons, single-line edits, drop-down lists and menu
 * items report to the DialogRouter as commands, while list and tree views are handed the router
 * itself. The menu bar comes before the client size, because the window's height includes the bar.
 */
#include "platform/ui/qt/DialogBuilder.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cassert>

#include "platform/ResourceRegistry.h"
#include "platform/ui/Resources.h"
#include "platform/ui/qt/AccessibleNames.h"
#include "platform/ui/qt/CodePageEdit.h"
#include "platform/ui/qt/ControlProperties.h"
#include "platform/ui/qt/DialogRouter.h"
#include "platform/ui/qt/DialogWidget.h"
#include "platform/ui/qt/DropDownList.h"
#include "platform/ui/qt/GroupBoxStyle.h"
#include "platform/ui/qt/IconHandle.h"
#include "platform/ui/qt/ListBoxWidget.h"
#include "platform/ui/qt/ListView.h"
#include "platform/ui/qt/MenuItemText.h"
#include "platform/ui/qt/StaticText.h"
#include "platform/ui/qt/Text.h"
#include "platform/ui/qt/TreeView.h"

namespace platform::ui {
namespace {

// Scales with rounding to the nearest whole number, halves away from zero: 50 * 7 / 4 gives (350 +
// 2) / 4 = 88, and -50 gives -88. The product is 64 bits wide so that it cannot overflow; the
// denominator must be positive.
int MulDivRounded(int value, int numerator, int denominator) {
    const long long product = static_cast<long long>(value) * numerator;
    return static_cast<int>((product + (product >= 0 ? denominator / 2 : -denominator / 2)) /
                            denominator);
}

QWidget* MakeButton(const ControlTemplate& control, DialogRouter& router, QWidget* parent) {
    auto* button = new QPushButton(ToQt(control.text), parent);
    button->setDefault(control.style & kDefaultButton);
    // Off, so that Enter on a focused button without the default flag can pass on to DialogWidget,
    // whose EnterCommand answers with that button's id.
    button->setAutoDefault(false);
    // The id is copied, as the connection outlives the reference to the template.
    QObject::connect(button, &QPushButton::clicked, &router,
                     [&router, id = control.id] { router.Command(id, BN_CLICKED); });
    return button;
}

QWidget* MakeGroupBox(const ControlTemplate& control, QWidget* parent) {
    auto* group = new QGroupBox(ToQt(control.text), parent);
    DrawTitleOnFrameLine(*group);
    return group;
}

QWidget* MakeLabel(const ControlTemplate& control, QWidget* parent) {
    auto* label =
        new StaticText((control.style & kCentered) ? Qt::AlignHCenter : Qt::AlignLeft, parent);
    if (control.style & kSunken) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->SetText(ToQt(control.text));
    return label;
}

QWidget* MakeIcon(const ControlTemplate& control, QWidget* parent) {
    auto* label = new StaticText(Qt::AlignLeft, parent);
    // Without an icon the label stays empty, but it still takes its place in the dialog.
    if (const HICON icon = LoadIcon(control.iconId); icon != nullptr) label->SetIcon(icon->Icon());
    return label;
}

QWidget* MakeEdit(const ControlTemplate& control, DialogRouter& router, QWidget* parent) {
    auto* edit = new CodePageEdit(parent);
    edit->setFrame(control.style & kBorder);
    edit->SetReadOnly(control.style & kReadOnly);
    if (control.style & kStaticEdge) edit->SetStaticEdge();
    // QLineEdit emits textChanged for text set by code as well as for typing, so EN_CHANGE follows
    // both unless the edit's signals are blocked.
    QObject::connect(edit, &QLineEdit::textChanged, &router,
                     [&router, id = control.id] { router.Command(id, EN_CHANGE); });
    return edit;
}

// A multi-line edit shows a text for reading: the program has none that the user
// types, which would need the code page's filter of CodePageEdit.
QWidget* MakeTextBox(const ControlTemplate& control, QWidget* parent) {
    // The assert catches a wrong template in debug builds; the box is made read-only below in
    // either case.
    assert(control.style & kReadOnly);
    auto* box = new QPlainTextEdit(parent);
    box->setReadOnly(true);
    box->setTabChangesFocus(true);
    box->setVerticalScrollBarPolicy((control.style & kVScroll) ? Qt::ScrollBarAsNeeded
                                                               : Qt::ScrollBarAlwaysOff);
    return box;
}

QWidget* MakeDropDown(const ControlTemplate& control, DialogRouter& router, QWidget* parent) {
    auto* combo = new DropDownList(parent);
    // Only recorded on the widget: DropDownList does no sorting of its own.
    combo->setProperty(kSortedProperty, static_cast<bool>(control.style & kSorted));
    // QComboBox emits activated for the user's choice, even of the entry already shown, and not
    // when code sets the current entry.
    QObject::connect(combo, &QComboBox::activated, &router,
                     [&router, id = control.id] { router.Command(id, CBN_SELCHANGE); });
    return combo;
}

QWidget* MakeControl(const ControlTemplate& control, QSize units, DialogRouter& router,
                     QWidget* parent) {
    switch (control.kind) {
        case ControlKind::PushButton:
            return MakeButton(control, router, parent);
        case ControlKind::GroupBox:
            return MakeGroupBox(control, parent);
        case ControlKind::Label:
            return MakeLabel(control, parent);
        case ControlKind::Icon:
            return MakeIcon(control, parent);
        case ControlKind::Edit:
            // A multi-line edit gets no router, so it sends no EN_CHANGE.
            return (control.style & kMultiLine) ? MakeTextBox(control, parent)
                                                : MakeEdit(control, router, parent);
        case ControlKind::DropDownList:
            return MakeDropDown(control, router, parent);
        case ControlKind::ListBox:
            // The list box needs the horizontal base unit to turn its tab stops into pixels.
            return new ListBoxWidget(control.style, units.width(), parent);
        case ControlKind::ListView:
            return new ListView(control.id, control.style, &router, parent);
        case ControlKind::TreeView:
            return new TreeView(control.id, control.style, &router, parent);
    }
    // Reached only by a kind that has no case above. BuildDialog uses the widget at once, so a new
    // kind needs its case here.
    return nullptr;
}

// Drop-down lists are as tall as their closed field; the template's height is
// that of the open list. Icons take their image's size.
QRect PlaceControl(const ControlTemplate& control, QWidget* widget, QSize units) {
    QRect place = ToPixels(control.rect, units);
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        const int fieldHeight = combo->sizeHint().height();
        // The height left under the field decides how many entries the open list shows: 60 pixels
        // with a field of 20 give (60 - 20) / 20 + 1 = 3. A template height below the field's
        // still leaves one entry.
        combo->setMaxVisibleItems(std::max(1, (place.height() - fieldHeight) / fieldHeight + 1));
        place.setHeight(fieldHeight);
    } else if (control.kind == ControlKind::Icon) {
        place.setSize(QSize(32, 32));
    }
    return place;
}

// A widget that takes no focus by itself stays that way, even with kTabStop. Without that style
// the others can be clicked into but are skipped by Tab. SetTabOrder recognises tab stops by the
// StrongFocus set here, so this must run first.
void SetFocusRules(const ControlTemplate& control, QWidget* widget) {
    if (widget->focusPolicy() == Qt::NoFocus) return;
    widget->setFocusPolicy((control.style & kTabStop) ? Qt::StrongFocus : Qt::ClickFocus);
}

// Links each tab stop to the one before it: for an edit, a label and two buttons it joins the edit
// to the first button and that one to the second. Fewer than two tab stops need no link.
void SetTabOrder(const std::vector<BuiltControl>& controls) {
    QWidget* previous = nullptr;
    for (const BuiltControl& control : controls) {
        if (control.widget->focusPolicy() != Qt::StrongFocus) continue;
        if (previous != nullptr) QWidget::setTabOrder(previous, control.widget);
        previous = control.widget;
    }
}

void BuildMenuBar(int menuId, DialogWidget& window, DialogRouter& router) {
    const MenuTemplate* menu = platform::FindMenu(menuId);
    // An unknown menu id leaves the window without a bar, and SetClientSize then reserves no
    // height for one.
    if (menu == nullptr) return;
    auto* bar = new QMenuBar(&window);
    for (const MenuPopup& popup : menu->popups) {
        QMenu* items = bar->addMenu(ToQt(popup.text));
        for (const MenuItem& item : popup.items) {
            // An item without text stands for a separator and gets no command.
            if (item.text == nullptr) {
                items->addSeparator();
                continue;
            }
            QAction* action = items->addAction(QString());
            SetMenuItemText(*action, item.text);
            action->setData(item.command);
            // The command as the item has it then: ModifyMenu may give it another.
            QObject::connect(action, &QAction::triggered, &router, [&router, action] {
                router.Command(action->data().toInt(), BN_CLICKED);
            });
        }
    }
    window.SetMenuBar(bar);
}

}  // namespace

// Takes the advance of all 52 letters and halves it with rounding up after the division by 26: 338
// pixels give 13, then (13 + 1) / 2 = 7 for an average of 6.5.
QSize BaseUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {(letters / 26 + 1) / 2, metrics.height()};
}

// A horizontal template unit is a quarter of the base width, a vertical one an eighth of the base
// height. With base units of 7 by 16, x = 7 becomes 12, y = 7 becomes 14 and cx = 50 becomes 88.
// Width and height are rounded apart from the position, so controls of equal template size stay
// equal in pixels wherever they stand.
QRect ToPixels(const Rect& rect, QSize units) {
    const int left = MulDivRounded(rect.x, units.width(), 4);
    const int top = MulDivRounded(rect.y, units.height(), 8);
    return {left, top, MulDivRounded(rect.cx, units.width(), 4),
            MulDivRounded(rect.cy, units.height(), 8)};
}

std::vector<BuiltControl> BuildDialog(const DialogTemplate& dialog, DialogWidget& window,
                                      DialogRouter& router) {
    // Set before any control is made: the controls inherit this font, and the base units and the
    // drop-down lists' field height are measured in it.
    window.setFont(QFont(QString::fromLatin1(dialog.fontName), dialog.fontPoints));
    window.setWindowTitle(ToQt(dialog.caption));
    const QSize units = BaseUnits(window.font());
    std::vector<BuiltControl> controls;
    controls.reserve(dialog.controls.size());
    for (const ControlTemplate& control : dialog.controls) {
        // The client area becomes the parent and owner of the widget; the returned list only
        // points to it.
        QWidget* widget = MakeControl(control, units, router, window.Client());
        SetControlId(widget, control.id);
        SetFocusRules(control, widget);
        widget->setGeometry(PlaceControl(control, widget, units));
        controls.push_back({control.id, control.kind, widget});
    }
    SetTabOrder(controls);
    SetAccessibleNames(dialog, window, controls);
    if (dialog.menuId != 0) BuildMenuBar(dialog.menuId, window, router);
    // Only the size of the template's rectangle is used here; its position is left to the caller.
    window.SetClientSize(ToPixels(dialog.rect, units).size());
    return controls;
}

}  // namespace platform::ui
