#pragma once

#include <string>
#include <string_view>

#include "platform/TextWords.h"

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

// Whether two texts are equal once their ASCII letters are folded to one case.
inline bool FoldedEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t at = 0; at < a.size(); at += 8) {
        if (LowerAsciiWord(NativeEndianWord(a, at)) != LowerAsciiWord(NativeEndianWord(b, at)))
            return false;
    }
    return true;
}

}  // namespace platform
