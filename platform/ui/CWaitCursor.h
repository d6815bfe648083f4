#pragma once

#include <cstddef>
#include <functional>

// Shows the wait cursor while a long handler runs. While one is alive, windows
// still repaint now and then (paint events only; input waits), so a progress
// window shows its texts.
class CWaitCursor {
  public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

    void Restore();  // shows the wait cursor again, e.g. after a message box
    // Runs work(i) for every i below count on the platform's work pool, and
    // repaints the windows while it waits.
    void RunInParallel(std::size_t count, const std::function<void(std::size_t)>& work);
    // The same while this thread runs own, a part of its own (see
    // platform::RunInParallelAlongside), then repaints while it waits.
    void RunInParallelAlongside(std::size_t count, const std::function<void(std::size_t)>& work,
                                const std::function<void()>& own);
    // Runs task on one thread of the pool, and repaints the windows while it waits.
    void RunOnPool(const std::function<void()>& task);
    // Repaints the windows if it is time to: for a handler that waits for other threads.
    void PaintWhileWaiting() const;
};
