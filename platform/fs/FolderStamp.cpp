/*
 * Turns a folder's stat result into a stamp whose times are whole nanoseconds, comparable with the
 * system clock's.
 */
#include "platform/fs/FolderStamp.h"

#include <time.h>

namespace platform {

namespace {

// 2 s and 5 ns give 2'000'000'005.
std::int64_t Nanoseconds(const timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

}  // namespace

FolderStamp StampOf(const struct stat& info) {
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            Nanoseconds(info.st_mtim), Nanoseconds(info.st_ctim), 0};
}

// On failure stamp keeps its old contents; on success readStartNs is 0.
bool StampFolder(const std::string& realFolder, FolderStamp& stamp) {
    struct stat info {};
    if (stat(realFolder.c_str(), &info) != 0) return false;
    stamp = StampOf(info);
    return true;
}

std::int64_t SystemClockNs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return Nanoseconds(now);
}

}  // namespace platform
