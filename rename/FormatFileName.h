#pragma once

#include <cstddef>

struct TagRecord;

inline constexpr std::size_t kNewNameSize = 256;
// Leaves room in the 255 characters of a new name for a duplicate number and ".mp3".
inline constexpr std::size_t kFormattedNameLimit = 240;

// Builds the base of a new file name (no folder, no extension) from a format with
// the placeholders %1..%8 and %%. The result, at most kFormattedNameLimit
// characters, falls back to the file's title when the format yields nothing.
void FormatFileName(const char* format, char* output /* kNewNameSize bytes */,
                    const TagRecord* record, int number);

// The path's last component without its last extension, in a static buffer that
// the next call overwrites: "c:\\mp3\\my.song.mp3" gives "my.song".
const char* FileTitleOf(const char* path);
