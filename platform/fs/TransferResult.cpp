/*
 * Turns errno values into the reasons a user is told, with several numbers sharing one reason and
 * unlisted ones falling to ReadWriteError.
 */
#include "platform/fs/TransferResult.h"

#include <cerrno>

TransferError TransferErrorOf(int errorNumber) {
    switch (errorNumber) {
        case 0:
            return TransferError::None;
        case EEXIST:
        case ENOTEMPTY:
            return TransferError::NameTaken;
        case EACCES:
        case EPERM:
        case EROFS:
            return TransferError::NoPermission;
        case ENOSPC:
        case EDQUOT:
            return TransferError::DiskFull;
        case EFBIG:
            return TransferError::TooLarge;
        case EINVAL:
        case ENOSYS:
        case EOPNOTSUPP:
        case EXDEV:
            return TransferError::DriveRefuses;
        // An open with O_NOFOLLOW gives this when the name is now a symbolic link.
        case ELOOP:
            return TransferError::Changed;
        case ENOENT:
        case ENOTDIR:
            return TransferError::NotFound;
        case ENAMETOOLONG:
            return TransferError::NameTooLong;
        // A non-blocking flock gives this while another holder has the lock.
        case EWOULDBLOCK:
            return TransferError::InUse;
        default:
            return TransferError::ReadWriteError;
    }
}
