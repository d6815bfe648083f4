#include "platform/fs/FileLock.h"

#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/fs/FileSystemCalls.h"

namespace platform {

namespace {

// The system may refuse a lock for a moment where no open holds the file: the
// fuzzer met that twice in some 290 million opens, and each time the lock was
// granted when asked for again at once. So a refused lock is asked for again
// over 2 ms before the file counts as held.
constexpr int kTries = 5;
constexpr auto kPause = std::chrono::microseconds(500);

}  // namespace

bool LockOpenFile(int fd, int operation) {
    for (int tried = 1;; ++tried) {
        if (SystemCalls().Lock(fd, operation) == 0) return true;
        if ((errno != EWOULDBLOCK && errno != EINTR) || tried == kTries) return false;
        std::this_thread::sleep_for(kPause);
    }
}

}  // namespace platform
