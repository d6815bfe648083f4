#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

#include "platform/ui/WinTypes.h"
#include "platform/ui/qt/ChunkStore.h"
#include "platform/ui/qt/RowTexts.h"

struct ListRow {
    RowTexts texts;  // the row's own in column 0
    int image = -1;
    UINT state = 0;     // LVIS_SELECTED | LVIS_FOCUSED
    UINT oldState = 0;  // the state before the user action being reported
    bool touched = false;
};
static_assert(sizeof(ListRow) <= 40);

// A row as a list keeps it, in one cache line that an insert moves as plain
// bytes: by pointer (a RowStore owns the rows); with the first 48 bytes of its
// text as six LoweredWords of the list's order (SortOrder.h), so that the
// comparisons of a sorted insert seldom reach the row (names in one folder
// often share their first words); with its item data, which a sort compares by.
struct RowSlot {
    using Prefix = std::array<std::uint64_t, 6>;

    // Two prefixes that differ order their rows as CompareLowered does.
    static Prefix PrefixOf(std::string_view text);

    Prefix prefix;
    LPARAM data;
    ListRow* row;
};
static_assert(std::is_trivially_copyable_v<RowSlot> && sizeof(RowSlot) == 64);

// The rows of a list and the arena of their texts: each stays where it is
// until Clear, so that slots may point at it.
class RowStore {
  public:
    // A new row with its text and the texts of columns 1 and up.
    RowSlot Make(std::string_view text, int image, std::span<const std::string_view> subTexts,
                 LPARAM data);
    // Room for `rows` more rows whose texts take `textBytes` (RowTexts::SizeOfAll),
    // so that making them takes just the memory they need.
    void Reserve(std::size_t rows, std::size_t textBytes);
    // Takes over the rows of `other`, which stay where they are.
    void Adopt(RowStore&& other);
    void Clear();
    ChunkStore<char>& Texts() { return m_texts; }

  private:
    ChunkStore<ListRow> m_rows;
    ChunkStore<char> m_texts;  // the arena of the rows' RowTexts
};
