/*
 * Turns the outcome of a move or copy into report text in two steps: the error becomes a string
 * number, and that number is loaded from the string resources.
 */
#include "rename/TransferReason.h"

#include "platform/ResourceString.h"
#include "res/ResourceIds.h"

namespace {

// 0 stands for "no text" and keeps LoadString from being called. The switch has no default, so a
// compiler that checks enumerators can warn when a new error lacks a case.
int ReasonId(TransferError error) {
    switch (error) {
        case TransferError::None:
            return 0;
        case TransferError::NameTaken:
            return IDS_REASON_NAME_TAKEN;
        case TransferError::NoPermission:
            return IDS_REASON_NO_PERMISSION;
        case TransferError::DiskFull:
            return IDS_REASON_DISK_FULL;
        case TransferError::TooLarge:
            return IDS_REASON_TOO_LARGE;
        case TransferError::DriveRefuses:
            return IDS_REASON_DRIVE_REFUSES;
        case TransferError::Changed:
            return IDS_REASON_CHANGED;
        case TransferError::NotASong:
            return IDS_REASON_NOT_A_SONG;
        case TransferError::NotFound:
            return IDS_REASON_NOT_FOUND;
        case TransferError::NameTooLong:
            return IDS_REASON_NAME_TOO_LONG;
        case TransferError::InUse:
            return IDS_REASON_IN_USE;
        case TransferError::ReadWriteError:
            return IDS_REASON_READ_WRITE_ERROR;
        case TransferError::NameNotHeld:
            return IDS_REASON_NAME_NOT_HELD;
    }
    // Reached only by a value that matches no case above.
    return IDS_REASON_READ_WRITE_ERROR;
}

}  // namespace

std::string TransferReason(TransferError error) {
    const int id = ReasonId(error);
    return id != 0 ? LoadString(id) : std::string();
}
