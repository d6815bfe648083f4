#include "tests/reliability/HeldByAnotherProcess.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The other process: lock, tell the parent, wait until the parent lets go.
// Only calls that are safe after fork in a process with threads.
[[noreturn]] void Hold(const char* path, int operation, int ready, int release) {
    const int fd = open(path, O_RDONLY | O_NONBLOCK);
    const char held = fd >= 0 && flock(fd, operation) == 0 ? 'y' : 'n';
    if (write(ready, &held, 1) != 1) _exit(1);
    char ignored = 0;
    while (read(release, &ignored, 1) > 0) {
    }
    _exit(0);
}

}  // namespace

HeldByAnotherProcess::HeldByAnotherProcess(const std::string& realPath, Lock lock) {
    int ready[2] = {-1, -1};
    int release[2] = {-1, -1};
    if (pipe2(ready, O_CLOEXEC) != 0 || pipe2(release, O_CLOEXEC) != 0) return;
    const int operation = lock == Lock::Exclusive ? LOCK_EX : LOCK_SH;
    m_child = fork();
    if (m_child == 0) {
        close(release[1]);
        Hold(realPath.c_str(), operation, ready[1], release[0]);
    }
    close(ready[1]);
    close(release[0]);
    m_release = release[1];
    char held = 'n';
    m_lockHeld = m_child > 0 && read(ready[0], &held, 1) == 1 && held == 'y';
    close(ready[0]);
}

HeldByAnotherProcess::~HeldByAnotherProcess() {
    if (m_release >= 0) close(m_release);
    if (m_child > 0) waitpid(m_child, nullptr, 0);
}
