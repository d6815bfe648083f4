/*
 * Puts right the hidden entries that an interrupted copy or case-only rename left in a folder.
 * SettleLeftovers sorts a listing's entries by name and opens the folder at the first leftover;
 * the FolderLeftovers made then does the removals and renames through that one descriptor. A
 * leftover is opened before it is touched, and a removal goes by the identity read from the open
 * file. The outcome gathers in one SettledLeftovers, and a change makes the cache forget the
 * folder once, at the end.
 */
#include "platform/fs/Leftovers.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <cstdio>
#include <optional>

#include "platform/CodePage.h"
#include "platform/fs/EntryIdentity.h"
#include "platform/fs/FileLock.h"
#include "platform/fs/FolderFind.h"
#include "platform/fs/FolderIndexCache.h"
#include "platform/fs/HiddenNames.h"
#include "platform/fs/NoReplaceRename.h"
#include "platform/fs/ProgramPath.h"
#include "platform/fs/SongEntry.h"
#include "platform/fs/UniqueFd.h"

namespace platform {

namespace {

// The nearest free names: 01 to 99 before the extension.
constexpr int kNumberedNames = 99;

enum class Leftover { None, Copy, Rename };

// The first test alone is made for every entry of a folder that a listing reads.
Leftover LeftoverOf(const FindEntry& entry) {
    if (!entry.name.starts_with('.') || entry.isDirectory) return Leftover::None;
    const std::string_view name = entry.NameOnDisk();
    if (IsCopyName(name)) return Leftover::Copy;
    if (IsRenameName(name)) return Leftover::Rename;
    return Leftover::None;
}

// A regular file of the folder, opened without following a link or waiting.
struct OpenedLeftover {
    UniqueFd fd;
    FileIdentity identity;
    bool empty = false;
};

std::optional<OpenedLeftover> OpenLeftover(int folder, const char* name) {
    const OpenedSong opened = OpenRegularEntry(folder, {}, name, O_RDONLY);
    if (opened.fd < 0) return std::nullopt;
    return OpenedLeftover{UniqueFd(opened.fd), opened.identity, opened.length == 0};
}

// A copy being written holds its lock; one that a killed run left holds none.
bool RemoveDeadCopy(int folder, const char* name) {
    const std::optional<OpenedLeftover> copy = OpenLeftover(folder, name);
    // The order counts: the lock is tried before the name goes, and a copy that can't be locked is
    // left alone. The file stays open until the return, so the lock still holds while the name is
    // removed.
    return copy && LockOpenFile(copy->fd.Get(), LOCK_EX) &&
           RemoveIfStill(folder, name, copy->identity);
}

// Puts the number between stem and extension: "song.mp3" with 1 becomes "song01.mp3". A name with
// no dot, or with its only dot in front, counts as all stem, so the number goes at its end.
std::string Numbered(std::string_view name, int number) {
    const std::size_t dot = name.rfind('.');
    const std::size_t stem = dot == std::string_view::npos || dot == 0 ? name.size() : dot;
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02d", number);
    return std::string(name.substr(0, stem)) + digits + std::string(name.substr(stem));
}

// The name the song had, or the nearest one that no entry has in any case.
std::optional<std::string> GiveNameBack(const std::string& realFolder, int folder,
                                        const char* hidden, std::string_view songName) {
    // Number 0 stands for the song's own name, so up to 100 names are tried.
    for (int number = 0; number <= kNumberedNames; ++number) {
        const std::string name = number == 0 ? std::string(songName) : Numbered(songName, number);
        // Finds names that differ only in case, which a case-sensitive file system would let the
        // rename put side by side. An entry made after this check is still caught by the rename
        // itself, whose EEXIST leads to the next number.
        if (IsNameTakenNow(realFolder, FromUtf8(name), "")) continue;
        const int error = RenameNoReplace(folder, hidden, folder, name.c_str());
        if (error == 0) return FromUtf8(name);
        // Only a taken name is a reason to try another number; after a different error the song
        // keeps its hidden name.
        if (error != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

// Keeps the folder's real path and its open descriptor together: name checks and the cache go by
// the path, file operations by the descriptor.
class FolderLeftovers {
  public:
    FolderLeftovers(std::string realFolder, UniqueFd folder)
        : m_real(std::move(realFolder)), m_folder(std::move(folder)) {}

    const std::string& Real() const { return m_real; }

    void SettleCopy(const char* name, SettledLeftovers& settled) const {
        settled.changed |= RemoveDeadCopy(m_folder.Get(), name);
    }

    void SettleRename(const char* name, SettledLeftovers& settled) const {
        const std::optional<OpenedLeftover> song = OpenLeftover(m_folder.Get(), name);
        if (!song) return;
        if (song->empty) {
            settled.changed |= RemoveIfStill(m_folder.Get(), name, song->identity);
            return;
        }
        std::optional<std::string> given =
            GiveNameBack(m_real, m_folder.Get(), name, SongNameIn(name));
        // With no name given, the song stays hidden and nothing is reported as changed.
        if (!given) return;
        settled.changed = true;
        settled.namesGivenBack.push_back(std::move(*given));
    }

  private:
    std::string m_real;
    UniqueFd m_folder;
};

std::optional<FolderLeftovers> OpenFolderLeftovers(std::string_view programFolder) {
    std::optional<std::string> real = ResolveProgramPath(programFolder);
    if (!real) return std::nullopt;
    UniqueFd folder(open(real->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.IsOpen()) return std::nullopt;
    return FolderLeftovers(std::move(*real), std::move(folder));
}

}  // namespace

SettledLeftovers SettleLeftovers(std::string_view programFolder,
                                 std::span<const FindEntry> entries) {
    SettledLeftovers settled;
    std::optional<FolderLeftovers> folder;
    for (const FindEntry& entry : entries) {
        const Leftover leftover = LeftoverOf(entry);
        if (leftover == Leftover::None) continue;
        if (!folder) folder = OpenFolderLeftovers(programFolder);
        // No leftover has been handled before the folder is open, so the result returned here is
        // still empty.
        if (!folder) return settled;
        const std::string name(entry.NameOnDisk());
        if (leftover == Leftover::Copy)
            folder->SettleCopy(name.c_str(), settled);
        else
            folder->SettleRename(name.c_str(), settled);
    }
    // Only a settled leftover sets changed, and that takes an open folder, so folder has a value
    // here.
    if (settled.changed) FolderIndexCache::Instance().Forget(folder->Real());
    return settled;
}

}  // namespace platform
