#include "platform/fs/NoReplaceRename.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>

#include "platform/fs/EntryIdentity.h"
#include "platform/fs/FileSystemCalls.h"
#include "platform/fs/UniqueFd.h"

namespace platform {

namespace {

bool RefusesNoReplaceFlag(int error) {
    return error == EINVAL || error == ENOSYS;
}

bool RefusesSecondLinks(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK;
}

// Once the second link stands, the first one goes.
int DropFirstLink(int fromFolder, const char* from, int toFolder, const char* to) {
    if (unlinkat(fromFolder, from, 0) == 0) return 0;
    const int error = errno;
    unlinkat(toFolder, to, 0);
    return error;
}

// Creates name empty and exclusively, and tells what it refers to.
int Reserve(const FileSystemCalls& calls, int folder, const char* name, FileIdentity& reserved) {
    const UniqueFd reservation(calls.CreateExclusive(folder, name));
    if (!reservation.IsOpen()) return errno;
    const std::optional<FileIdentity> identity = IdentityOfOpen(reservation.Get());
    if (!identity) {
        const int error = errno;
        unlinkat(folder, name, 0);
        return error;
    }
    reserved = *identity;
    return 0;
}

// Another program may put its own file under the reserved name before the
// rename; that one is not replaced, unless it comes in the instant between the
// check and the rename.
int RenameOverReservation(const FileSystemCalls& calls, int fromFolder, const char* from,
                          int toFolder, const char* to) {
    FileIdentity reserved;
    if (const int error = Reserve(calls, toFolder, to, reserved); error != 0) return error;
    if (IdentityAt(toFolder, to) != reserved) return EEXIST;
    if (renameat(fromFolder, from, toFolder, to) == 0) return 0;
    const int error = errno;
    RemoveIfStill(toFolder, to, reserved);
    return error;
}

}  // namespace

int RenameNoReplace(int fromFolder, const char* from, int toFolder, const char* to) {
    const FileSystemCalls& calls = SystemCalls();
    if (calls.RenameNoReplace(fromFolder, from, toFolder, to) == 0) return 0;
    if (!RefusesNoReplaceFlag(errno)) return errno;
    if (calls.Link(fromFolder, from, toFolder, to) == 0)
        return DropFirstLink(fromFolder, from, toFolder, to);
    if (!RefusesSecondLinks(errno)) return errno;
    return RenameOverReservation(calls, fromFolder, from, toFolder, to);
}

}  // namespace platform
