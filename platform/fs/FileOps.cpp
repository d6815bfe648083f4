#include "platform/fs/FileOps.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "platform/AsciiCase.h"
#include "platform/CodePage.h"
#include "platform/fs/EntryIdentity.h"
#include "platform/fs/FileLock.h"
#include "platform/fs/FolderIndexCache.h"
#include "platform/fs/HiddenNames.h"
#include "platform/fs/NoReplaceRename.h"
#include "platform/fs/ProgramPath.h"
#include "platform/fs/SongEntry.h"
#include "platform/fs/TemporaryCopy.h"
#include "platform/fs/UniqueFd.h"

namespace {

using platform::UniqueFd;

bool IsSameFile(const std::string& a, const std::string& b) {
    struct stat first {
    }, second{};
    return lstat(a.c_str(), &first) == 0 && lstat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

struct MovedEntry {
    std::string folder;
    std::string name;
    // The folder held open while folders are reused, the entry found in it: a
    // move or copy of each file of a folder then opens and closes no folder.
    std::shared_ptr<const platform::OpenFolder> held;
    platform::SongEntry song;  // what the entry leads to; found in held, it refers to name

    MovedEntry() = default;
    MovedEntry(const MovedEntry&) = delete;  // song would name the original's name
    MovedEntry& operator=(const MovedEntry&) = delete;

    int HeldFd() const { return held ? held->Fd() : -1; }
    std::string Full() const { return folder + "/" + name; }
    bool IsLink() const { return song.folderFd < 0 && song.path != Full(); }
};

// A move or a copy under way: both ends, each folder open once, so that every
// check and change of an entry is made in the folder that was resolved.
struct Transfer {
    MovedEntry source;
    platform::NewEntryPath target;
    UniqueFd openedSourceFolder;  // open only where the source's folder is not held
    UniqueFd otherTargetFolder;   // open only where the target folder is another one

    bool InOneFolder() const { return source.folder == target.folder; }
    int SourceFolder() const { return source.held ? source.HeldFd() : openedSourceFolder.Get(); }
    int TargetFolder() const { return InOneFolder() ? SourceFolder() : otherTargetFolder.Get(); }
};

bool TooLongForAPath(const char* path) {
    return std::strlen(path) >= platform::kMaxProgramPath;
}

// Why a song entry was not found where the path led: it is gone, it is not
// what the listing read, or it is no song.
TransferError WhyNoSongEntry(const std::string& full, const FileIdentity& expected) {
    struct stat info {};
    if (lstat(full.c_str(), &info) != 0) return TransferErrorOf(errno);
    return expected.Known() ? TransferError::Changed : TransferError::NotASong;
}

// The entry to move or copy, never a drive root: only a song file, or a link
// to one, and only the file the listing read (expected, when known). A folder
// or a FIFO that has taken a listed file's name stays where it is.
TransferResult ResolveMovedEntry(const char* path, const FileIdentity& expected,
                                 MovedEntry& entry) {
    if (TooLongForAPath(path)) return {TransferError::NameTooLong};
    std::optional<platform::EntryLocation> located = platform::LocateProgramEntry(path);
    if (!located) return {TransferError::NotFound};
    entry.folder = *located->folder;
    entry.name = located->name.View();
    entry.held = std::move(located->open);
    std::optional<platform::SongEntry> song =
        platform::FindSongEntry(entry.HeldFd(), entry.folder, entry.name.c_str());
    if (!song) return {WhyNoSongEntry(entry.Full(), expected)};
    if (expected.Known() && song->identity != expected) return {TransferError::Changed};
    entry.song = std::move(*song);
    return {};
}

TransferResult ResolveTarget(const char* path, platform::NewEntryPath& target) {
    if (TooLongForAPath(path)) return {TransferError::NameTooLong};
    std::optional<platform::NewEntryPath> resolved = platform::ResolveNewEntryPath(path);
    if (!resolved) return {TransferError::NotFound};
    target = std::move(*resolved);
    return {};
}

TransferResult OpenFolderFd(const std::string& realFolder, UniqueFd& folder) {
    folder = UniqueFd(open(realFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return folder.IsOpen() ? TransferResult{} : ResultOf(errno);
}

TransferResult Prepare(const char* existingPath, const char* newPath, const FileIdentity& expected,
                       Transfer& transfer) {
    if (existingPath == nullptr || newPath == nullptr) return {TransferError::NotFound};
    TransferResult result = ResolveMovedEntry(existingPath, expected, transfer.source);
    if (result) result = ResolveTarget(newPath, transfer.target);
    if (result && !transfer.source.held)
        result = OpenFolderFd(transfer.source.folder, transfer.openedSourceFolder);
    if (result && !transfer.InOneFolder())
        result = OpenFolderFd(transfer.target.folder, transfer.otherTargetFolder);
    return result;
}

// Looked at in the folder as it is now, so that a name another program made
// meanwhile in other case is seen; for exact names the rename that replaces
// nothing has the final word.
bool TargetTaken(const platform::NewEntryPath& target, std::string_view exceptName) {
    return platform::IsNameTakenNow(target.folder, target.programName, exceptName);
}

// A copy takes its final name only once complete, with a rename that replaces
// nothing: a run stopped at any point leaves no short file under a song's name.
// The data took a while, so the folder is asked again for the name in other case.
TransferResult NameCopy(platform::TemporaryCopy& copy, const platform::NewEntryPath& target) {
    if (!copy.Result()) return copy.Result();
    if (TargetTaken(target, "")) return {TransferError::NameTaken};
    return copy.TakeName(target.name.c_str());
}

TransferResult CopyToNewName(const Transfer& transfer, FileStamp* made) {
    platform::TemporaryCopy copy(transfer.source.song, transfer.TargetFolder());
    const TransferResult named = NameCopy(copy, transfer.target);
    if (named && made != nullptr) *made = copy.Made();
    return named;
}

TransferResult Withdrawn(platform::TemporaryCopy& copy, int errorNumber) {
    copy.Withdraw();
    return ResultOf(errorNumber);
}

// Another file system: copy, then remove the source; never leave both or none.
// The copy and its name are on the disk before the source goes, so that a power
// loss in between cannot take the only copy, and the source goes only while its
// name still leads to the file copied: a file that another program put there
// meanwhile stays, and so does the copy, which may be the listed file's only one.
// A link is not turned into a copy of the song it leads to.
TransferResult MoveAcrossFileSystems(const Transfer& transfer) {
    if (transfer.source.IsLink()) return {TransferError::DriveRefuses};
    platform::TemporaryCopy copy(transfer.source.song, transfer.TargetFolder());
    if (const TransferResult named = NameCopy(copy, transfer.target); !named) return named;
    const int sourceFolder = transfer.SourceFolder();
    const char* sourceName = transfer.source.name.c_str();
    if (fsync(transfer.TargetFolder()) != 0) return Withdrawn(copy, errno);
    if (platform::IdentityAt(sourceFolder, sourceName) != transfer.source.song.identity)
        return {TransferError::Changed};
    if (unlinkat(sourceFolder, sourceName, 0) != 0) return Withdrawn(copy, errno);
    return {};
}

// A file system that ignores case (FAT and exFAT on removable media) takes the
// new name of a case-only rename for the file's own and refuses it as taken.
// The folder's entries tell that case apart from another file having the name:
// the file being renamed must be the only entry that matches the new name.
bool IsCaseOnlyRename(const Transfer& transfer) {
    const std::string& from = transfer.source.name;
    const std::string& to = transfer.target.name;
    return transfer.InOneFolder() && from != to &&
           platform::LowerAscii(from) == platform::LowerAscii(to) &&
           !platform::IsNameTakenNow(transfer.target.folder, transfer.target.programName, from);
}

// Hidden names are tried until one is free, in whatever case the folder compares them.
int RenameToHiddenName(int folder, const std::string& name, std::string& hidden) {
    int error = EEXIST;
    for (int attempt = 0; attempt < platform::kHiddenNameAttempts && error == EEXIST; ++attempt) {
        hidden = platform::NewRenameName(name);
        error = platform::RenameNoReplace(folder, name.c_str(), folder, hidden.c_str());
    }
    return error;
}

// Going through a fresh hidden name changes the case there too. The hidden name
// holds the song's name, so that should the run be killed in between, the next
// listing gives the song its name back.
TransferResult RenameThroughHiddenName(const Transfer& transfer) {
    const int folder = transfer.SourceFolder();
    std::string hidden;
    if (const int error = RenameToHiddenName(folder, transfer.source.name, hidden); error != 0)
        return ResultOf(error);
    const int error =
        platform::RenameNoReplace(folder, hidden.c_str(), folder, transfer.target.name.c_str());
    if (error == 0) return {};
    platform::RenameNoReplace(folder, hidden.c_str(), folder, transfer.source.name.c_str());
    return ResultOf(error);
}

// The target was free a moment ago.
TransferResult MoveEntry(const Transfer& transfer) {
    const int error =
        platform::RenameNoReplace(transfer.SourceFolder(), transfer.source.name.c_str(),
                                  transfer.TargetFolder(), transfer.target.name.c_str());
    if (error == 0) return {};
    if (error == EXDEV) return MoveAcrossFileSystems(transfer);
    if (error == EEXIST && IsCaseOnlyRename(transfer)) return RenameThroughHiddenName(transfer);
    return ResultOf(error);
}

TransferResult ReplaceWithCopy(const Transfer& transfer, const char* newPath) {
    platform::TemporaryCopy copy(transfer.source.song, transfer.TargetFolder());
    if (!copy.Result()) return copy.Result();
    const std::optional<std::string> existing = platform::ResolveProgramPath(newPath);
    if (existing) return copy.TakeNameReplacing(existing->substr(existing->rfind('/') + 1).c_str());
    if (platform::IsNameTaken(transfer.target.folder, transfer.target.programName, ""))
        return {TransferError::NameTaken};
    return copy.TakeName(transfer.target.name.c_str());
}

// The song that the target's name leads to once moved there; a link is still one.
MovedFile MovedFileOf(const Transfer& transfer) {
    const std::optional<platform::SongEntry> song = platform::FindSongEntry(
        transfer.TargetFolder(), transfer.target.folder, transfer.target.name.c_str());
    MovedFile moved{song ? song->identity : FileIdentity{},
                    platform::FromUtf8(transfer.source.name), false};
    moved.oldNameHeld = platform::ToUtf8(moved.oldName) == transfer.source.name;
    return moved;
}

// Why an open of an entry failed, with errno cleared before it: the open's own
// error, or, where it reached no regular file or not the one expected (which
// sets none), a change.
TransferError WhyOpenFailed() {
    return errno != 0 ? TransferErrorOf(errno) : TransferError::Changed;
}

// The file still as made, opened without waiting and locked, so that a copy
// that another program holds stays.
TransferResult RemoveIfAsMade(int folder, const char* name, const FileStamp& made) {
    errno = 0;
    const platform::OpenedSong opened = platform::OpenRegularEntry(folder, {}, name, O_RDONLY);
    if (opened.fd < 0) return {WhyOpenFailed()};
    const UniqueFd file(opened.fd);
    if (FileStamp{opened.identity, opened.length, opened.modified} != made)
        return {TransferError::Changed};
    if (!platform::LockOpenFile(file.Get(), LOCK_EX)) return ResultOf(errno);
    if (platform::IdentityAt(folder, name) != made.identity) return {TransferError::Changed};
    return ResultOf(unlinkat(folder, name, 0) == 0 ? 0 : errno);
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

TransferResult MoveFile(const char* existingPath, const char* newPath, const FileIdentity& expected,
                        MovedFile* moved) {
    Transfer transfer;
    if (const TransferResult prepared = Prepare(existingPath, newPath, expected, transfer);
        !prepared)
        return prepared;
    const MovedEntry& source = transfer.source;
    const platform::NewEntryPath& target = transfer.target;
    if (TargetTaken(target, source.folder == target.folder ? source.name : ""))
        return {TransferError::NameTaken};
    const TransferResult done = MoveEntry(transfer);
    if (done && moved != nullptr) *moved = MovedFileOf(transfer);
    UpdateIndexes(static_cast<bool>(done), source.folder, source.name, target);
    return done;
}

TransferResult CopyFile(const char* existingPath, const char* newPath, bool failIfExists,
                        const FileIdentity& expected, FileStamp* made) {
    Transfer transfer;
    if (const TransferResult prepared = Prepare(existingPath, newPath, expected, transfer);
        !prepared)
        return prepared;
    if (!failIfExists) {
        const TransferResult replaced = ReplaceWithCopy(transfer, newPath);
        platform::FolderIndexCache::Instance().Forget(transfer.target.folder);
        return replaced;
    }
    if (TargetTaken(transfer.target, "")) return {TransferError::NameTaken};
    const TransferResult copied = CopyToNewName(transfer, made);
    UpdateIndexes(static_cast<bool>(copied), "", "", transfer.target);
    return copied;
}

TransferResult RemoveUnchangedFile(const char* path, const FileStamp& made) {
    MovedEntry entry;
    if (const TransferResult resolved = ResolveMovedEntry(path, made.identity, entry); !resolved)
        return resolved;
    if (entry.IsLink()) return {TransferError::Changed};
    UniqueFd folder;
    if (const TransferResult opened = OpenFolderFd(entry.folder, folder); !opened) return opened;
    const TransferResult removed = RemoveIfAsMade(folder.Get(), entry.name.c_str(), made);
    platform::FolderIndexCache::Instance().Forget(entry.folder);
    return removed;
}

TransferError WhyNotOpened(const char* path, const FileIdentity& expected) {
    MovedEntry entry;
    if (const TransferResult resolved = ResolveMovedEntry(path, expected, entry); !resolved)
        return resolved.error;
    errno = 0;
    const platform::OpenedSong opened = platform::OpenSongEntry(entry.song, O_RDWR);
    if (opened.fd < 0) return WhyOpenFailed();
    const UniqueFd file(opened.fd);
    if ((opened.mode & 0222) == 0) return TransferError::NoPermission;
    if (!platform::LockOpenFile(file.Get(), LOCK_EX)) return TransferErrorOf(errno);
    return TransferError::ReadWriteError;
}

bool IsSameEntry(const char* path, const char* otherPath) {
    if (path == nullptr || otherPath == nullptr) return false;
    MovedEntry entry;
    const std::optional<platform::NewEntryPath> other = platform::ResolveNewEntryPath(otherPath);
    return ResolveMovedEntry(path, {}, entry) && other && entry.name == other->name &&
           IsSameFile(entry.folder, other->folder);
}
