// The main of every test program that shows dialogs: Qt's offscreen platform, one
// QApplication for all tests, and a check that each test closed its dialogs.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <string>

#include "platform/ui/CDialog.h"
#include "platform/ui/qt/DeferredIconStyle.h"
#include "platform/ui/qt/DialogAccess.h"
#include "platform/ui/qt/OpenDialogs.h"

namespace {

QtMessageHandler g_defaultHandler = nullptr;

// The offscreen platform says so whenever a menu pops up; that is no news.
void QuietOffscreenNotices(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
    if (message.startsWith(QStringLiteral("This plugin does not support")) || !g_defaultHandler)
        return;
    g_defaultHandler(type, context, message);
}

// Qt wants a private runtime folder; tests get one of their own.
void ProvideRuntimeFolder() {
    if (std::getenv("XDG_RUNTIME_DIR") != nullptr) return;
    const std::string folder = "/tmp/sonvella-tests-runtime-" + std::to_string(getuid());
    mkdir(folder.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
}

class OpenDialogCheck final : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        const std::vector<CDialog*> open = platform::ui::OpenDialogs();
        for (CDialog* dialog : open) {
            ADD_FAILURE() << "the test left dialog " << DialogAccess::TemplateId(*dialog)
                          << " open";
            dialog->DestroyWindow();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ProvideRuntimeFolder();
    g_defaultHandler = qInstallMessageHandler(QuietOffscreenNotices);
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    platform::ui::UseDeferredIconStyle();  // the program's style
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new OpenDialogCheck);
    return RUN_ALL_TESTS();
}
