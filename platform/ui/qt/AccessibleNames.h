#pragma once

#include <QString>
#include <vector>

#include "platform/ui/qt/DialogBuilder.h"

namespace platform::ui {

// Names every control for screen readers and automation: a button, group box or
// static text by its own text; any other control, or one of those without text,
// by its label (the static text on its left, else just above it, else just before
// it in template order), else by the caption of the group box around it, else by
// the dialog's caption.
void SetAccessibleNames(const DialogTemplate& dialog, QWidget& window,
                        const std::vector<BuiltControl>& controls);

// After the program set the text of a control or the caption of a dialog: the
// names that come from that text follow it.
void FollowText(QWidget& widget, const QString& text);

}  // namespace platform::ui
