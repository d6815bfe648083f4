#pragma once

#include <sys/types.h>

#include <string>

// Another process that holds a file open with an advisory lock for as long as
// this object lives, as a program that locks its files would.
class HeldByAnotherProcess {
  public:
    enum class Lock { Exclusive, Shared };

    // Returns once the other process holds the lock; LockHeld() tells whether it does.
    HeldByAnotherProcess(const std::string& realPath, Lock lock);
    ~HeldByAnotherProcess();
    HeldByAnotherProcess(const HeldByAnotherProcess&) = delete;
    HeldByAnotherProcess& operator=(const HeldByAnotherProcess&) = delete;

    bool LockHeld() const { return m_lockHeld; }

  private:
    pid_t m_child = -1;
    int m_release = -1;  // closing it lets the other process go
    bool m_lockHeld = false;
};
