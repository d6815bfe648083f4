#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>

namespace platform {

// What tells whether a folder changed since it was read: any entry added,
// removed or renamed changes its modification or change time.
struct FolderStamp {
    std::uint64_t device;
    std::uint64_t inode;
    std::int64_t modifiedNs;
    std::int64_t changedNs;
    std::int64_t readStartNs;  // when the reading began, by the system clock

    bool SameFolder(const FolderStamp& other) const {
        return device == other.device && inode == other.inode;
    }
    bool SameFolderState(const FolderStamp& other) const {
        return SameFolder(other) && modifiedNs == other.modifiedNs && changedNs == other.changedNs;
    }
    // File systems stamp changes with a coarse clock: a change made just after
    // the reading began can carry the same time as one made just before it, so
    // a folder changed that recently may differ from what its reading found.
    bool ChangedWhileRead() const {
        constexpr std::int64_t kClockGranularityNs = 20'000'000;
        const std::int64_t lastChange = modifiedNs > changedNs ? modifiedNs : changedNs;
        return lastChange >= readStartNs - kClockGranularityNs;
    }
};

// The stamp of a folder from its status; readStartNs is left to the reader.
FolderStamp StampOf(const struct stat& info);
bool StampFolder(const std::string& realFolder, FolderStamp& stamp);
std::int64_t SystemClockNs();

}  // namespace platform
