#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <string>

// A program started as a process of its own, as a desktop starts it: with a
// home folder, a display and a runtime folder, and no other setting. Ended with
// the object.
namespace bench {

struct Session {
    std::string display;
    std::string runtimeFolder;  // XDG_RUNTIME_DIR, the login's own
};

class LaunchedProgram {
  public:
    // Starts path with HOME set to home; throws when it cannot be started.
    LaunchedProgram(const std::string& path, const std::string& home, const Session& session);
    ~LaunchedProgram();  // End()
    LaunchedProgram(const LaunchedProgram&) = delete;
    LaunchedProgram& operator=(const LaunchedProgram&) = delete;

    std::chrono::steady_clock::time_point Started() const { return m_started; }
    // Resident memory of the process now (VmRSS).
    std::int64_t ResidentBytes() const;
    // Returns once the process has used the processor for less than a
    // millisecond in a tenth of a second: its start and first work are done.
    void WaitUntilIdle() const;
    // Ends the process (SIGTERM) and waits for its end; once.
    void End();

  private:
    std::int64_t CpuNanoseconds() const;  // of all its threads so far

    pid_t m_pid = -1;
    std::chrono::steady_clock::time_point m_started;
};

}  // namespace bench
