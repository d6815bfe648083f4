#include "platform/PoolThreads.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <utility>

#include "platform/FreeMemory.h"

namespace platform {

namespace {

// File work waits on the disk more than it computes: a cold disk serves many
// reads at once, so a pool is larger than the number of cores, within bounds.
constexpr unsigned kFewestThreads = 4;
constexpr unsigned kMostThreads = 32;
// Items are taken a few at a time, so that threads rarely meet on the counter;
// one at a time when there are too few to go round so.
constexpr std::size_t kItemsPerTake = 8;
// The caller's turns come this often, so that it paints as often as it may.
constexpr auto kWaitSlice = std::chrono::milliseconds(10);

struct Delay {
    std::mutex mutex;
    std::function<void()> delay;
};

Delay& SharedDelay() {
    static Delay delay;
    return delay;
}

std::function<void()> CurrentDelay() {
    Delay& shared = SharedDelay();
    std::lock_guard lock(shared.mutex);
    return shared.delay;
}

std::exception_ptr Caught(const std::function<void()>& call) {
    try {
        call();
        return nullptr;
    } catch (...) {
        return std::current_exception();
    }
}

// The pool's threads, twice as many as the cores when busy, run below the
// thread that waits for them: it wakes every slice to paint (kWaitSlice), and
// at their own priority it waited for a core behind them. A refused change
// leaves the thread as it was.
constexpr int kNicerThanTheCaller = 5;

void YieldToTheCaller() {
    const auto thread = static_cast<id_t>(gettid());
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, thread);
    if (errno == 0) setpriority(PRIO_PROCESS, thread, nice + kNicerThanTheCaller);
}

}  // namespace

unsigned MachineThreads() {
    return std::clamp(2 * std::thread::hardware_concurrency(), kFewestThreads, kMostThreads);
}

// The threads of the pool and of every crew would each make an arena of the
// heap; as many as there are cores serve them as fast, and a crew's thirty more
// arenas had kept 0.2 KB more resident for each file a listing read.
//
// A run does not wait for every thread: one that is done with its take may take
// the seat of one that has not started yet. So the pool waits for its threads
// to start; else a crew's thread that started late copied the table with a
// song the caller held open meanwhile, and kept that song locked.
PoolThreads::PoolThreads(unsigned threads, const std::function<void()>& prepare)
    : m_starting(threads) {
    BoundHeapArenas(std::thread::hardware_concurrency());
    for (unsigned i = 0; i < threads; ++i)
        m_threads.emplace_back([this, prepare] { Serve(prepare); });
    std::unique_lock lock(m_mutex);
    m_started.wait(lock, [this] { return m_starting == 0; });
}

PoolThreads::~PoolThreads() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads) thread.join();
}

// Only as many threads join as there are takes to go round; the run ends when
// every one that joined has left, so no thread holds the work after. A failure
// of the caller's own part stops the handing out as a failure of the work does.
void PoolThreads::Run(std::size_t count, const std::function<void(std::size_t)>& work,
                      const std::function<void()>& own, const std::function<void()>& turn) {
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
    // A turn also when the run is done: a caller whose runs each end within a
    // slice still takes its turns between them.
    for (bool finished = false; !finished;) {
        finished = m_finished.wait_for(lock, kWaitSlice, [this] { return Finished(); });
        if (!turn || m_error) continue;
        lock.unlock();
        std::exception_ptr error = Caught(turn);
        lock.lock();
        if (error) Fail(error);
    }
    m_work = nullptr;
    if (m_error) std::rethrow_exception(std::exchange(m_error, nullptr));
}

void PoolThreads::SetDelay(std::function<void()> delay) {
    Delay& shared = SharedDelay();
    std::lock_guard lock(shared.mutex);
    shared.delay = std::move(delay);
}

// The first failure is kept; the others skip what is left, and no thread joins
// any longer, so that the caller hears of it soon.
void PoolThreads::Fail(std::exception_ptr error) {
    if (!m_error) m_error = std::move(error);
    m_next.store(m_count, std::memory_order_relaxed);
    m_seats = 0;
}

void PoolThreads::Serve(const std::function<void()>& prepare) {
    YieldToTheCaller();
    if (prepare) prepare();
    std::unique_lock lock(m_mutex);
    if (--m_starting == 0) m_started.notify_one();
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || m_seats > 0; });
        if (m_stopping) return;
        --m_seats;
        ++m_busy;
        const std::function<void(std::size_t)>& work = *m_work;
        const std::size_t count = m_count;
        const std::size_t take = m_take;
        lock.unlock();
        std::exception_ptr error = Take(work, count, take);
        lock.lock();
        if (error) Fail(error);
        if (--m_busy == 0 && Finished()) m_finished.notify_one();
    }
}

std::exception_ptr PoolThreads::Take(const std::function<void(std::size_t)>& work,
                                     std::size_t count, std::size_t take) {
    return Caught([&] {
        if (const std::function<void()> delay = CurrentDelay()) delay();
        for (;;) {
            const std::size_t first = m_next.fetch_add(take, std::memory_order_relaxed);
            if (first >= count) return;
            const std::size_t end = std::min(count, first + take);
            for (std::size_t i = first; i < end; ++i) work(i);
        }
    });
}

}  // namespace platform
