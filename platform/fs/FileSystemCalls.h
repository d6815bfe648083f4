#pragma once

#include <ctime>

namespace platform {

// The system calls of moves and copies whose answers differ from one file system
// to another: whether a rename may be told to replace nothing, whether a name can
// take a second link, whether a file can hold a mode and times, and whether
// names that differ only in case are one name in a folder (then making a name
// of the other case fails as taken). Names are relative to open folders. Each
// answers as the system call does: -1 and errno on failure.
class FileSystemCalls {
  public:
    virtual ~FileSystemCalls() = default;

    virtual int RenameNoReplace(int fromFolder, const char* from, int toFolder,
                                const char* to) const;
    virtual int Link(int fromFolder, const char* from, int toFolder, const char* to) const;
    // A new empty regular file; its descriptor, open for writing.
    virtual int CreateExclusive(int folder, const char* name) const;
    virtual int ChangeMode(int fd, unsigned mode) const;
    virtual int SetTimes(int fd, const std::timespec times[2]) const;
    // flock without waiting: operation is LOCK_EX or LOCK_SH.
    virtual int Lock(int fd, int operation) const;
};

// The calls in force: the system's own, unless a test put others in place.
const FileSystemCalls& SystemCalls();

// Puts other calls in place of the system's for the life of the object, so that
// a test acts on a file system that the machine has not mounted.
class FileSystemCallsScope {
  public:
    explicit FileSystemCallsScope(const FileSystemCalls& calls);
    ~FileSystemCallsScope();
    FileSystemCallsScope(const FileSystemCallsScope&) = delete;
    FileSystemCallsScope& operator=(const FileSystemCallsScope&) = delete;

  private:
    const FileSystemCalls* m_previous;
};

}  // namespace platform
