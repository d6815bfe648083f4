/*
 * Copies a song into a hidden file of the target folder, then renames it to its final name. The
 * constructor does the whole copy and leaves the outcome in m_result, which both TakeName calls
 * test before they rename. Named records the name, stamps the file and closes it, which also ends
 * the lock. Until m_name is set, the destructor removes the hidden file.
 */
#include "platform/fs/TemporaryCopy.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <ctime>
#include <optional>

#include "platform/fs/EntryIdentity.h"
#include "platform/fs/FileLock.h"
#include "platform/fs/FileSystemCalls.h"
#include "platform/fs/HiddenNames.h"
#include "platform/fs/NoReplaceRename.h"
#include "platform/fs/SongEntry.h"

namespace platform {

namespace {

// 0, or the error number of the read or the write that failed.
int WriteAll(int fd, const char* bytes, std::size_t count) {
    // A write may take fewer bytes than asked: of 65536 with 40000 taken, the next pass writes the
    // other 25536.
    while (count > 0) {
        const ssize_t n = write(fd, bytes, count);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        // No progress without an error would loop forever.
        if (n == 0) return EIO;
        bytes += n;
        count -= static_cast<std::size_t>(n);
    }
    return 0;
}

int CopyContents(int from, int to) {
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = read(from, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return 0;
        if (const int error = WriteAll(to, buffer, static_cast<std::size_t>(n)); error != 0)
            return error;
    }
}

// A file system that cannot hold a mode or times says so (FAT through FUSE:
// ENOSYS; the kernel's FAT: EPERM for a mode it cannot hold); the copy keeps
// what it can.
bool CannotHold(int error) {
    return error == EPERM || error == ENOSYS || error == EOPNOTSUPP;
}

int CopyModeAndTimes(const struct stat& from, int to) {
    const FileSystemCalls& calls = SystemCalls();
    if (calls.ChangeMode(to, from.st_mode & 07777) != 0 && !CannotHold(errno)) return errno;
    const std::timespec times[2] = {from.st_atim, from.st_mtim};
    if (calls.SetTimes(to, times) != 0 && !CannotHold(errno)) return errno;
    return 0;
}

}  // namespace

TemporaryCopy::TemporaryCopy(const SongEntry& source, int folderFd)
    : m_folder(fcntl(folderFd, F_DUPFD_CLOEXEC, 0)) {
    m_result = m_folder.IsOpen() ? Write(source) : ResultOf(errno);
}

TemporaryCopy::~TemporaryCopy() {
    if (!m_name.empty() || m_hiddenName.empty()) return;
    // CreateHidden sets m_identity last, so a failure between creating the file and that point
    // leaves only the name to go by.
    if (m_identity.Known())
        RemoveIfStill(m_folder.Get(), m_hiddenName.c_str(), m_identity);
    else
        unlinkat(m_folder.Get(), m_hiddenName.c_str(), 0);
}

TransferResult TemporaryCopy::Write(const SongEntry& source) {
    // OpenSongEntry also refuses a file that opened well but is not the one expected. No call has
    // failed then, and an errno still 0 tells this case as Changed.
    errno = 0;
    const OpenedSong opened = OpenSongEntry(source, O_RDONLY);
    if (opened.fd < 0) return errno != 0 ? ResultOf(errno) : TransferResult{TransferError::Changed};
    const UniqueFd from(opened.fd);
    struct stat info {};
    if (!LockOpenFile(from.Get(), LOCK_SH) || fstat(from.Get(), &info) != 0)
        return ResultOf(errno);
    if (const TransferResult created = CreateHidden(); !created) return created;
    int error = CopyContents(from.Get(), m_file.Get());
    // After the data, since each write sets the modification time anew.
    if (error == 0) error = CopyModeAndTimes(info, m_file.Get());
    // Before any rename, so that the final name does not lead to data still unwritten.
    if (error == 0 && fsync(m_file.Get()) != 0) error = errno;
    return ResultOf(error);
}

// A fresh name, locked before any data goes in.
TransferResult TemporaryCopy::CreateHidden() {
    const FileSystemCalls& calls = SystemCalls();
    for (int attempt = 0; attempt < kHiddenNameAttempts && !m_file.IsOpen(); ++attempt) {
        m_hiddenName = NewCopyName();
        m_file = UniqueFd(calls.CreateExclusive(m_folder.Get(), m_hiddenName.c_str()));
        // Only a taken name is worth another try; other errors end the loop.
        if (!m_file.IsOpen() && errno != EEXIST) break;
    }
    if (!m_file.IsOpen()) {
        const int error = errno;
        // The last name tried may be another copy's file, which the destructor must not remove.
        m_hiddenName.clear();
        return ResultOf(error);
    }
    const std::optional<FileIdentity> identity = IdentityOfOpen(m_file.Get());
    // On failure m_hiddenName stays set, so the destructor removes the new file.
    if (!identity || !LockOpenFile(m_file.Get(), LOCK_EX)) return ResultOf(errno);
    m_identity = *identity;
    return {};
}

TransferResult TemporaryCopy::TakeName(const char* name) {
    if (!m_result) return m_result;
    return Named(name, RenameNoReplace(m_folder.Get(), m_hiddenName.c_str(), m_folder.Get(), name));
}

TransferResult TemporaryCopy::TakeNameReplacing(const char* name) {
    if (!m_result) return m_result;
    const int renamed = renameat(m_folder.Get(), m_hiddenName.c_str(), m_folder.Get(), name);
    return Named(name, renamed == 0 ? 0 : errno);
}

// The file closes only once it has its name, and a close that fails (data the
// file system could not keep after all) takes the copy back.
TransferResult TemporaryCopy::Named(const char* name, int renameError) {
    // The failure stays in m_result, so a later TakeName returns it without a rename.
    if (renameError != 0) return m_result = ResultOf(renameError);
    m_name = name;
    struct stat made {};
    if (fstat(m_file.Get(), &made) == 0) m_made = FileStampOf(made);
    if (m_file.Close()) return {};
    // Read before Withdraw, whose own calls may change errno.
    m_result = ResultOf(errno);
    Withdraw();
    return m_result;
}

void TemporaryCopy::Withdraw() {
    if (!m_name.empty()) RemoveIfStill(m_folder.Get(), m_name.c_str(), m_identity);
}

}  // namespace platform
