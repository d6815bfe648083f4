#pragma once

#include <cstddef>

// Names on disk are UTF-8, so a character of the program's code page may take
// more than one byte there.
namespace platform {

// The most bytes that the file system holds in one name.
inline constexpr std::size_t kNameBytesOnDisk = 255;

// The bytes that one character of the program's code page takes in a name on disk.
std::size_t DiskBytesOf(char character);

}  // namespace platform
