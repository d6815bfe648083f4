#pragma once

#include "platform/fs/FileIdentity.h"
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
TransferResult MoveFile(const char* existingPath, const char* newPath,
                        const FileIdentity& expected = {});
// With failIfExists false an existing target is replaced as a whole, never left
// half written.
TransferResult CopyFile(const char* existingPath, const char* newPath, bool failIfExists,
                        const FileIdentity& expected = {});

// Whether two program paths reach one and the same file under the same name:
// the second path's last name is the file's name on disk, however the names of
// the folders on the way are spelt.
bool IsSameEntry(const char* path, const char* otherPath);
