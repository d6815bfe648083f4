/*
 * Gives the controls of a dialog the names that a screen reader speaks, worked out from the
 * template's texts and rectangles. SetAccessibleNames finds the text that names each control and
 * records the link between the two widgets as Qt properties. FollowText reads those properties
 * when a text changes and renames the widgets that depend on it, so it has no effect on a widget
 * that SetAccessibleNames has not marked.
 */
#include "platform/ui/qt/AccessibleNames.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <string_view>

#include "platform/ui/qt/Text.h"

namespace platform::ui {
namespace {

constexpr int kLabelGap = 12;  // dialog units between a label and the control under it

bool HasText(const ControlTemplate& control) {
    return std::string_view(control.text).size() > 0;
}

bool IsLabel(const ControlTemplate& control) {
    return control.kind == ControlKind::Label && HasText(control);
}

bool ShowsOwnText(const ControlTemplate& control) {
    return control.kind == ControlKind::PushButton || control.kind == ControlKind::GroupBox ||
           control.kind == ControlKind::Label;
}

int Bottom(const Rect& r) {
    return r.y + r.cy;
}
int Right(const Rect& r) {
    return r.x + r.cx;
}

// The label may reach up to 2 units into the control, and its middle must lie within the control's
// height: a label at y 10, 8 high, has its middle at 14 and fits a control from 8 to 22.
bool IsLeftOf(const Rect& label, const Rect& control) {
    const int middle = label.y + label.cy / 2;
    return Right(label) <= control.x + 2 && middle >= control.y && middle <= Bottom(control);
}

bool IsAbove(const Rect& label, const Rect& control) {
    const bool overlaps = label.x < Right(control) && Right(label) > control.x;
    // A label ending at 18 over a control at 21 leaves a gap of 3 and fits; -1 still allows an
    // overlap of one unit, and 13 is too far.
    const int gap = control.y - Bottom(label);
    return overlaps && gap >= -1 && gap <= kLabelGap;
}

bool Contains(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && Right(inner) <= Right(outer) &&
           Bottom(inner) <= Bottom(outer);
}

// The best control by `score` (higher wins) among those that `fits`, or nullptr.
template <class Fits, class Score>
const ControlTemplate* Best(std::span<const ControlTemplate> all, Fits fits, Score score) {
    const ControlTemplate* best = nullptr;
    for (const ControlTemplate& candidate : all) {
        // The comparison is strict, so of equal scores the first in template order wins.
        if (fits(candidate) && (best == nullptr || score(candidate) > score(*best)))
            best = &candidate;
    }
    return best;
}

// Nearness decides within each step: the rightmost label on the left, then the lowest one above.
// The control cannot find itself here, as NamingControl has already returned any label that has
// text.
const ControlTemplate* LabelFor(std::span<const ControlTemplate> all, std::size_t index) {
    const Rect& place = all[index].rect;
    if (const auto* left = Best(
            all, [&](const ControlTemplate& c) { return IsLabel(c) && IsLeftOf(c.rect, place); },
            [](const ControlTemplate& c) { return Right(c.rect); }))
        return left;
    if (const auto* above = Best(
            all, [&](const ControlTemplate& c) { return IsLabel(c) && IsAbove(c.rect, place); },
            [](const ControlTemplate& c) { return Bottom(c.rect); }))
        return above;
    // The last resort ignores position and takes a label that comes just before the control in the
    // template.
    if (index > 0 && IsLabel(all[index - 1])) return &all[index - 1];
    return nullptr;
}

// The area is negated so that the innermost box wins: 100 by 50 scores -5000 and beats 200 by 100
// at -20000.
const ControlTemplate* GroupAround(std::span<const ControlTemplate> all, const Rect& place) {
    return Best(
        all,
        [&](const ControlTemplate& c) {
            return c.kind == ControlKind::GroupBox && HasText(c) && Contains(c.rect, place);
        },
        [](const ControlTemplate& c) { return -(c.rect.cx * c.rect.cy); });
}

// What a reader hears of a text: without the mnemonic marks that buttons and group
// boxes draw as underlines, its lines that hold text joined by a blank.
QString Readable(const QString& text, bool mnemonics) {
    QString name;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skips the mark and keeps the character after it, whatever it is: "&Save" gives "Save"
        // and "A && B" gives "A & B". A mark at the very end is dropped.
        if (mnemonics && text[i] == QLatin1Char('&') && ++i == text.size()) break;
        name += text[i];
    }
    QStringList lines = name.split(QLatin1Char('\n'));
    for (QString& line : lines) line = line.trimmed();
    // A null QString equals an empty one, so this removes the lines that trimming left empty.
    lines.removeAll(QString());
    return lines.join(QLatin1Char(' '));
}

bool HasMnemonics(const QWidget& widget) {
    return qobject_cast<const QAbstractButton*>(&widget) != nullptr ||
           qobject_cast<const QGroupBox*>(&widget) != nullptr;
}

// The control whose text names the control at index; nullptr for the dialog's caption.
const ControlTemplate* NamingControl(std::span<const ControlTemplate> all, std::size_t index) {
    const ControlTemplate& control = all[index];
    if (ShowsOwnText(control) && HasText(control)) return &control;
    if (const ControlTemplate* label = LabelFor(all, index)) return label;
    return GroupAround(all, control.rect);
}

// A control named by another's text remembers it, and that one knows it names others.
constexpr const char* kNamedBy = "sonvellaNamedBy";
constexpr const char* kNamesOthers = "sonvellaNamesOthers";
constexpr const char* kShowsOwnText = "sonvellaShowsOwnText";

}  // namespace

void SetAccessibleNames(const DialogTemplate& dialog, QWidget& window,
                        const std::vector<BuiltControl>& controls) {
    const std::span<const ControlTemplate> all = dialog.controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        QWidget* widget = controls[i].widget;
        widget->setProperty(kShowsOwnText, ShowsOwnText(all[i]));
        const ControlTemplate* naming = NamingControl(all, i);
        // An index into the template is used on the widgets here, so controls must be in the order
        // of dialog.controls.
        QWidget* source = naming != nullptr ? controls[naming - all.data()].widget : &window;
        const QString text = ToQt(naming != nullptr ? naming->text : dialog.caption);
        // The source widget decides about the marks, since the text is its own: an ampersand in a
        // plain label's text stays.
        widget->setAccessibleName(Readable(text, HasMnemonics(*source)));
        if (source == widget) continue;
        // The window can be the source too, so a control named by the caption follows later
        // changes of it.
        widget->setProperty(kNamedBy, QVariant::fromValue<QObject*>(source));
        source->setProperty(kNamesOthers, true);
    }
}

void FollowText(QWidget& widget, const QString& text) {
    const QString name = Readable(text, HasMnemonics(widget));
    // A control that shows a text of its own is named by it once it has one.
    if (widget.property(kShowsOwnText).toBool() && !name.isEmpty()) {
        widget.setAccessibleName(name);
        // With the link gone, a later change of the former source no longer overwrites the
        // control's own name.
        widget.setProperty(kNamedBy, QVariant());
    }
    if (!widget.property(kNamesOthers).toBool()) return;
    for (QWidget* named : widget.window()->findChildren<QWidget*>()) {
        if (named->property(kNamedBy).value<QObject*>() == &widget) named->setAccessibleName(name);
    }
}

}  // namespace platform::ui
