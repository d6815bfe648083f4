#include "platform/test/Offscreen.h"

#include <QApplication>
#include <cstdlib>

namespace uitest {

int RunOffscreen(int argc, char** argv, const std::function<int()>& work) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    return work();
}

}  // namespace uitest
