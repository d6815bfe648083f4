#pragma once

#include <QApplication>
#include <memory>

namespace platform::ui {

// Creates the Qt application, in the program's style (DeferredIconStyle). Where Qt
// cannot open a window (no display, a display that refuses the connection, no
// platform plugin) it would abort with a page of advice; instead the program writes
// one line that names the cause on standard error and ends with status 1. Qt's other
// messages of the start go out as they would.
std::unique_ptr<QApplication> StartQtApplication(int& argc, char** argv);

}  // namespace platform::ui
