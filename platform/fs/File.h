#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/fs/FileIdentity.h"
#include "platform/fs/FileStamp.h"

namespace platform {
struct EntryView;
struct OpenedSong;
}  // namespace platform

// An existing file opened for one operation. While open it holds an exclusive
// lock, so a second open of the same file, in this or another process, fails.
// It never creates or truncates a file. Every call after Open reports failure.
// Open refuses anything but a regular file or a link to a song file (see
// platform::FindSongEntry), and a file without any write bit when asked for
// writing (read-only, also for root).
class CFile {
  public:
    enum OpenFlags : unsigned { modeRead = 0, modeWrite = 1, modeReadWrite = 2 };
    enum SeekOrigin { begin, current, end };

    CFile() = default;
    ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // programPath is a program path such as "c:\\music\\song.mp3".
    bool Open(const char* programPath, unsigned flags);
    // The entry located already, such as one that a folder reading found.
    bool Open(const platform::EntryView& where, unsigned flags);
    // Only the file expected, such as the one a listing read: a path that now
    // leads to another file is refused.
    bool Open(const char* programPath, unsigned flags, const FileIdentity& expected);
    bool Seek(std::int64_t offset, SeekOrigin origin);
    // Reads up to count bytes at the current position; bytesRead tells how many.
    bool Read(void* buffer, std::size_t count, std::size_t& bytesRead);
    // Writes all count bytes or fails; a failed write that grew the file cuts
    // it back to its old length.
    bool Write(const void* buffer, std::size_t count);
    // The length as of Open, kept current by Write and SetLength; Seek from the
    // end asks the file system again.
    bool GetLength(std::uint64_t& length) const;
    bool SetLength(std::uint64_t length);
    // The modification time as of Open, and a new one; a file system that holds
    // no times refuses it.
    FileTime ModifiedTime() const { return m_modified; }
    bool SetModifiedTime(const FileTime& modified);
    bool Close();
    bool IsOpen() const { return m_fd >= 0; }
    // The file that the last successful Open reached.
    FileIdentity Identity() const { return m_identity; }

  private:
    bool Adopt(const platform::OpenedSong& opened, int access);
    void UndoGrowth();

    int m_fd = -1;
    std::uint64_t m_position = 0;
    std::uint64_t m_length = 0;
    FileIdentity m_identity;
    FileTime m_modified;
};
