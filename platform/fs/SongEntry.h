#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/fs/FileIdentity.h"
#include "platform/fs/FileStamp.h"

namespace platform {

// What a folder entry lets the program open: the entry itself when it is a
// regular file, or the file a symbolic link resolves to when that is a regular
// file whose own name ends in ".mp3" (ASCII case ignored), so a folder of links
// to songs works while a link to any other file, a device, nowhere or itself
// does not. FIFOs, sockets and devices are told from their status alone, never
// opened. Valid for opening with O_NOFOLLOW and comparing the identity after.
struct SongEntry {
    int folderFd;      // -1 when path is a full path
    std::string path;  // the full path when folderFd is -1
    const char* name;  // else the name in folderFd, kept by the finder's caller
    FileIdentity identity;

    const char* Where() const { return folderFd >= 0 ? name : path.c_str(); }
};

// folderFd may be -1; then name is looked at in realFolder. An entry found in
// folderFd refers to name, which must outlive it.
std::optional<SongEntry> FindSongEntry(int folderFd, const std::string& realFolder,
                                       const char* name);
// Opens what FindSongEntry found, with access flags such as O_RDONLY: never
// through a link, never waiting, and only when it is still the same regular
// file. fd is -1 when it is not.
struct OpenedSong {
    int fd = -1;
    std::uint64_t length = 0;
    unsigned mode = 0;  // permission bits
    FileIdentity identity{};
    FileTime modified{};
};
OpenedSong OpenSongEntry(const SongEntry& entry, int access);
// Opens name in folderFd (or realFolder) only when it leads to the file
// expected, as OpenSongEntry does, but without looking at the entry first: the
// open itself tells a link, and what it reached is checked before use, so a
// FIFO or a device that took the name since the listing is at most opened
// without waiting, never read or written.
OpenedSong OpenExpectedEntry(int folderFd, const std::string& realFolder, const char* name,
                             int access, const FileIdentity& expected);
// The same for an entry that a reading of the folder found a regular file, with
// no identity to expect: whatever regular file the open reached is taken, with
// its identity. A link that took the name is not followed.
OpenedSong OpenRegularEntry(int folderFd, const std::string& realFolder, const char* name,
                            int access);

}  // namespace platform
