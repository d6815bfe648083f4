#pragma once

#include <cstddef>
#include <functional>

// One pool of threads for file work that a handler waits for: started at its
// first use, sized from the machine and bounded. The work sees plain data only
// (no window, no record that the UI thread touches meanwhile).
namespace platform {

// Runs work(i) for every i below count on the pool and returns when all have
// run. Meanwhile the calling thread calls whileWaiting now and then (at least
// every few tens of milliseconds). An exception from the work is rethrown here.
void RunInParallel(std::size_t count, const std::function<void(std::size_t)>& work,
                   const std::function<void()>& whileWaiting = {});

// While set, the work runs on the calling thread, in order, as a sequential run
// would: for comparing the two, and for counting a single thread's work.
void SetSequentialWork(bool sequential);

}  // namespace platform
