#pragma once

// Why a move or a copy of a file was not done, each a reason the user can act on.
enum class TransferError : unsigned char {
    None,
    NameTaken,     // an entry of the target folder has the name, in any case
    NoPermission,  // also a drive mounted read-only
    DiskFull,
    TooLarge,      // for the drive, or for the file size limit
    DriveRefuses,  // the file system does not do what was asked
    Changed,       // the name no longer leads to the file that was listed
    NotASong,      // no regular file, nor a link to a song
    NotFound,      // the file or the target folder is gone
    NameTooLong,
    InUse,           // another program holds the file locked
    ReadWriteError,  // any other failure of the disk
    NameNotHeld,     // a name on disk that the program's code page cannot write back
};

// What a move or a copy did: true when done, else why not.
struct [[nodiscard]] TransferResult {
    TransferError error = TransferError::None;

    explicit operator bool() const { return error == TransferError::None; }
};

// The reason that a failed system call's error number gives.
TransferError TransferErrorOf(int errorNumber);

// The outcome told by an error number; 0 for done.
inline TransferResult ResultOf(int errorNumber) {
    return {TransferErrorOf(errorNumber)};
}
