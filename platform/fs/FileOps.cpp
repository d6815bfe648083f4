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
#include "platform/fs/SongEntry.h"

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

// The data goes into a fresh hidden file in folder (a dot name, created
// exclusively, never listed) and reaches the disk; on any failure it goes
// again. The source is shared-locked, so a file held open for writing by the
// program is not copied half written.
std::optional<std::string> CopyToTemporary(int from, const std::string& folder) {
    if (flock(from, LOCK_SH | LOCK_NB) != 0) return std::nullopt;
    std::string temporary = folder + "/.sonvella-copy-XXXXXX";
    const int to = mkostemp(temporary.data(), O_CLOEXEC);
    if (to < 0) return std::nullopt;
    bool copied = flock(to, LOCK_EX | LOCK_NB) == 0 && CopyOpenFile(from, to) && fsync(to) == 0;
    copied = close(to) == 0 && copied;
    if (copied) return temporary;
    unlink(temporary.c_str());
    return std::nullopt;
}

std::optional<std::string> CopySongToTemporary(const platform::SongEntry& source,
                                               const std::string& folder) {
    const platform::OpenedSong from = platform::OpenSongEntry(source, O_RDONLY);
    if (from.fd < 0) return std::nullopt;
    std::optional<std::string> temporary = CopyToTemporary(from.fd, folder);
    close(from.fd);
    return temporary;
}

// A copy takes its final name only once complete, with a rename that replaces
// nothing: a run stopped at any point leaves no short file under a song's name.
bool CopyToNewName(const platform::SongEntry& source, const std::string& folder,
                   const std::string& target) {
    const std::optional<std::string> temporary = CopySongToTemporary(source, folder);
    if (!temporary) return false;
    if (RenameNoReplace(*temporary, target)) return true;
    unlink(temporary->c_str());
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

struct MovedEntry {
    std::string folder;
    std::string name;
    platform::SongEntry song;  // what the entry leads to
    std::string Full() const { return folder + "/" + name; }
    bool IsLink() const { return song.folderFd < 0 && song.path != Full(); }
};

// Another file system: copy, then remove the source; never leave both or none.
// The copy and its name are on the disk before the source goes, so that a power
// loss in between cannot take the only copy. A link is not turned into a copy
// of the song it leads to.
bool MoveAcrossFileSystems(const MovedEntry& source, const std::string& target) {
    const std::string folder = target.substr(0, target.rfind('/'));
    if (source.IsLink() || !CopyToNewName(source.song, folder, target)) return false;
    if (FlushToDisk(folder) && unlink(source.Full().c_str()) == 0) return true;
    unlink(target.c_str());
    return false;
}

bool ReplaceWithCopy(const platform::SongEntry& source, const platform::NewEntryPath& target,
                     const char* newPath) {
    const std::optional<std::string> temporary = CopySongToTemporary(source, target.folder);
    if (!temporary) return false;
    const std::optional<std::string> existing = platform::ResolveProgramPath(newPath);
    bool placed = false;
    if (existing)
        placed = rename(temporary->c_str(), existing->c_str()) == 0;
    else if (!platform::IsNameTaken(target.folder, target.programName, ""))
        placed = RenameNoReplace(*temporary, target.Full());
    if (!placed) unlink(temporary->c_str());
    return placed;
}

// The entry to move or copy, never a drive root: only a song file, or a link
// to one, and only the file the listing read (expected, when known). A folder
// or a FIFO that has taken a listed file's name stays where it is.
std::optional<MovedEntry> ResolveMovedEntry(const char* path, const FileIdentity& expected) {
    const std::optional<platform::ProgramPathParts> parts = platform::SplitProgramPath(path);
    if (!parts || parts->components.empty()) return std::nullopt;
    const std::optional<std::string> real = platform::ResolveProgramPath(*parts);
    if (!real) return std::nullopt;
    const std::size_t slash = real->rfind('/');
    std::string folder = real->substr(0, slash);
    std::string name = real->substr(slash + 1);
    std::optional<platform::SongEntry> song = platform::FindSongEntry(-1, folder, name.c_str());
    if (!song || (expected.Known() && song->identity != expected)) return std::nullopt;
    return MovedEntry{std::move(folder), std::move(name), std::move(*song)};
}

// Looked at in the folder as it is now, so that a name another program made
// meanwhile in other case is seen; for exact names the rename that replaces
// nothing has the final word.
bool TargetTaken(const platform::NewEntryPath& target, std::string_view exceptName) {
    return platform::IsNameTakenNow(target.folder, target.programName, exceptName);
}

// The target was free a moment ago.
bool MoveEntry(const MovedEntry& source, const platform::NewEntryPath& target) {
    const std::string from = source.Full();
    const std::string to = target.Full();
    if (RenameNoReplace(from, to)) return true;
    if (errno == EXDEV) return MoveAcrossFileSystems(source, to);
    return errno == EEXIST && source.folder == target.folder && source.name != target.name &&
           IsSameFile(from, to) && RenameThroughTemporary(from, to, target.folder);
}

// What a move or copy did to the folders' entries: the indexes follow a change
// that was made; after one that failed part-way they are read again.
void UpdateIndexes(bool done, const std::string& fromFolder, std::string_view fromName,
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

bool MoveFile(const char* existingPath, const char* newPath, const FileIdentity& expected) {
    if (existingPath == nullptr || newPath == nullptr) return false;
    const std::optional<MovedEntry> source = ResolveMovedEntry(existingPath, expected);
    const std::optional<platform::NewEntryPath> target = platform::ResolveNewEntryPath(newPath);
    if (!source || !target) return false;
    if (TargetTaken(*target, source->folder == target->folder ? source->name : "")) return false;
    const bool moved = MoveEntry(*source, *target);
    UpdateIndexes(moved, source->folder, source->name, *target);
    return moved;
}

bool CopyFile(const char* existingPath, const char* newPath, bool failIfExists,
              const FileIdentity& expected) {
    if (existingPath == nullptr || newPath == nullptr) return false;
    const std::optional<MovedEntry> source = ResolveMovedEntry(existingPath, expected);
    const std::optional<platform::NewEntryPath> target = platform::ResolveNewEntryPath(newPath);
    if (!source || !target) return false;
    if (!failIfExists) {
        const bool replaced = ReplaceWithCopy(source->song, *target, newPath);
        platform::FolderIndexCache::Instance().Forget(target->folder);
        return replaced;
    }
    if (TargetTaken(*target, "")) return false;
    const bool copied = CopyToNewName(source->song, target->folder, target->Full());
    UpdateIndexes(copied, "", "", *target);
    return copied;
}

bool IsSameEntry(const char* path, const char* otherPath) {
    if (path == nullptr || otherPath == nullptr) return false;
    const std::optional<MovedEntry> entry = ResolveMovedEntry(path, {});
    const std::optional<MovedEntry> other = ResolveMovedEntry(otherPath, {});
    return entry && other && entry->name == other->name && IsSameFile(entry->folder, other->folder);
}
