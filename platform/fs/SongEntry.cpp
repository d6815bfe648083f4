#include "platform/fs/SongEntry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>

#include "platform/AsciiCase.h"
#include "platform/fs/EntryIdentity.h"

namespace platform {

namespace {

bool NamedLikeSong(std::string_view path) {
    const std::string_view name = path.substr(path.rfind('/') + 1);
    return name.size() >= 4 && LowerAscii(name.substr(name.size() - 4)) == ".mp3";
}

// The regular song file at the end of a link; every link on the way resolved.
std::optional<SongEntry> FollowLink(const std::string& linkPath) {
    char resolved[PATH_MAX];
    if (realpath(linkPath.c_str(), resolved) == nullptr || !NamedLikeSong(resolved))
        return std::nullopt;
    struct stat info {};
    if (lstat(resolved, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return SongEntry{-1, resolved, nullptr, IdentityOf(info)};
}

// Non-blocking and without a controlling terminal, should a FIFO or a device
// have taken the name since it was looked at.
int OpenNoFollow(int folderFd, const char* path, int access) {
    const int flags = access | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    return openat(folderFd >= 0 ? folderFd : AT_FDCWD, path, flags);
}

// The opened descriptor when it reached a regular file; else closed. The
// status is read only once fstat has filled it, so it is not cleared first:
// this runs for every listed file.
OpenedSong OpenedRegular(int fd) {
    if (fd < 0) return {};
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return {};
    }
    return {fd, static_cast<std::uint64_t>(info.st_size), info.st_mode & 07777u, IdentityOf(info),
            ModifiedTimeOf(info)};
}

// The opened descriptor when it reached the regular file expected; else closed.
OpenedSong OpenIfExpected(int fd, const FileIdentity& expected) {
    const OpenedSong opened = OpenedRegular(fd);
    if (opened.fd < 0 || opened.identity == expected) return opened;
    close(opened.fd);
    return {};
}

// Opens name in folderFd, or in realFolder when folderFd is -1.
int OpenNamed(int folderFd, const std::string& realFolder, const char* name, int access) {
    if (folderFd >= 0) return OpenNoFollow(folderFd, name, access);
    return OpenNoFollow(folderFd, (realFolder + "/" + name).c_str(), access);
}

}  // namespace

std::optional<SongEntry> FindSongEntry(int folderFd, const std::string& realFolder,
                                       const char* name) {
    SongEntry entry{folderFd,
                    folderFd >= 0 ? std::string() : realFolder + "/" + name,
                    folderFd >= 0 ? name : nullptr,
                    {}};
    struct stat info {};
    const int at = folderFd >= 0 ? folderFd : AT_FDCWD;
    if (fstatat(at, entry.Where(), &info, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
    if (S_ISLNK(info.st_mode)) return FollowLink(realFolder + "/" + name);
    if (!S_ISREG(info.st_mode)) return std::nullopt;
    entry.identity = IdentityOf(info);
    return entry;
}

OpenedSong OpenSongEntry(const SongEntry& entry, int access) {
    return OpenIfExpected(OpenNoFollow(entry.folderFd, entry.Where(), access), entry.identity);
}

OpenedSong OpenExpectedEntry(int folderFd, const std::string& realFolder, const char* name,
                             int access, const FileIdentity& expected) {
    const int fd = OpenNamed(folderFd, realFolder, name, access);
    if (fd >= 0 || errno != ELOOP) return OpenIfExpected(fd, expected);
    const std::optional<SongEntry> link = FindSongEntry(folderFd, realFolder, name);
    if (!link || link->identity != expected) return {};
    return OpenSongEntry(*link, access);
}

OpenedSong OpenRegularEntry(int folderFd, const std::string& realFolder, const char* name,
                            int access) {
    return OpenedRegular(OpenNamed(folderFd, realFolder, name, access));
}

}  // namespace platform
