/*
 * Queues garbage under a mutex for one worker thread, started by the first release, which takes
 * the whole queue at once and destroys it with the mutex unlocked.
 */
#include "platform/LaterRelease.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/FreeMemory.h"

namespace platform {

namespace {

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
            // The wait ends with an empty queue only when m_ending is set. If garbage is still
            // pending then, it is freed first, and the next wait returns at once to end the
            // thread.
            if (m_pending.empty()) return;
            std::vector<std::shared_ptr<void>> taken = std::exchange(m_pending, {});
            lock.unlock();
            // Freed without the mutex, so a long release does not hold up Add.
            taken.clear();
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

}  // namespace platform
