/*
 * Opens an existing file under an exclusive lock and reads or writes it at a position kept in the
 * object, not in the descriptor. The opens differ in how they locate and check the entry, but
 * their result goes through Adopt, which takes the lock and fills the state that later calls use.
 * A descriptor of -1 means closed, and an open object refuses another Open until Close. The stored
 * length is what a failed Write cuts back to, so Write, SetLength and a Seek from the end update
 * it.
 */
#include "platform/fs/File.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <limits>

#include "platform/fs/FileLock.h"
#include "platform/fs/FileSystemCalls.h"
#include "platform/fs/ProgramPath.h"
#include "platform/fs/SongEntry.h"

namespace {

int AccessFlags(unsigned flags) {
    // Only the low two bits count: 1 is writing, 2 is both, and 0 and 3 fall to read-only.
    switch (flags & 3u) {
        case CFile::modeWrite:
            return O_WRONLY;
        case CFile::modeReadWrite:
            return O_RDWR;
        default:
            return O_RDONLY;
    }
}

bool HasWriteBit(unsigned mode) {
    // One write bit of owner, group or others is enough: 0464 & 0222 gives 0020, while 0444 gives
    // 0.
    return (mode & 0222) != 0;
}

}  // namespace

CFile::~CFile() {
    Close();
}

bool CFile::Open(const char* programPath, unsigned flags) {
    if (IsOpen() || programPath == nullptr) return false;
    const std::optional<platform::EntryLocation> where = platform::LocateProgramEntry(programPath);
    // The view only refers to what where keeps, so where must live until the nested Open returns.
    return where && Open(where->View(), flags);
}

// A FIFO, a socket or a device the folder's reading found is not opened; a
// regular file is opened without a look first.
bool CFile::Open(const platform::EntryView& where, unsigned flags) {
    if (IsOpen() || where.kind == platform::EntryKind::Special) return false;
    const int access = AccessFlags(flags);
    if (where.kind == platform::EntryKind::Regular) {
        return Adopt(platform::OpenRegularEntry(where.folderFd, *where.folder, where.name, access),
                     access);
    }
    const std::optional<platform::SongEntry> entry =
        platform::FindSongEntry(where.folderFd, *where.folder, where.name);
    if (!entry) return false;
    return Adopt(platform::OpenSongEntry(*entry, access), access);
}

bool CFile::Open(const char* programPath, unsigned flags, const FileIdentity& expected) {
    if (IsOpen() || programPath == nullptr) return false;
    const std::optional<platform::EntryLocation> where = platform::LocateProgramEntry(programPath);
    if (!where) return false;
    const int access = AccessFlags(flags);
    return Adopt(platform::OpenExpectedEntry(where->FolderFd(), *where->folder, where->name.c_str(),
                                             access, expected),
                 access);
}

// Without a write bit the file is read-only, also for root.
bool CFile::Adopt(const platform::OpenedSong& opened, int access) {
    if (opened.fd < 0) return false;
    if (!platform::LockOpenFile(opened.fd, LOCK_EX) ||
        (access != O_RDONLY && !HasWriteBit(opened.mode))) {
        // The descriptor is this function's to close on refusal; closing it also drops a lock just
        // taken.
        close(opened.fd);
        return false;
    }
    m_fd = opened.fd;
    m_position = 0;
    m_length = opened.length;
    m_identity = opened.identity;
    m_modified = opened.modified;
    return true;
}

bool CFile::Seek(std::int64_t offset, SeekOrigin origin) {
    if (!IsOpen()) return false;
    std::int64_t base = 0;
    if (origin == current) base = static_cast<std::int64_t>(m_position);
    if (origin == end) {
        struct stat info {};
        if (fstat(m_fd, &info) != 0) return false;
        m_length = static_cast<std::uint64_t>(info.st_size);
        base = info.st_size;
    }
    // The base is not negative, so adding a negative offset cannot overflow: from 10, -11 gives -1
    // and is refused. The second test subtracts instead of adding, to stay in range itself. A
    // position past the end is accepted.
    if ((offset < 0 && base + offset < 0) ||
        (offset > 0 && base > std::numeric_limits<std::int64_t>::max() - offset))
        return false;
    m_position = static_cast<std::uint64_t>(base + offset);
    return true;
}

bool CFile::Read(void* buffer, std::size_t count, std::size_t& bytesRead) {
    bytesRead = 0;
    if (!IsOpen()) return false;
    auto* bytes = static_cast<unsigned char*>(buffer);
    while (bytesRead < count) {
        const ssize_t n = pread(m_fd, bytes + bytesRead, count - bytesRead,
                                static_cast<off_t>(m_position + bytesRead));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        // End of file is no error: with 60 bytes left and 100 asked for, the second pread gives 0
        // and the call succeeds with 60. An error leaves the position unmoved.
        if (n == 0) break;
        bytesRead += static_cast<std::size_t>(n);
    }
    m_position += bytesRead;
    return true;
}

bool CFile::Write(const void* buffer, std::size_t count) {
    if (!IsOpen()) return false;
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    std::size_t written = 0;
    while (written < count) {
        const ssize_t n = pwrite(m_fd, bytes + written, count - written,
                                 static_cast<off_t>(m_position + written));
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as failure too, or the loop might never end.
        if (n <= 0) {
            UndoGrowth();
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    m_position += written;
    // Overwriting inside the file keeps the length: at 90 of 100, 5 bytes leave 100, but 20 make
    // it 110.
    if (m_position > m_length) m_length = m_position;
    return true;
}

// A failed write leaves no part of itself beyond the old end of the file.
void CFile::UndoGrowth() {
    struct stat info {};
    // If 15 bytes written at 90 grew a file of 100 to 105, it is cut to 100; bytes 90 to 99 keep
    // the new data.
    if (fstat(m_fd, &info) == 0 && static_cast<std::uint64_t>(info.st_size) > m_length) {
        // The write is reported as failed already; a failed cut has nothing to add.
        [[maybe_unused]] const int cut = ftruncate(m_fd, static_cast<off_t>(m_length));
    }
}

bool CFile::GetLength(std::uint64_t& length) const {
    if (!IsOpen()) return false;
    length = m_length;
    return true;
}

bool CFile::SetLength(std::uint64_t length) {
    // A length above the off_t maximum would change value in the cast. The position stays put,
    // even when the file becomes shorter than it.
    if (!IsOpen() || length > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max()))
        return false;
    if (ftruncate(m_fd, static_cast<off_t>(length)) != 0) return false;
    m_length = length;
    return true;
}

bool CFile::SetModifiedTime(const FileTime& modified) {
    if (!IsOpen()) return false;
    // The first entry is the access time, which UTIME_OMIT leaves alone.
    const std::timespec times[2] = {
        {0, UTIME_OMIT},
        {static_cast<std::time_t>(modified.seconds), static_cast<long>(modified.nanoseconds)}};
    if (platform::SystemCalls().SetTimes(m_fd, times) != 0) return false;
    m_modified = modified;
    return true;
}

bool CFile::Close() {
    if (!IsOpen()) return false;
    const int fd = m_fd;
    // Cleared before the close, so that whatever it reports, the destructor cannot close a number
    // that may since belong to another file.
    m_fd = -1;
    // Linux releases the descriptor even when close reports EINTR.
    return close(fd) == 0 || errno == EINTR;
}
