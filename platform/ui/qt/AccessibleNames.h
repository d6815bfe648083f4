#pragma once

#include <vector>

#include "platform/ui/qt/DialogBuilder.h"

namespace platform::ui {

// Names every control for screen readers and automation: a control that shows no
// text of its own takes its label's (the static text on its left, else just above
// it, else just before it in template order), else the caption of the group box
// around it, else the dialog's caption.
void SetAccessibleNames(const DialogTemplate& dialog, const std::vector<BuiltControl>& controls);

}  // namespace platform::ui
