#pragma once

#include <QObject>
#include <functional>

namespace platform::ui {

// While a wait cursor is shown the handler keeps the event loop busy; windows
// still repaint through these calls, made as controls change (paint and other
// non-input events only, every 20 ms at most).
void BeginBusy();
void EndBusy();
void PaintIfBusy();
// The same without counting calls: for a handler that waits for other threads.
void PaintIfDue();
bool IsBusy();

// Busy for its lifetime, without a wait cursor of its own: for long work of a
// control, which may run outside any handler's wait cursor.
struct BusyStretch {
    BusyStretch() { BeginBusy(); }
    ~BusyStretch() { EndBusy(); }
    BusyStretch(const BusyStretch&) = delete;
    BusyStretch& operator=(const BusyStretch&) = delete;
};

// Runs `then` from the event loop once the last wait cursor is gone, unless
// `context` is gone by then: for work that a repaint in between should not do.
// It may run while a later handler paints, so it updates views only.
void AfterBusy(QObject* context, std::function<void()> then);

// Runs `handler` from the event loop when no handler is busy, unless `context`
// is gone by then: for a command that may arrive while a handler waits for the
// work pool (a system menu item), which must not change what the work reads.
void RunWhenIdle(QObject* context, std::function<void()> handler);

}  // namespace platform::ui
