#pragma once

#include <QRect>
#include <QSize>
#include <vector>

#include "platform/ResourceTemplates.h"

class DialogRouter;
class DialogWidget;
class QFont;
class QWidget;

namespace platform::ui {

struct BuiltControl {
    int id;
    ControlKind kind;
    QWidget* widget;
};

// The dialog font's base units, as templates are drawn for: the average width of
// the letters and the height of a line, in pixels.
QSize BaseUnits(const QFont& font);
QRect ToPixels(const Rect& rect, QSize baseUnits);

// Fills the window with the template's font, size, controls (in template order,
// which is also the tab order) and menu bar.
std::vector<BuiltControl> BuildDialog(const DialogTemplate& dialog, DialogWidget& window,
                                      DialogRouter& router);

}  // namespace platform::ui
