/*
 * Builds a QApplication around one call of work, without starting an event loop here.
 */
#include "platform/test/Offscreen.h"

#include <QApplication>
#include <cstdlib>

#include "platform/ui/qt/DeferredIconStyle.h"

namespace uitest {

int RunOffscreen(int argc, char** argv, const std::function<int()>& work) {
    // Must come before the QApplication, which picks its platform during construction.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    platform::ui::UseDeferredIconStyle();  // the program's style
    return work();
}

}  // namespace uitest
