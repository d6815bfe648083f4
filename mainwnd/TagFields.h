#pragma once

#include <array>
#include <span>

#include "res/ResourceIds.h"
#include "tag/TagRecord.h"

// The five text fields of the tag editor, in the order of the file list's
// columns 1 to 5: each field's edit, its widest text, and its record field.
namespace tagfields {

inline constexpr int kCount = 5;
inline constexpr std::array<int, kCount> kEdits{IDC_TITLE, IDC_ARTIST, IDC_ALBUM, IDC_YEAR,
                                                IDC_COMMENT};
inline constexpr int kText = static_cast<int>(trailer::kTextWidth);
inline constexpr int kYear = static_cast<int>(trailer::kYearWidth);
inline constexpr std::array<int, kCount> kWidths{kText, kText, kText, kYear, kText};

inline int ColumnOf(int field) {
    return field + 1;
}
inline constexpr int kGenreColumn = kCount + 1;

// The record's buffer of a field's text, its terminator included.
inline std::span<char> TextOf(TagRecord& record, int field) {
    switch (field) {
        case 0:
            return record.title;
        case 1:
            return record.artist;
        case 2:
            return record.album;
        case 3:
            return record.year;
        default:
            return record.comment;
    }
}

}  // namespace tagfields
