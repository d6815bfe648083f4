/*
 * Shows a request as a message box and blocks until it closes, in the box's own exec when there is
 * an owner, else in a local event loop. The result is IDOK however the box was closed.
 */
#include "platform/ui/qt/QtMessageBoxPresenter.h"

#include <QEventLoop>
#include <QMessageBox>

#include "platform/CommandIds.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/qt/Text.h"
#include "platform/ui/qt/WindowImpl.h"

int QtMessageBoxPresenter::Present(const platform::MessageBoxRequest& request) {
    QWidget* owner = request.owner != nullptr ? WindowAccess::Widget(*request.owner) : nullptr;
    QMessageBox box(QMessageBox::Warning, platform::ui::ToQt(request.caption),
                    platform::ui::ToQt(request.text), QMessageBox::Ok,
                    owner != nullptr ? owner->window() : nullptr);
    box.setTextFormat(Qt::PlainText);
    if (owner != nullptr) {
        auto& ownerState = WindowAccess::Of(*request.owner);
        // Counts the box against its owner just while exec runs; both steps must stay paired
        // around it.
        ++ownerState.openModalsOwned;
        box.setWindowModality(Qt::WindowModal);
        box.exec();
        --ownerState.openModalsOwned;
        return IDOK;
    }
    // exec() would make even a non-modal box application-modal, so the box is only shown and its
    // finished signal ends this loop.
    QEventLoop loop;
    QObject::connect(&box, &QMessageBox::finished, &loop, &QEventLoop::quit);
    box.setWindowModality(Qt::NonModal);
    box.show();
    loop.exec(QEventLoop::DialogExec);
    return IDOK;
}
