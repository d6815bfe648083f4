#pragma once

#include <sys/stat.h>

#include <optional>

#include "platform/fs/FileIdentity.h"
#include "platform/fs/FileStamp.h"

namespace platform {

// Inline: a listing takes it for every file it opens.
inline FileIdentity IdentityOf(const struct stat& info) {
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}
inline FileTime ModifiedTimeOf(const struct stat& info) {
    return {static_cast<std::int64_t>(info.st_mtim.tv_sec),
            static_cast<std::int64_t>(info.st_mtim.tv_nsec)};
}
inline FileStamp FileStampOf(const struct stat& info) {
    return {IdentityOf(info), static_cast<std::uint64_t>(info.st_size), ModifiedTimeOf(info)};
}
// What the open descriptor refers to.
std::optional<FileIdentity> IdentityOfOpen(int fd);
// What name in the open folder refers to, itself when it is a link.
std::optional<FileIdentity> IdentityAt(int folderFd, const char* name);
// Removes name from the open folder only while it still refers to expected, so
// that a file another program put under the name meanwhile stays.
bool RemoveIfStill(int folderFd, const char* name, const FileIdentity& expected);

}  // namespace platform
