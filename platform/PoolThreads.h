#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// The threads of a pool and the handing out of a run's items among them. What
// a run may read, and whose run takes them: platform/WorkPool.h.
class PoolThreads {
  public:
    // Each thread calls prepare, when given; the pool is made once every thread
    // has, so that what it prepares from (a crew's copy of the descriptor table)
    // is the process as it was then, not as the caller's first run left it.
    explicit PoolThreads(unsigned threads, const std::function<void()>& prepare = {});
    ~PoolThreads();
    PoolThreads(const PoolThreads&) = delete;
    PoolThreads& operator=(const PoolThreads&) = delete;

    // Runs work(i) for every i below count; the caller runs own first, when
    // given, then takes its turn (when given) every slice until the run is
    // done and once more after. The first exception stops the handing out and
    // is rethrown here once no thread runs the work.
    void Run(std::size_t count, const std::function<void(std::size_t)>& work,
             const std::function<void()>& own, const std::function<void()>& turn);

    // While set, each thread of every pool calls delay before it begins its
    // part of a run.
    static void SetDelay(std::function<void()> delay);

  private:
    bool Finished() const { return m_seats == 0 && m_busy == 0; }
    void Fail(std::exception_ptr error);
    void Serve(const std::function<void()>& prepare);
    std::exception_ptr Take(const std::function<void(std::size_t)>& work, std::size_t count,
                            std::size_t take);

    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_finished;
    std::condition_variable m_started;
    const std::function<void(std::size_t)>* m_work = nullptr;
    std::size_t m_count = 0;
    std::size_t m_take = 1;
    std::atomic<std::size_t> m_next{0};
    std::size_t m_seats = 0;  // threads that may still join the run
    unsigned m_busy = 0;      // threads in the run now
    unsigned m_starting = 0;  // threads that have not prepared yet
    bool m_stopping = false;
    std::exception_ptr m_error;
};

// How many threads a pool has on this machine.
unsigned MachineThreads();

}  // namespace platform
