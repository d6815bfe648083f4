#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/TextWords.h"

// The two orders of a list's texts, each defined here once and taken eight bytes
// at a time: of two texts equal before `at`, the one whose word from `at` is less
// comes first, and equal words leave the order to the bytes after them.
namespace platform::ui {

// The order of a sort by key (a column click): bytes compared as unsigned
// values, a shorter text first, as strcmp compares them.
inline std::uint64_t OrderWord(std::string_view text, std::size_t at) {
    return platform::BigEndianWord(text, at);
}

// The order of sorted controls (the file list, sorted combo boxes and trees):
// the same order of the texts with their ASCII capitals lower-cased, so that
// texts lower-cased already (LowerAscii) are in it by their OrderWords.
inline std::uint64_t LoweredWord(std::string_view text, std::size_t at) {
    return platform::LowerAsciiWord(OrderWord(text, at));
}

int CompareLowered(std::string_view a, std::string_view b);

inline bool LessLowered(std::string_view a, std::string_view b) {
    return CompareLowered(a, b) < 0;
}

}  // namespace platform::ui
