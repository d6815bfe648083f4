#pragma once

#include <functional>

namespace uitest {
class Driver;
}

// Runs the program as its application object does and opens a modal dialog over the main
// window with `open`; `inside` runs in that dialog and closes it. Checks that the dialog
// showed, that the main window was disabled meanwhile and is the topmost, enabled window
// again afterwards, and that every window has ended when the program has.
void RunDialogOverMainWindow(uitest::Driver& driver, const std::function<void()>& open,
                             const std::function<void()>& inside);
