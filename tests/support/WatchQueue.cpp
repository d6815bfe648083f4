#include "tests/support/WatchQueue.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace test_support {

namespace {

constexpr int kMostEventsToQueue = 200'000;

// The events the system queues for one watcher before it drops them.
int QueuedEventsLimit() {
    std::ifstream limit("/proc/sys/fs/inotify/max_queued_events");
    int events = 0;
    limit >> events;
    return events;
}

}  // namespace

// Each round queues two events: the file made and removed.
bool OverflowWatchQueue(const std::string& folder) {
    const int limit = QueuedEventsLimit();
    if (limit <= 0 || limit > kMostEventsToQueue) return false;
    const std::string scratch = folder + "/.scratch";
    for (int events = 0; events <= limit; events += 2) {
        const int fd = open(scratch.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        EXPECT_GE(fd, 0) << scratch;
        if (fd < 0) return false;
        close(fd);
        EXPECT_EQ(unlink(scratch.c_str()), 0) << scratch;
    }
    return true;
}

}  // namespace test_support
