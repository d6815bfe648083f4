/*
 * Passes file operations straight to Linux and keeps one process-wide pointer to the object that
 * answers them. SystemCalls() loads that pointer anew at each call, from whichever thread. A
 * FileSystemCallsScope swaps it and later restores what it found, so nested scopes must end in
 * reverse order.
 */
#include "platform/fs/FileSystemCalls.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

namespace platform {

namespace {

const FileSystemCalls kSystemCalls;

// Read by the pool's threads too, while a listing settles what a stopped run left.
std::atomic<const FileSystemCalls*> g_calls{&kSystemCalls};

}  // namespace

int FileSystemCalls::RenameNoReplace(int fromFolder, const char* from, int toFolder,
                                     const char* to) const {
    // Called by number, without a C library wrapper; a taken target gives EEXIST.
    return static_cast<int>(
        syscall(SYS_renameat2, fromFolder, from, toFolder, to, RENAME_NOREPLACE));
}

int FileSystemCalls::Link(int fromFolder, const char* from, int toFolder, const char* to) const {
    // With flags 0 a symbolic link is itself linked, not followed.
    return linkat(fromFolder, from, toFolder, to, 0);
}

int FileSystemCalls::CreateExclusive(int folder, const char* name) const {
    return openat(folder, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

int FileSystemCalls::ChangeMode(int fd, unsigned mode) const {
    return fchmod(fd, static_cast<mode_t>(mode));
}

int FileSystemCalls::SetTimes(int fd, const std::timespec times[2]) const {
    return futimens(fd, times);
}

int FileSystemCalls::Lock(int fd, int operation) const {
    // A lock held elsewhere fails at once with EWOULDBLOCK.
    return flock(fd, operation | LOCK_NB);
}

const FileSystemCalls& SystemCalls() {
    return *g_calls.load();
}

// Only the address is kept: calls must outlive the scope.
FileSystemCallsScope::FileSystemCallsScope(const FileSystemCalls& calls)
    : m_previous(g_calls.exchange(&calls)) {}

FileSystemCallsScope::~FileSystemCallsScope() {
    g_calls.store(m_previous);
}

}  // namespace platform
