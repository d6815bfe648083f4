#include "platform/fs/FileOps.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/fs/FolderIndexCache.h"
#include "platform/fs/ProgramPath.h"

namespace {

bool WriteAll(int fd, const char* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t n = write(fd, bytes, count);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

bool CopyContents(int from, int to) {
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = read(from, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n == 0;
        if (!WriteAll(to, buffer, static_cast<std::size_t>(n))) return false;
    }
}

// Data, mode and times of an open regular file into a new file.
bool CopyOpenFile(int from, int to) {
    struct stat info {};
    if (fstat(from, &info) != 0 || !S_ISREG(info.st_mode)) return false;
    const timespec times[2] = {info.st_atim, info.st_mtim};
    return CopyContents(from, to) && fchmod(to, info.st_mode & 07777) == 0 &&
           futimens(to, times) == 0;
}

// Copies source into the file that create makes (which names it in targetPath);
// removes that file again on any failure. The source is shared-locked, so a
// file held open for writing by the program is not copied half written.
template <typename Create>
bool CopyToNewFile(const std::string& source, int openFlags, Create create,
                   std::string& targetPath) {
    const int from = open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | openFlags);
    if (from < 0) return false;
    bool copied = false;
    if (flock(from, LOCK_SH | LOCK_NB) == 0) {
        const int to = create(targetPath);
        if (to >= 0) {
            copied = flock(to, LOCK_EX | LOCK_NB) == 0 && CopyOpenFile(from, to);
            copied = close(to) == 0 && copied;
            if (!copied) unlink(targetPath.c_str());
        }
    }
    close(from);
    return copied;
}

bool CopyToExclusive(const std::string& source, int openFlags, std::string target) {
    return CopyToNewFile(
        source, openFlags,
        [](std::string& path) {
            return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        },
        target);
}

// A copy under a fresh hidden name in folder, to be renamed into place.
std::optional<std::string> CopyToTemporary(const std::string& source, const std::string& folder) {
    std::string temporary = folder + "/.sonvella-copy-XXXXXX";
    const bool copied = CopyToNewFile(
        source, 0, [](std::string& path) { return mkostemp(path.data(), O_CLOEXEC); }, temporary);
    if (!copied) return std::nullopt;
    return temporary;
}

bool RenameNoReplace(const std::string& from, const std::string& to) {
    if (syscall(SYS_renameat2, AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL) return false;
    // A file system without the no-replace flag: a hard link never replaces either.
    if (link(from.c_str(), to.c_str()) != 0) return false;
    if (unlink(from.c_str()) == 0) return true;
    unlink(to.c_str());
    return false;
}

bool IsSameFile(const std::string& a, const std::string& b) {
    struct stat first {
    }, second{};
    return lstat(a.c_str(), &first) == 0 && lstat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// A file system that ignores case (FAT on removable media) sees the new name
// of a case-only rename as the file itself; going through a fresh temporary
// name changes the case there too.
bool RenameThroughTemporary(const std::string& from, const std::string& to,
                            const std::string& folder) {
    std::string temporary = folder + "/.sonvella-rename-XXXXXX";
    const int placeholder = mkostemp(temporary.data(), O_CLOEXEC);
    if (placeholder < 0) return false;
    close(placeholder);
    if (rename(from.c_str(), temporary.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    if (RenameNoReplace(temporary, to)) return true;
    rename(temporary.c_str(), from.c_str());
    return false;
}

// Forces a file's data, or a folder's entries, onto the disk.
bool FlushToDisk(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    const bool flushed = fsync(fd) == 0;
    close(fd);
    return flushed;
}

// Another file system: copy, then remove the source; never leave both or none.
// The copy and its name are on the disk before the source goes, so that a power
// loss in between cannot take the only copy.
bool MoveAcrossFileSystems(const std::string& source, const std::string& target) {
    if (!CopyToExclusive(source, O_NOFOLLOW, target)) return false;
    const std::string folder = target.substr(0, target.rfind('/'));
    if (FlushToDisk(target) && FlushToDisk(folder) && unlink(source.c_str()) == 0) return true;
    unlink(target.c_str());
    return false;
}

bool ReplaceWithCopy(const std::string& source, const platform::NewEntryPath& target,
                     const char* newPath) {
    const std::optional<std::string> temporary = CopyToTemporary(source, target.folder);
    if (!temporary) return false;
    const std::optional<std::string> existing = platform::ResolveProgramPath(newPath);
    bool placed = false;
    if (existing)
        placed = rename(temporary->c_str(), existing->c_str()) == 0;
    else if (!platform::FolderHoldsName(target.folder, target.programName, ""))
        placed = RenameNoReplace(*temporary, target.Full());
    if (!placed) unlink(temporary->c_str());
    return placed;
}

// Only files move: a folder or a FIFO that has taken a listed file's name since
// the listing stays where it is.
bool IsFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

struct MovedEntry {
    std::string folder;
    std::string name;
    std::string Full() const { return folder + "/" + name; }
};

// The entry to move, never a drive root.
std::optional<MovedEntry> ResolveMovedEntry(const char* path) {
    const std::optional<platform::ProgramPathParts> parts = platform::SplitProgramPath(path);
    if (!parts || parts->components.empty()) return std::nullopt;
    const std::optional<std::string> real = platform::ResolveProgramPath(*parts);
    if (!real || !IsFile(*real)) return std::nullopt;
    const std::size_t slash = real->rfind('/');
    return MovedEntry{real->substr(0, slash), real->substr(slash + 1)};
}

bool TargetTaken(const platform::NewEntryPath& target, std::string_view exceptName) {
    return platform::FolderHoldsName(target.folder, target.programName, exceptName);
}

// The target was free a moment ago.
bool MoveEntry(const MovedEntry& source, const platform::NewEntryPath& target) {
    const std::string from = source.Full();
    const std::string to = target.Full();
    if (RenameNoReplace(from, to)) return true;
    if (errno == EXDEV) return MoveAcrossFileSystems(from, to);
    return errno == EEXIST && source.folder == target.folder && source.name != target.name &&
           IsSameFile(from, to) && RenameThroughTemporary(from, to, target.folder);
}

// What a move or copy did to the folders' entries: the indexes learn a change
// that was made; after one that failed part-way they are read again.
void Learn(bool done, const std::string& fromFolder, std::string_view fromName,
           const platform::NewEntryPath& target) {
    platform::FolderIndexCache& cache = platform::FolderIndexCache::Instance();
    if (done) {
        cache.Moved(fromFolder, fromName, target.folder, target.name);
        return;
    }
    if (!fromFolder.empty()) cache.Forget(fromFolder);
    cache.Forget(target.folder);
}

}  // namespace

bool MoveFile(const char* existingPath, const char* newPath) {
    if (existingPath == nullptr || newPath == nullptr) return false;
    const std::optional<MovedEntry> source = ResolveMovedEntry(existingPath);
    const std::optional<platform::NewEntryPath> target = platform::ResolveNewEntryPath(newPath);
    if (!source || !target) return false;
    if (TargetTaken(*target, source->folder == target->folder ? source->name : "")) return false;
    const bool moved = MoveEntry(*source, *target);
    Learn(moved, source->folder, source->name, *target);
    return moved;
}

bool CopyFile(const char* existingPath, const char* newPath, bool failIfExists) {
    if (existingPath == nullptr || newPath == nullptr) return false;
    const std::optional<std::string> source = platform::ResolveProgramPath(existingPath);
    const std::optional<platform::NewEntryPath> target = platform::ResolveNewEntryPath(newPath);
    if (!source || !target) return false;
    if (!failIfExists) {
        const bool replaced = ReplaceWithCopy(*source, *target, newPath);
        platform::FolderIndexCache::Instance().Forget(target->folder);
        return replaced;
    }
    if (TargetTaken(*target, "")) return false;
    const bool copied = CopyToExclusive(*source, 0, target->Full());
    Learn(copied, "", "", *target);
    return copied;
}

bool IsSameEntry(const char* path, const char* otherPath) {
    if (path == nullptr || otherPath == nullptr) return false;
    const std::optional<MovedEntry> entry = ResolveMovedEntry(path);
    const std::optional<MovedEntry> other = ResolveMovedEntry(otherPath);
    return entry && other && entry->name == other->name && IsSameFile(entry->folder, other->folder);
}
