#include "platform/WorkPool.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

namespace {

// File work waits on the disk more than it computes: a cold disk serves many
// reads at once, so the pool is larger than the number of cores, within bounds.
constexpr unsigned kFewestThreads = 4;
constexpr unsigned kMostThreads = 32;
// Items are taken a few at a time, so that threads rarely meet on the counter.
constexpr std::size_t kItemsPerTake = 8;
constexpr auto kWaitSlice = std::chrono::milliseconds(20);

unsigned MachineThreads() {
    return std::clamp(2 * std::thread::hardware_concurrency(), kFewestThreads, kMostThreads);
}

class Pool {
  public:
    explicit Pool(unsigned threads) {
        for (unsigned i = 0; i < threads; ++i) m_threads.emplace_back([this] { Serve(); });
    }
    ~Pool() {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        for (std::thread& thread : m_threads) thread.join();
    }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    void Run(std::size_t count, const std::function<void(std::size_t)>& work,
             const std::function<void()>& whileWaiting) {
        std::unique_lock lock(m_mutex);
        m_work = &work;
        m_count = count;
        m_next.store(0, std::memory_order_relaxed);
        m_busy = static_cast<unsigned>(m_threads.size());
        m_error = nullptr;
        ++m_round;
        m_wake.notify_all();
        while (!m_finished.wait_for(lock, kWaitSlice, [this] { return m_busy == 0; })) {
            if (!whileWaiting) continue;
            lock.unlock();
            whileWaiting();
            lock.lock();
        }
        m_work = nullptr;
        if (m_error) std::rethrow_exception(m_error);
    }

  private:
    void Serve() {
        std::uint64_t seen = 0;
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [&] { return m_stopping || m_round != seen; });
            if (m_stopping) return;
            seen = m_round;
            const std::function<void(std::size_t)>& work = *m_work;
            const std::size_t count = m_count;
            lock.unlock();
            std::exception_ptr error = Take(work, count);
            lock.lock();
            if (error && !m_error) m_error = error;
            if (--m_busy == 0) m_finished.notify_one();
        }
    }

    std::exception_ptr Take(const std::function<void(std::size_t)>& work, std::size_t count) {
        try {
            for (;;) {
                const std::size_t first =
                    m_next.fetch_add(kItemsPerTake, std::memory_order_relaxed);
                if (first >= count) return nullptr;
                const std::size_t end = std::min(count, first + kItemsPerTake);
                for (std::size_t i = first; i < end; ++i) work(i);
            }
        } catch (...) {
            // The others skip what is left, so that the caller hears of it soon.
            m_next.store(count, std::memory_order_relaxed);
            return std::current_exception();
        }
    }

    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_finished;
    const std::function<void(std::size_t)>* m_work = nullptr;
    std::size_t m_count = 0;
    std::atomic<std::size_t> m_next{0};
    unsigned m_busy = 0;
    std::uint64_t m_round = 0;
    bool m_stopping = false;
    std::exception_ptr m_error;
};

struct PoolState {
    std::mutex mutex;
    bool sequential = false;
    bool running = false;  // a run in progress: a nested one runs in place
};

PoolState& State() {
    static PoolState state;
    return state;
}

Pool& SharedPool() {
    static Pool pool(MachineThreads());
    return pool;
}

// Whether this run takes the pool; false: it runs in place, in order.
bool TakePool() {
    PoolState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.sequential || state.running) return false;
    state.running = true;
    return true;
}

void GiveBackPool() {
    std::lock_guard lock(State().mutex);
    State().running = false;
}

}  // namespace

void RunInParallel(std::size_t count, const std::function<void(std::size_t)>& work,
                   const std::function<void()>& whileWaiting) {
    if (!TakePool()) {
        for (std::size_t i = 0; i < count; ++i) work(i);
        return;
    }
    struct GiveBack {
        ~GiveBack() { GiveBackPool(); }
    } giveBack;
    SharedPool().Run(count, work, whileWaiting);
}

void SetSequentialWork(bool sequential) {
    std::lock_guard lock(State().mutex);
    State().sequential = sequential;
}

}  // namespace platform
