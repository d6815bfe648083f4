/*
 * Answers file system calls as a stick would, on top of the real ones. Each override first lets
 * the meanwhile hook act, then either fails with an errno or passes the call on to
 * FileSystemCalls; RenameNoReplace fails in both its cases. As the hook runs before the folder is
 * scanned, a file it makes counts as already there.
 */
#include "tests/support/StickCalls.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <string_view>

#include "platform/AsciiCase.h"

namespace test_support {

namespace {

// Whether the open folder has an entry that is name but for ASCII case.
bool HoldsInAnyCase(int folder, std::string_view name) {
    // closedir closes the duplicate and leaves the caller's descriptor open. The two share one
    // read position, hence the rewind before the scan.
    DIR* dir = fdopendir(fcntl(folder, F_DUPFD_CLOEXEC, 0));
    if (dir == nullptr) return false;
    rewinddir(dir);
    bool found = false;
    while (const dirent* entry = readdir(dir))
        found = found || platform::LowerAscii(entry->d_name) == platform::LowerAscii(name);
    closedir(dir);
    return found;
}

int Fail(int error) {
    errno = error;
    return -1;
}

}  // namespace

void StickCalls::Meanwhile(Call call, const char* name) const {
    if (meanwhile) meanwhile(call, name);
}

int StickCalls::RenameNoReplace(int, const char*, int toFolder, const char* to) const {
    Meanwhile(Call::RenameNoReplace, to);
    return Fail(HoldsInAnyCase(toFolder, to) ? EEXIST : EINVAL);
}

int StickCalls::Link(int fromFolder, const char* from, int toFolder, const char* to) const {
    Meanwhile(Call::Link, to);
    // Without second links EPERM comes first, even when the name is taken.
    if (!secondLinks) return Fail(EPERM);
    if (HoldsInAnyCase(toFolder, to)) return Fail(EEXIST);
    return FileSystemCalls::Link(fromFolder, from, toFolder, to);
}

int StickCalls::CreateExclusive(int folder, const char* name) const {
    Meanwhile(Call::CreateExclusive, name);
    if (HoldsInAnyCase(folder, name)) return Fail(EEXIST);
    return FileSystemCalls::CreateExclusive(folder, name);
}

int StickCalls::ChangeMode(int fd, unsigned mode) const {
    Meanwhile(Call::ChangeMode, "");
    return modeError != 0 ? Fail(modeError) : FileSystemCalls::ChangeMode(fd, mode);
}

int StickCalls::SetTimes(int fd, const std::timespec times[2]) const {
    Meanwhile(Call::SetTimes, "");
    return timesError != 0 ? Fail(timesError) : FileSystemCalls::SetTimes(fd, times);
}

}  // namespace test_support
