#pragma once

// Moves and copies of files named by program paths; a source that is no file
// (or link to one) is refused. Neither ever replaces an entry: the target exists
// when any entry of the target folder matches its last name case-insensitively
// (for a move: other than the file being moved, so a rename that changes only
// the case works). A failure leaves the source as it was and no partial target
// behind.
bool MoveFile(const char* existingPath, const char* newPath);
// With failIfExists false an existing target is replaced as a whole, never left
// half written.
bool CopyFile(const char* existingPath, const char* newPath, bool failIfExists);

// Whether two program paths reach one and the same file: the same name in the
// same folder, however the names of the folders on the way are spelt.
bool IsSameEntry(const char* path, const char* otherPath);
