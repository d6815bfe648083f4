/*
 * Registers the application object and runs the program around its InitInstance. The object has to
 * exist before RunApplication is called, which sets up Qt and the platform, calls InitInstance and
 * then undoes what must not outlast it.
 */
#include "platform/ui/CWinApp.h"

#include <QApplication>
#include <memory>

#include "platform/CodePage.h"
#include "platform/fs/Drives.h"
#include "platform/fs/FileSizeSignal.h"
#include "platform/ui/qt/QtMessageBoxPresenter.h"
#include "platform/ui/qt/QtStart.h"
#include "platform/ui/qt/SessionBus.h"

namespace {

CWinApp*& TheApp() {
    // A static inside the function is ready at its first use, so a global CWinApp can register
    // whatever the order in which globals are built.
    static CWinApp* app = nullptr;
    return app;
}

}  // namespace

CWinApp::CWinApp(const char*) {
    // The first object stays registered; a later one does not replace it.
    if (TheApp() == nullptr) TheApp() = this;
}

CWinApp::~CWinApp() {
    if (TheApp() == this) TheApp() = nullptr;
}

bool CWinApp::InitInstance() {
    return false;
}

CWinApp* AfxGetApp() {
    return TheApp();
}

int RunApplication(int argc, char** argv) {
    platform::ui::RefuseSessionBusAutolaunch();
    const std::unique_ptr<QApplication> application = platform::ui::StartQtApplication(argc, argv);
    // The program ends when InitInstance returns, never because a window closed.
    QApplication::setQuitOnLastWindowClosed(false);
    platform::IgnoreFileSizeSignal();
    platform::SelectCodePageFromEnvironment();
    platform::UseSystemDrives();
    QtMessageBoxPresenter presenter;
    platform::SetMessageBoxPresenter(&presenter);
    if (AfxGetApp() != nullptr) AfxGetApp()->InitInstance();
    // The presenter is a local object, so it is withdrawn before it goes out of scope.
    platform::SetMessageBoxPresenter(nullptr);
    // Widgets given to deleteLater are deleted now, while the QApplication still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return AfxGetApp() != nullptr ? 0 : 1;
}
