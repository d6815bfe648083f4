#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// The program changes and compares the case of ASCII letters only.
namespace platform {

inline char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = LowerAscii(c);
    return lower;
}

// Eight bytes at once: each ASCII upper-case letter among them becomes lower
// case, every other byte stays. A byte's high bit is kept out of the sums, so
// no sum carries into the next byte.
inline std::uint64_t LowerAsciiEight(std::uint64_t bytes) {
    constexpr std::uint64_t kEach = 0x0101010101010101u;
    constexpr std::uint64_t kHighBits = 0x80 * kEach;
    const std::uint64_t low = bytes & ~kHighBits;
    const std::uint64_t fromA = low + (0x80 - 'A') * kEach;
    const std::uint64_t pastZ = low + (0x80 - 'Z' - 1) * kEach;
    const std::uint64_t upper = fromA & ~pastZ & ~bytes & kHighBits;
    return bytes | (upper >> 2);
}

// Up to eight bytes of text from at, as one number; missing bytes are zero.
inline std::uint64_t EightBytes(std::string_view text, std::size_t at) {
    std::uint64_t bytes = 0;
    if (at + sizeof bytes <= text.size())
        std::memcpy(&bytes, text.data() + at, sizeof bytes);
    else if (at < text.size())
        std::memcpy(&bytes, text.data() + at, text.size() - at);
    return bytes;
}

// Whether two texts are equal once their ASCII letters are folded to one case.
inline bool FoldedEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t at = 0; at < a.size(); at += 8) {
        if (LowerAsciiEight(EightBytes(a, at)) != LowerAsciiEight(EightBytes(b, at))) return false;
    }
    return true;
}

}  // namespace platform
