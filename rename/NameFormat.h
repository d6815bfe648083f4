#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>

#include "tag/TagRecord.h"

// The format language that names are made by and read back by: "%1" to "%6"
// stand for the tag fields below, "%7" and "%8" for the file title and a number,
// "%%" for a percent sign.
namespace nameformat {

// In the order of the trailer and of the file list's columns.
enum class Field { Title, Artist, Album, Year, Comment, Genre };
inline constexpr int kFieldCount = 6;
inline constexpr int kTextCount = 5;  // Title to Comment: the fields held as texts

// The field that "%" followed by code names.
inline std::optional<Field> FieldOfCode(char code) {
    constexpr std::array<Field, kFieldCount> kByCode{Field::Artist, Field::Title,   Field::Album,
                                                     Field::Year,   Field::Comment, Field::Genre};
    if (code < '1' || code > '6') return std::nullopt;
    return kByCode[static_cast<std::size_t>(code - '1')];
}

// The record's buffer of a text field from Title to Comment, its terminator
// included.
inline std::span<char> TextOf(TagRecord& record, Field field) {
    switch (field) {
        case Field::Title:
            return record.title;
        case Field::Artist:
            return record.artist;
        case Field::Album:
            return record.album;
        case Field::Year:
            return record.year;
        default:
            return record.comment;
    }
}
inline std::span<const char> TextOf(const TagRecord& record, Field field) {
    return TextOf(const_cast<TagRecord&>(record), field);
}

// The widest text of a field from Title to Comment.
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
