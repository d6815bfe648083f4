// The main of every test program that shows dialogs: Qt's offscreen platform, one
// QApplication for all tests, and a check that each test closed its dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "platform/ui/CDialog.h"
#include "platform/ui/qt/DialogAccess.h"
#include "platform/ui/qt/OpenDialogs.h"

namespace {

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
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new OpenDialogCheck);
    return RUN_ALL_TESTS();
}
