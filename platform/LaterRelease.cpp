#include "platform/LaterRelease.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/FreeMemory.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// How long the UI thread has been out of busy stretches before pages go back:
// a handler that follows another at once (a sort after a listing) comes sooner.
constexpr auto kQuietSpan = std::chrono::milliseconds(50);
constexpr auto kQuietCheck = std::chrono::milliseconds(10);

std::atomic<int> g_busyStretches{0};
std::atomic<Clock::rep> g_lastBusyEnd{0};

bool Quiet() {
    const Clock::time_point lastEnd{Clock::duration(g_lastBusyEnd.load())};
    return g_busyStretches.load() == 0 && Clock::now() - lastEnd >= kQuietSpan;
}

class Releaser {
  public:
    Releaser() : m_thread([this] { Serve(); }) {}
    ~Releaser() {
        {
            const std::lock_guard lock(m_mutex);
            m_ending = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }
    Releaser(const Releaser&) = delete;
    Releaser& operator=(const Releaser&) = delete;

    void Add(std::shared_ptr<void> garbage) {
        {
            const std::lock_guard lock(m_mutex);
            m_pending.push_back(std::move(garbage));
        }
        m_wake.notify_one();
    }

  private:
    void Serve() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_ending || !m_pending.empty(); });
            if (m_pending.empty()) return;
            std::vector<std::shared_ptr<void>> taken = std::exchange(m_pending, {});
            lock.unlock();
            taken.clear();
            lock.lock();
            // Pages go back once the UI is quiet; more garbage or the end comes first.
            const auto quietOrMore = [this] { return m_ending || !m_pending.empty() || Quiet(); };
            while (!quietOrMore()) m_wake.wait_for(lock, kQuietCheck);
            if (!m_pending.empty() || m_ending) continue;
            lock.unlock();
            ReturnFreeMemory();
            lock.lock();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<std::shared_ptr<void>> m_pending;
    bool m_ending = false;
    std::thread m_thread;  // last, so that it starts once the rest is made
};

}  // namespace

void ReleaseLater(std::shared_ptr<void> garbage) {
    static Releaser releaser;
    releaser.Add(std::move(garbage));
}

void NoteBusyBegins() {
    ++g_busyStretches;
}

void NoteBusyEnds() {
    g_lastBusyEnd.store(Clock::now().time_since_epoch().count());
    --g_busyStretches;
}

}  // namespace platform
