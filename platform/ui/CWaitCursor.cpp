#include "platform/ui/CWaitCursor.h"

#include <QApplication>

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
    QApplication::changeOverrideCursor(Qt::WaitCursor);
}
