/*
 * Reads device and inode through a descriptor or by name in an open folder; removal by name
 * depends on the second lookup.
 */
#include "platform/fs/EntryIdentity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

std::optional<FileIdentity> IdentityOfOpen(int fd) {
    struct stat info {};
    if (fstat(fd, &info) != 0) return std::nullopt;
    return IdentityOf(info);
}

std::optional<FileIdentity> IdentityAt(int folderFd, const char* name) {
    struct stat info {};
    if (fstatat(folderFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
    return IdentityOf(info);
}

bool RemoveIfStill(int folderFd, const char* name, const FileIdentity& expected) {
    // A failed lookup gives nullopt, which equals no identity, so nothing is unlinked.
    return IdentityAt(folderFd, name) == expected && unlinkat(folderFd, name, 0) == 0;
}

}  // namespace platform
