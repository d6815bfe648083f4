#pragma once

#include <cstdint>

// Which file a path led to: its device and inode. Two paths that give the same
// identity reach the same file; a path whose identity changed now leads to
// another file. Zero for none.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    bool Known() const { return device != 0 || inode != 0; }
    bool operator==(const FileIdentity&) const = default;
};
