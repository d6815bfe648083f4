#include "platform/ui/qt/AccessibleNames.h"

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

bool IsLeftOf(const Rect& label, const Rect& control) {
    const int middle = label.y + label.cy / 2;
    return Right(label) <= control.x + 2 && middle >= control.y && middle <= Bottom(control);
}

bool IsAbove(const Rect& label, const Rect& control) {
    const bool overlaps = label.x < Right(control) && Right(label) > control.x;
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
        if (fits(candidate) && (best == nullptr || score(candidate) > score(*best)))
            best = &candidate;
    }
    return best;
}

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
    if (index > 0 && IsLabel(all[index - 1])) return &all[index - 1];
    return nullptr;
}

const ControlTemplate* GroupAround(std::span<const ControlTemplate> all, const Rect& place) {
    return Best(
        all,
        [&](const ControlTemplate& c) {
            return c.kind == ControlKind::GroupBox && HasText(c) && Contains(c.rect, place);
        },
        [](const ControlTemplate& c) { return -(c.rect.cx * c.rect.cy); });
}

QString Readable(const char* text) {
    QString name = ToQt(text);
    name.remove(QLatin1Char('&'));
    name.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return name.simplified();
}

QString NameOf(const DialogTemplate& dialog, std::size_t index) {
    const std::span<const ControlTemplate> all = dialog.controls;
    const ControlTemplate& control = all[index];
    if (ShowsOwnText(control) && HasText(control)) return Readable(control.text);
    if (const ControlTemplate* label = LabelFor(all, index)) return Readable(label->text);
    if (const ControlTemplate* group = GroupAround(all, control.rect)) return Readable(group->text);
    return Readable(dialog.caption);
}

}  // namespace

void SetAccessibleNames(const DialogTemplate& dialog, const std::vector<BuiltControl>& controls) {
    for (std::size_t i = 0; i < controls.size(); ++i)
        controls[i].widget->setAccessibleName(NameOf(dialog, i));
}

}  // namespace platform::ui
