#include "platform/WorkPool.h"

#include <sched.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>

#include "platform/PoolThreads.h"

namespace platform {

namespace {

thread_local bool t_waiting = false;
thread_local bool t_ownDescriptors = false;

// The caller's turn while it waits: marked as waiting, so that what the work
// reads refuses a change from it.
void TakeTurn(const std::function<void()>& whileWaiting) {
    struct Waiting {
        bool before = std::exchange(t_waiting, true);
        ~Waiting() { t_waiting = before; }
    } waiting;
    whileWaiting();
}

struct PoolState {
    std::mutex mutex;
    bool sequential = false;
    bool running = false;  // a run in progress: a nested one runs in place
};

PoolState& State() {
    static PoolState state;
    return state;
}

PoolThreads& SharedPool() {
    static PoolThreads pool(MachineThreads());
    return pool;
}

// Whether this run takes a pool; false: it runs in place, in order.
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

// A run on the threads that pool gives, in place when the pool is not taken.
template <class Threads>
void RunOn(Threads pool, std::size_t count, const std::function<void(std::size_t)>& work,
           const std::function<void()>& own, const std::function<void()>& whileWaiting) {
    if (!TakePool()) {
        if (own) own();
        for (std::size_t i = 0; i < count; ++i) work(i);
        return;
    }
    struct GiveBack {
        ~GiveBack() { GiveBackPool(); }
    } giveBack;
    std::function<void()> turn;
    if (whileWaiting) turn = [&whileWaiting] { TakeTurn(whileWaiting); };
    pool().Run(count, work, own, turn);
}

}  // namespace

void RunInParallel(std::size_t count, const std::function<void(std::size_t)>& work,
                   const std::function<void()>& whileWaiting) {
    RunInParallelAlongside(count, work, {}, whileWaiting);
}

void RunInParallelAlongside(std::size_t count, const std::function<void(std::size_t)>& work,
                            const std::function<void()>& own,
                            const std::function<void()>& whileWaiting) {
    RunOn(SharedPool, count, work, own, whileWaiting);
}

FileCrew::FileCrew(std::size_t items)
    : m_size(static_cast<unsigned>(std::clamp<std::size_t>(items, 1, MachineThreads()))) {}

FileCrew::~FileCrew() = default;

// Each thread's table is a copy of the process's as it is when the thread starts.
void FileCrew::RunInParallelAlongside(std::size_t count,
                                      const std::function<void(std::size_t)>& work,
                                      const std::function<void()>& own,
                                      const std::function<void()>& whileWaiting) {
    const auto threads = [this]() -> PoolThreads& {
        if (!m_threads) {
            m_threads = std::make_unique<PoolThreads>(m_size, [] {
                t_ownDescriptors = true;
                unshare(CLONE_FILES);  // when refused, the shared table serves as well
            });
        }
        return *m_threads;
    };
    RunOn(threads, count, work, own, whileWaiting);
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
    PoolThreads::SetDelay(std::move(delay));
}

bool IsWaitingForWork() {
    return t_waiting;
}

#ifdef SONVELLA_CHECK_WAITS
void AssertSharedDescriptors(const char* what) {
    if (!t_ownDescriptors) return;
    std::fprintf(stderr, "%s used by a thread with a descriptor table of its own\n", what);
    std::abort();
}

void AssertNotWaitingForWork(const char* what) {
    if (!t_waiting) return;
    std::fprintf(stderr, "%s changed while its thread waits for the work pool\n", what);
    std::abort();
}
#endif

}  // namespace platform
