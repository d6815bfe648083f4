#pragma once

#include <cstddef>

struct TagRecord;

inline constexpr std::size_t kNewNameSize = 256;
// The base's bytes on disk, where a letter beyond ASCII takes two or three: the
// rest of the file system's 255 bytes holds a duplicate number and ".mp3".
inline constexpr std::size_t kFormattedNameLimit = 240;

// Builds the base of a new file name (no folder, no extension) from a format with
// the placeholders %1..%8 and %%. The result, cut after whole characters to at most
// kFormattedNameLimit bytes on disk (and so as many characters here), falls back to
// the file's title when the format yields nothing.
void FormatFileName(const char* format, char* output /* kNewNameSize bytes */,
                    const TagRecord* record, int number);

// The path's last component without its last extension, in a static buffer that
// the next call overwrites: "c:\\mp3\\my.song.mp3" gives "my.song".
const char* FileTitleOf(const char* path);
