#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// The epochs in which a folder index checked once is reused without checking
// it again (FolderReuseScope). The first scope opened while none is in force
// begins an epoch, and so does the end of a modal loop inside a scope: the
// user had a turn and may have changed the disk. Scopes and modal loops nest
// as the calls that open them do. Not locked: its owner's lock guards it.
class ReuseEpochs {
  public:
    // A scope opens; true when it begins an epoch.
    bool Open();
    // A scope ends; true when it was the last one in force.
    bool Close();
    // A modal loop begins: no scope is in force until it ends.
    void Suspend();
    // The modal loop ends; true when the scopes in force before it come back,
    // in a new epoch.
    bool Resume();
    // The present epoch; 0 while no scope is in force.
    std::uint64_t Current() const { return m_depth > 0 ? m_latest : 0; }

  private:
    int m_depth = 0;               // the scopes in force
    std::uint64_t m_latest = 0;    // the epoch begun last
    std::vector<int> m_suspended;  // the scopes in force when each modal loop began
};

}  // namespace platform
