#include "platform/WorkPool.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace platform {

namespace {

// File work waits on the disk more than it computes: a cold disk serves many
// reads at once, so the pool is larger than the number of cores, within bounds.
constexpr unsigned kFewestThreads = 4;
constexpr unsigned kMostThreads = 32;
// Items are taken a few at a time, so that threads rarely meet on the counter;
// one at a time when there are too few to go round so.
constexpr std::size_t kItemsPerTake = 8;
// The caller's turns come this often, so that it paints as often as it may.
constexpr auto kWaitSlice = std::chrono::milliseconds(10);

thread_local bool t_waiting = false;

unsigned MachineThreads() {
    return std::clamp(2 * std::thread::hardware_concurrency(), kFewestThreads, kMostThreads);
}

// The caller's turn while it waits: marked as waiting, so that what the work
// reads refuses a change from it.
void TakeTurn(const std::function<void()>& whileWaiting) {
    struct Waiting {
        bool before = std::exchange(t_waiting, true);
        ~Waiting() { t_waiting = before; }
    } waiting;
    whileWaiting();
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

    // Only as many threads join as there are takes to go round; the run ends
    // when every one that joined has left, so no thread holds the work after.
    // The caller's own part, when given, runs first, unmarked as waiting; a
    // failure of it stops the handing out as a failure of the work does.
    void Run(std::size_t count, const std::function<void(std::size_t)>& work,
             const std::function<void()>& own, const std::function<void()>& whileWaiting) {
        std::unique_lock lock(m_mutex);
        m_work = &work;
        m_count = count;
        m_take = count < m_threads.size() * kItemsPerTake ? 1 : kItemsPerTake;
        m_next.store(0, std::memory_order_relaxed);
        m_seats = std::min<std::size_t>(m_threads.size(), (count + m_take - 1) / m_take);
        m_error = nullptr;
        for (std::size_t seat = 0; seat < m_seats; ++seat) m_wake.notify_one();
        if (own) {
            lock.unlock();
            std::exception_ptr error = Caught(own);
            lock.lock();
            if (error) Fail(error);
        }
        // A turn also when the run is done: a caller whose runs each end
        // within a slice still takes its turns between them.
        for (bool finished = false; !finished;) {
            finished = m_finished.wait_for(lock, kWaitSlice, [this] { return Finished(); });
            if (!whileWaiting || m_error) continue;
            lock.unlock();
            std::exception_ptr error = Caught([&whileWaiting] { TakeTurn(whileWaiting); });
            lock.lock();
            if (error) Fail(error);
        }
        m_work = nullptr;
        if (m_error) std::rethrow_exception(std::exchange(m_error, nullptr));
    }

    void SetDelay(std::function<void()> delay) {
        std::lock_guard lock(m_mutex);
        m_delay = std::move(delay);
    }

  private:
    bool Finished() const { return m_seats == 0 && m_busy == 0; }

    static std::exception_ptr Caught(const std::function<void()>& call) {
        try {
            call();
            return nullptr;
        } catch (...) {
            return std::current_exception();
        }
    }

    // The first failure is kept; the others skip what is left, and no thread
    // joins any longer, so that the caller hears of it soon.
    void Fail(std::exception_ptr error) {
        if (!m_error) m_error = std::move(error);
        m_next.store(m_count, std::memory_order_relaxed);
        m_seats = 0;
    }

    void Serve() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stopping || m_seats > 0; });
            if (m_stopping) return;
            --m_seats;
            ++m_busy;
            const std::function<void(std::size_t)>& work = *m_work;
            const std::size_t count = m_count;
            const std::size_t take = m_take;
            const std::function<void()> delay = m_delay;
            lock.unlock();
            std::exception_ptr error = Take(delay, work, count, take);
            lock.lock();
            if (error) Fail(error);
            if (--m_busy == 0 && Finished()) m_finished.notify_one();
        }
    }

    std::exception_ptr Take(const std::function<void()>& delay,
                            const std::function<void(std::size_t)>& work, std::size_t count,
                            std::size_t take) {
        try {
            if (delay) delay();
            for (;;) {
                const std::size_t first = m_next.fetch_add(take, std::memory_order_relaxed);
                if (first >= count) return nullptr;
                const std::size_t end = std::min(count, first + take);
                for (std::size_t i = first; i < end; ++i) work(i);
            }
        } catch (...) {
            return std::current_exception();
        }
    }

    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_finished;
    const std::function<void(std::size_t)>* m_work = nullptr;
    std::size_t m_count = 0;
    std::size_t m_take = kItemsPerTake;
    std::atomic<std::size_t> m_next{0};
    std::size_t m_seats = 0;  // threads that may still join the run
    unsigned m_busy = 0;      // threads in the run now
    bool m_stopping = false;
    std::exception_ptr m_error;
    std::function<void()> m_delay;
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
    RunInParallelAlongside(count, work, {}, whileWaiting);
}

void RunInParallelAlongside(std::size_t count, const std::function<void(std::size_t)>& work,
                            const std::function<void()>& own,
                            const std::function<void()>& whileWaiting) {
    if (!TakePool()) {
        if (own) own();
        for (std::size_t i = 0; i < count; ++i) work(i);
        return;
    }
    struct GiveBack {
        ~GiveBack() { GiveBackPool(); }
    } giveBack;
    SharedPool().Run(count, work, own, whileWaiting);
}

void RunInParts(std::size_t count, std::size_t partSize,
                const std::function<void(std::size_t, std::size_t, std::size_t)>& work,
                const std::function<void()>& whileWaiting) {
    RunInParallel(
        PartCount(count, partSize),
        [&](std::size_t part) {
            const std::size_t first = part * partSize;
            work(part, first, std::min(count, first + partSize));
        },
        whileWaiting);
}

void RunOnPool(const std::function<void()>& task, const std::function<void()>& whileWaiting) {
    RunInParallel(
        1, [&task](std::size_t) { task(); }, whileWaiting);
}

void SetSequentialWork(bool sequential) {
    std::lock_guard lock(State().mutex);
    State().sequential = sequential;
}

void SetWorkerDelay(std::function<void()> delay) {
    SharedPool().SetDelay(std::move(delay));
}

bool IsWaitingForWork() {
    return t_waiting;
}

#ifdef SONVELLA_CHECK_WAITS
void AssertNotWaitingForWork(const char* what) {
    if (!t_waiting) return;
    std::fprintf(stderr, "%s changed while its thread waits for the work pool\n", what);
    std::abort();
}
#endif

}  // namespace platform
