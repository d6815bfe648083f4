#pragma once

#include <cstdint>

#include "platform/fs/FileIdentity.h"

// A file's modification time, to the nanosecond as far as its file system holds it.
struct FileTime {
    std::int64_t seconds = 0;
    std::int64_t nanoseconds = 0;

    bool operator==(const FileTime&) const = default;
};

// A file as an operation left it: which file, how long and when modified, so that
// a later look tells whether it is still as it was made.
struct FileStamp {
    FileIdentity identity;
    std::uint64_t length = 0;
    FileTime modified;

    bool operator==(const FileStamp&) const = default;
};
