#pragma once

#include <QObject>
#include <functional>

namespace platform::ui {

// While a wait cursor is shown the handler keeps the event loop busy; windows
// still repaint through these calls, made as controls change (paint and other
// non-input events only, a few times a second at most).
void BeginBusy();
void EndBusy();
void PaintIfBusy();
// The same without counting calls: for a handler that waits for other threads.
void PaintIfDue();
bool IsBusy();

// Runs `then` from the event loop once the last wait cursor is gone, unless
// `context` is gone by then: for work that a repaint in between should not do.
void AfterBusy(QObject* context, std::function<void()> then);

}  // namespace platform::ui
