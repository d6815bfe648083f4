/*
 * Gives drop-down lists their own accessible interface, which reports the shown entry as the value
 * and leaves the name to QAccessibleWidget. The first list constructed installs the factory
 * through which Qt obtains it.
 */
#include "platform/ui/qt/DropDownList.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>

namespace {

class DropDownAccessible : public QAccessibleWidget {
  public:
    explicit DropDownAccessible(DropDownList* list)
        : QAccessibleWidget(list, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Value ? List()->currentText() : QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = List()->view()->isVisible();
        state.collapsed = !state.expanded;
        return state;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        // The one action both opens and closes: on an open list it hides the popup.
        if (action != showMenuAction()) return QAccessibleWidget::doAction(action);
        if (List()->view()->isVisible())
            List()->hidePopup();
        else
            List()->showPopup();
    }

  private:
    DropDownList* List() const { return static_cast<DropDownList*>(widget()); }
};

// Qt asks for the object's class and then for its base classes. Comparing the name as well as the
// type answers at DropDownList's own turn; nullptr leaves the question to other factories.
QAccessibleInterface* MakeDropDownAccessible(const QString& className, QObject* object) {
    auto* list = qobject_cast<DropDownList*>(object);
    return className == QLatin1String(DropDownList::staticMetaObject.className()) && list
               ? new DropDownAccessible(list)
               : nullptr;
}

}  // namespace

DropDownList::DropDownList(QWidget* parent) : QComboBox(parent) {
    // A static local, so that the factory is installed once however many lists are made.
    [[maybe_unused]] static const bool installed =
        (QAccessible::installFactory(&MakeDropDownAccessible), true);
}
