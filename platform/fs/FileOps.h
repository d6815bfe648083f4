#pragma once

#include <string>

#include "platform/fs/FileIdentity.h"
#include "platform/fs/FileStamp.h"
#include "platform/fs/TransferResult.h"

// Moves and copies of files named by program paths; a source that is no song
// file, or link to one (platform::FindSongEntry), is refused, and so is one
// that is no longer the file expected (when known: what the listing read).
// Neither ever replaces an entry: the target exists when any entry of the
// target folder matches its last name case-insensitively, as the folder is at
// that moment (for a move: other than the file being moved, so a rename that
// changes only the case works), and a copy asks again just before it takes its
// name. A failure leaves the source as it was and no partial target behind: a
// copy is made under a hidden name in the target folder and renamed once
// complete. Each tells why it failed.
// What a move that was done left: the song under its new name (a move to another
// file system makes a new file), and its old name as it was on disk, in the
// program's code page; held when the code page holds every character of it, so
// that a move back gives the file that name again.
struct MovedFile {
    FileIdentity identity;
    std::string oldName;
    bool oldNameHeld = false;
};
TransferResult MoveFile(const char* existingPath, const char* newPath,
                        const FileIdentity& expected = {}, MovedFile* moved = nullptr);
// With failIfExists false an existing target is replaced as a whole, never left
// half written. A copy made beside the existing names (failIfExists) gives what it
// made, when made is given.
TransferResult CopyFile(const char* existingPath, const char* newPath, bool failIfExists,
                        const FileIdentity& expected = {}, FileStamp* made = nullptr);

// Removes the file at path only while it is still the one made: the same file,
// as long and with the same modification time, a regular file that no other
// program holds locked. A file that changed since stays.
TransferResult RemoveUnchangedFile(const char* path, const FileStamp& made);

// Why the file expected at path could not be opened for reading and writing, as
// an open of it now tells: gone, changed, no song, without a write bit, not to be
// opened by this user or on a drive mounted read-only, or locked.
TransferError WhyNotOpened(const char* path, const FileIdentity& expected);

// Whether two program paths reach one and the same file under the same name:
// the second path's last name is the file's name on disk, however the names of
// the folders on the way are spelt.
bool IsSameEntry(const char* path, const char* otherPath);
