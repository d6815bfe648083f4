#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <type_traits>

#include "tag/TagRecord.h"

// The format language that names are made by and read back by: "%1" to "%6"
// stand for the tag fields below, "%7" and "%8" for the file title and a number,
// "%%" for a percent sign.
namespace nameformat {

enum class Field { Artist, Title, Album, Year, Comment, Genre };
inline constexpr int kFieldCount = 6;
inline constexpr int kTextCount = 5;  // Artist to Comment: the fields held as texts

// The field that "%" followed by code names.
inline std::optional<Field> FieldOfCode(char code) {
    if (code < '1' || code > '6') return std::nullopt;
    return static_cast<Field>(code - '1');
}

// The record's text of a field from Artist to Comment, with room for its
// terminator; Record is TagRecord or const TagRecord.
template <class Record>
auto TextOf(Record& record, Field field) {
    using Char = std::conditional_t<std::is_const_v<Record>, const char, char>;
    switch (field) {
        case Field::Artist:
            return std::span<Char>(record.artist);
        case Field::Title:
            return std::span<Char>(record.title);
        case Field::Album:
            return std::span<Char>(record.album);
        case Field::Year:
            return std::span<Char>(record.year);
        default:
            return std::span<Char>(record.comment);
    }
}

// The widest text of a field from Artist to Comment.
inline constexpr std::size_t WidthOf(Field field) {
    return field == Field::Year ? trailer::kYearWidth : trailer::kTextWidth;
}

// Control characters make names that shells and other programs mishandle.
inline bool IsControl(unsigned char c) {
    return c < 32 || c == 127;
}

// Bytes of a format that never reach a name: control characters, and the
// separators, which must never create folders.
inline bool IsDroppedFromFormat(unsigned char c) {
    return IsControl(c) || c == '\\' || c == '/';
}

}  // namespace nameformat
