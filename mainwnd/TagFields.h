#pragma once

#include <array>
#include <span>

#include "rename/NameFormat.h"
#include "res/ResourceIds.h"
#include "tag/TagRecord.h"

// The five text fields of the tag editor, in the order of the file list's
// columns 1 to 5, which is nameformat::Field's: each field's edit, its widest
// text, and its record field.
namespace tagfields {

inline constexpr int kCount = nameformat::kTextCount;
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
    return nameformat::TextOf(record, static_cast<nameformat::Field>(field));
}

}  // namespace tagfields
