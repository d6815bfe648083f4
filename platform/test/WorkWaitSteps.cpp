#include "platform/test/WorkWaitSteps.h"

#include <gtest/gtest.h>

#include <QObject>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/WorkPool.h"

namespace uitest {

namespace {

constexpr auto kLongestHold = std::chrono::seconds(10);

// What the pool's threads wait for.
struct Gate {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;

    void Wait() {
        std::unique_lock lock(mutex);
        opened.wait_for(lock, kLongestHold, [this] { return open; });
    }
    void Open() {
        {
            std::lock_guard lock(mutex);
            open = true;
        }
        opened.notify_all();
    }
};

}  // namespace

struct WorkWaitSteps::Impl {
    QObject context;             // posted calls go with it
    std::shared_ptr<Gate> gate;  // of the steps queued last
    int pending = 0;

    // A posted call that finds no wait is posted again, for the next turn.
    void PostUntilWaiting(std::function<void()> steps, std::shared_ptr<Gate> own) {
        QMetaObject::invokeMethod(
            &context,
            [this, steps = std::move(steps), own = std::move(own)]() mutable {
                if (!platform::IsWaitingForWork()) {
                    PostUntilWaiting(std::move(steps), std::move(own));
                    return;
                }
                --pending;
                steps();
                Open(*own);
            },
            Qt::QueuedConnection);
    }

    // Steps queued by these steps keep the pool's threads held.
    void Open(Gate& own) {
        if (&own == gate.get()) {
            platform::SetWorkerDelay({});
            gate.reset();
        }
        own.Open();
    }
};

WorkWaitSteps::WorkWaitSteps() : m_impl(std::make_unique<Impl>()) {}

WorkWaitSteps::~WorkWaitSteps() {
    if (m_impl->pending > 0) ADD_FAILURE() << "steps were queued for a wait that never came";
    if (m_impl->gate) m_impl->Open(*m_impl->gate);
}

void WorkWaitSteps::Queue(std::function<void()> steps) {
    ++m_impl->pending;
    m_impl->gate = std::make_shared<Gate>();
    platform::SetWorkerDelay([gate = m_impl->gate] { gate->Wait(); });
    m_impl->PostUntilWaiting(std::move(steps), m_impl->gate);
}

}  // namespace uitest
