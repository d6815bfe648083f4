#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/AsciiCase.h"

namespace platform::ui {

inline constexpr std::uint64_t kEveryByte = 0x0101010101010101;

// Eight bytes of the text from `first` on, zeros after its end, the first byte
// highest. Two texts whose words differ at the same place are in the order of
// those words.
inline std::uint64_t TextWord(std::string_view text, std::size_t first) {
    std::uint64_t word = 0;
    if (first + 8 <= text.size()) {
        std::memcpy(&word, text.data() + first, 8);
        if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
    } else {
        for (std::size_t i = first; i < first + 8; ++i)
            word = (word << 8) | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
    }
    return word;
}

// The same with ASCII capitals lower-cased, all eight at once.
inline std::uint64_t LoweredWord(std::string_view text, std::size_t first) {
    const std::uint64_t word = TextWord(text, first);
    const std::uint64_t low = word & (0x7F * kEveryByte);
    const std::uint64_t fromA = low + (0x80 - 'A') * kEveryByte;      // top bit: at least 'A'
    const std::uint64_t pastZ = low + (0x80 - 'Z' - 1) * kEveryByte;  // top bit: above 'Z'
    const std::uint64_t capitals = fromA & ~pastZ & ~word & (0x80 * kEveryByte);
    return word | (capitals >> 2);  // 0x80 >> 2 is the case bit
}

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
