#pragma once

#include <cstddef>
#include <functional>
#include <memory>

// One pool of threads for file work that a handler waits for: started at its
// first use, sized from the machine and bounded.
//
// What the work may read: what it is handed by value or through a handle that
// owns what it points to (a copy of a path, a LocatedFolder, the sort's copies
// of its keys and of the list's slots); what its caller owns alone and leaves
// alone until the run returns (the caller's locals, one result slot per item);
// the code page, set at start; and the folder cache only under its lock, a name
// found there copied before the lock is let go. Never a window, a row of a list
// or a record that the UI thread owns.
//
// Why the caller's data stays put meanwhile: the calling thread runs only
// whileWaiting, whose paints and view updates change none of it; a command
// that arrives meanwhile waits until no handler is busy
// (platform::ui::RunWhenIdle); and the list's rows, the record list, the folder
// cache's slots and the code page refuse a change from a thread that waits
// (AssertNotWaitingForWork).
namespace platform {

// Runs work(i) for every i below count on the pool and returns when all have
// run. Meanwhile the calling thread calls whileWaiting now and then (at least
// every few tens of milliseconds), and once more when the work is done. An
// exception from the work or from whileWaiting stops the handing out of items;
// it is rethrown here once no thread runs the work any longer.
void RunInParallel(std::size_t count, const std::function<void(std::size_t)>& work,
                   const std::function<void()>& whileWaiting = {});

// As RunInParallel, while the calling thread first runs own, a part of its
// own that it is not waiting in: own may change what the calling thread owns,
// and must not touch what the work reads (such as the rows of the items read
// before, while the work reads the next ones). An exception from own is
// rethrown as one from the work.
void RunInParallelAlongside(std::size_t count, const std::function<void(std::size_t)>& work,
                            const std::function<void()>& own,
                            const std::function<void()>& whileWaiting = {});

// How many parts of at most partSize consecutive items count items make.
constexpr std::size_t PartCount(std::size_t count, std::size_t partSize) {
    return (count + partSize - 1) / partSize;
}

// As RunInParallel, over parts of at most partSize consecutive items rather
// than single ones: work(part, first, end) takes the items from first to
// before end. For passes over many small items, which a call each would spend
// on the calls.
void RunInParts(std::size_t count, std::size_t partSize,
                const std::function<void(std::size_t, std::size_t, std::size_t)>& work,
                const std::function<void()>& whileWaiting = {});

// Runs task on one thread of the pool, waking no other, and returns when it has
// run; whileWaiting and exceptions as for RunInParallel.
void RunOnPool(const std::function<void()>& task, const std::function<void()>& whileWaiting = {});

class PoolThreads;

// Threads of their own for a run that opens and closes a file for each of many
// items: each thread has a descriptor table of its own. Every open and close
// takes the one lock of the table it goes to, and threads that share a table
// wait on that lock more than on the files (reading a million files' trailers:
// 0.4 s on tables of their own, 1.8 s on the shared one).
//
// A thread's table starts as a copy of the process's, so beside what the work
// pool's work may read, the work may use the descriptors that were open before
// the crew's first run and stay open until the crew ends (the listed folder,
// held open); a descriptor that it opens it closes before its item ends. It
// keeps no descriptor where other threads find it: the folder cache, which
// keeps them, refuses a crew's thread (AssertSharedDescriptors). Its copies
// hold what the process had open until the crew ends, so a crew lives no longer
// than the one pass it serves.
class FileCrew {
  public:
    // As many threads as the work pool's, no more than items.
    explicit FileCrew(std::size_t items);
    ~FileCrew();
    FileCrew(const FileCrew&) = delete;
    FileCrew& operator=(const FileCrew&) = delete;

    // As platform::RunInParallelAlongside, on the crew's threads, which start
    // at the first run that takes them.
    void RunInParallelAlongside(std::size_t count, const std::function<void(std::size_t)>& work,
                                const std::function<void()>& own,
                                const std::function<void()>& whileWaiting = {});

  private:
    unsigned m_size;
    std::unique_ptr<PoolThreads> m_threads;
};

// While set, the work runs on the calling thread, in order, as a sequential run
// would: for comparing the two, and for counting a single thread's work.
void SetSequentialWork(bool sequential);

// While set, each pool thread calls delay before it begins its part of a run,
// as if the work were slow: for tests of what may happen while a handler waits.
void SetWorkerDelay(std::function<void()> delay);

// Whether the calling thread waits for a run of the pool now (and so is in its
// whileWaiting).
bool IsWaitingForWork();

// Whether AssertNotWaitingForWork checks: in every build but Release.
#ifdef SONVELLA_CHECK_WAITS
inline constexpr bool kWaitsChecked = true;
#else
inline constexpr bool kWaitsChecked = false;
#endif

// Data that the pool's work may read calls this before it changes: the thread
// that waits for the work must not change it from an event let through while
// it waits. Ends the program, naming what, when the calling thread waits; a
// Release build checks nothing.
#ifdef SONVELLA_CHECK_WAITS
void AssertNotWaitingForWork(const char* what);
#else
inline void AssertNotWaitingForWork(const char*) {}
#endif

// What keeps descriptors for every thread calls this first: a descriptor
// opened on a thread of a FileCrew means nothing on any other. Ends the
// program, naming what, on such a thread; a Release build checks nothing.
#ifdef SONVELLA_CHECK_WAITS
void AssertSharedDescriptors(const char* what);
#else
inline void AssertSharedDescriptors(const char*) {}
#endif

}  // namespace platform
