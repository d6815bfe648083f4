#include "platform/ui/qt/BusyPainting.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <chrono>
#include <utility>
#include <vector>

namespace platform::ui {
namespace {

using Clock = std::chrono::steady_clock;

// A window asked to repaint waits at most this, the work between two checks,
// and the paint itself: well below 50 ms.
constexpr auto kPaintInterval = std::chrono::milliseconds(20);
constexpr unsigned kCallsPerClockRead = 64;  // reading the clock on every change costs too much

struct Deferred {
    QPointer<QObject> context;
    std::function<void()> then;
};

struct Busy {
    int depth = 0;
    unsigned calls = 0;
    Clock::time_point lastPaint;
    std::vector<Deferred> deferred;
};

Busy& State() {
    static Busy busy;
    return busy;
}

}  // namespace

void BeginBusy() {
    if (State().depth++ == 0) State().lastPaint = Clock::now();
}

void EndBusy() {
    if (--State().depth > 0) return;
    for (Deferred& work : std::exchange(State().deferred, {}))
        if (work.context)
            QMetaObject::invokeMethod(work.context, std::move(work.then), Qt::QueuedConnection);
}

bool IsBusy() {
    return State().depth > 0;
}

void AfterBusy(QObject* context, std::function<void()> then) {
    if (IsBusy())
        State().deferred.push_back({context, std::move(then)});
    else
        QMetaObject::invokeMethod(context, std::move(then), Qt::QueuedConnection);
}

// A handler that began between the end of the last one and this turn of the
// event loop is waited for too.
void RunWhenIdle(QObject* context, std::function<void()> handler) {
    AfterBusy(context, [context = QPointer(context), handler = std::move(handler)]() mutable {
        if (!context) return;
        if (IsBusy())
            RunWhenIdle(context, std::move(handler));
        else
            handler();
    });
}

void PaintIfBusy() {
    Busy& busy = State();
    if (busy.depth == 0 || ++busy.calls % kCallsPerClockRead != 0) return;
    PaintIfDue();
}

// Never inlined, so that a count of the instructions of a handler can leave out
// its painting, which depends on the clock and not on the work.
[[gnu::noinline]] void PaintIfDue() {
    Busy& busy = State();
    if (busy.depth == 0) return;
    const auto now = Clock::now();
    if (now - busy.lastPaint < kPaintInterval) return;
    busy.lastPaint = now;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Paints what the events just handled asked for, rather than at the next turn.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

}  // namespace platform::ui
