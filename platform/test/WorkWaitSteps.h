#pragma once

#include <functional>
#include <memory>

namespace uitest {

// Steps that run inside the next wait of the UI thread for the work pool, from
// the event loop, as a call posted by another part of the system would run
// there; the pool's threads hold off their work until the steps are done (ten
// seconds at most), so that the wait lasts long enough for them.
class WorkWaitSteps {
  public:
    WorkWaitSteps();
    ~WorkWaitSteps();  // fails the test when steps were queued and never ran
    WorkWaitSteps(const WorkWaitSteps&) = delete;
    WorkWaitSteps& operator=(const WorkWaitSteps&) = delete;

    void Queue(std::function<void()> steps);

  private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace uitest
