#pragma once

#include <cstring>
#include <string_view>

#include "platform/AsciiCase.h"

namespace platform::ui {

// The order of sorted controls: ASCII letters lower-cased, then bytes compared as
// unsigned values.
inline int CompareLowered(std::string_view a, std::string_view b) {
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    std::size_t i = 0;
    // Equal bytes lower-case alike: long shared beginnings go by eight at a time.
    while (i + 8 <= common && std::memcmp(a.data() + i, b.data() + i, 8) == 0) i += 8;
    for (; i < common; ++i) {
        const auto x = static_cast<unsigned char>(platform::LowerAscii(a[i]));
        const auto y = static_cast<unsigned char>(platform::LowerAscii(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

inline bool LessLowered(std::string_view a, std::string_view b) {
    return CompareLowered(a, b) < 0;
}

}  // namespace platform::ui
