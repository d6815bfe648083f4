#pragma once

#include <cerrno>
#include <functional>

#include "platform/fs/FileSystemCalls.h"

namespace test_support {

// The answers of an exFAT or FAT stick mounted through FUSE, given on any
// folder: a rename told to replace nothing is refused (EINVAL) unless the name
// is there, in any case (EEXIST); no second link can be made (EPERM); no mode
// can be set (ENOSYS); names that differ only in ASCII case are one name when
// made. With secondLinks, a stick of NTFS through FUSE (ntfs-3g), which makes
// second links. Meanwhile another program may act, just before any of the calls.
class StickCalls : public platform::FileSystemCalls {
  public:
    enum class Call { RenameNoReplace, Link, CreateExclusive, ChangeMode, SetTimes };

    int RenameNoReplace(int fromFolder, const char* from, int toFolder,
                        const char* to) const override;
    int Link(int fromFolder, const char* from, int toFolder, const char* to) const override;
    int CreateExclusive(int folder, const char* name) const override;
    int ChangeMode(int fd, unsigned mode) const override;
    int SetTimes(int fd, const std::timespec times[2]) const override;

    int modeError = ENOSYS;    // 0: modes are kept
    int timesError = 0;        // 0: times are kept
    bool secondLinks = false;  // a second link is made unless the name is there
    // Called with the call and the name it makes (the file's for a mode or times: "").
    std::function<void(Call call, const char* name)> meanwhile;

  private:
    void Meanwhile(Call call, const char* name) const;
};

// Puts StickCalls in place of the system's for the life of the object.
class StickScope {
  public:
    StickCalls calls;

    StickScope() : m_scope(calls) {}

  private:
    platform::FileSystemCallsScope m_scope;
};

}  // namespace test_support
