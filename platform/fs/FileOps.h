#pragma once

#include "platform/fs/FileIdentity.h"

// Moves and copies of files named by program paths; a source that is no song
// file, or link to one (platform::FindSongEntry), is refused, and so is one
// that is no longer the file expected (when known: what the listing read).
// Neither ever replaces an entry: the target exists when any entry of the
// target folder matches its last name case-insensitively, as the folder is at
// that moment (for a move: other than the file being moved, so a rename that
// changes only the case works). A failure leaves the source as it was and no
// partial target behind: a copy is made under a hidden name in the target
// folder and renamed once complete.
bool MoveFile(const char* existingPath, const char* newPath, const FileIdentity& expected = {});
// With failIfExists false an existing target is replaced as a whole, never left
// half written.
bool CopyFile(const char* existingPath, const char* newPath, bool failIfExists,
              const FileIdentity& expected = {});

// Whether two program paths reach one and the same file: the same name in the
// same folder, however the names of the folders on the way are spelt.
bool IsSameEntry(const char* path, const char* otherPath);
