/*
 * Keeps the wait cursor and the busy state on for as long as an object lives, and runs work on the
 * platform's pool meanwhile. The Run methods hand the pool PaintWhileWaiting as the callback for
 * the time they wait.
 */
#include "platform/ui/CWaitCursor.h"

#include <QApplication>

#include "platform/WorkPool.h"
#include "platform/ui/qt/BusyPainting.h"

CWaitCursor::CWaitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    platform::ui::BeginBusy();
}

CWaitCursor::~CWaitCursor() {
    platform::ui::EndBusy();
    QApplication::restoreOverrideCursor();
}

void CWaitCursor::Restore() {
    // Replaces the cursor on top of Qt's stack and pushes none, so the one restoreOverrideCursor
    // in the destructor still balances the constructor.
    QApplication::changeOverrideCursor(Qt::WaitCursor);
}

void CWaitCursor::RunInParallel(std::size_t count, const std::function<void(std::size_t)>& work) {
    platform::RunInParallel(count, work, [this] { PaintWhileWaiting(); });
}

void CWaitCursor::RunInParallelAlongside(std::size_t count,
                                         const std::function<void(std::size_t)>& work,
                                         const std::function<void()>& own) {
    platform::RunInParallelAlongside(count, work, own, [this] { PaintWhileWaiting(); });
}

void CWaitCursor::RunOnPool(const std::function<void()>& task) {
    platform::RunOnPool(task, [this] { PaintWhileWaiting(); });
}

void CWaitCursor::PaintWhileWaiting() const {
    platform::ui::PaintIfDue();
}
