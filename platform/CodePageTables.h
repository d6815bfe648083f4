#pragma once

#include <span>

namespace platform {

// One single-byte Windows code page: bytes 0x00..0x7F are ASCII, the upper half
// is listed here as Unicode code points.
struct CodePageTable {
    int codePage;
    char16_t upperHalf[128];
};

std::span<const CodePageTable> CodePageTables();

}  // namespace platform
