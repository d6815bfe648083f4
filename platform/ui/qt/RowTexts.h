#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/ui/qt/ChunkStore.h"

// The texts of a row's columns, the row's own text first, each ended by a zero
// byte (texts hold none), one after another in an arena that the list keeps for
// the texts of all its rows: a row takes no allocation of its own. A run of the
// arena that a row's texts outgrow stays unused until the list lets go of all of it.
class RowTexts {
  public:
    RowTexts() = default;
    RowTexts(const RowTexts&) = delete;  // the run belongs to this row alone
    RowTexts& operator=(const RowTexts&) = delete;

    std::string_view Text(int column) const;  // empty for a column never set
    // The row's text and those of columns 1 and up at once, for a row that has
    // none yet: in a run of just their size, as a row's texts seldom change.
    void SetAll(std::string_view text, std::span<const std::string_view> subTexts,
                ChunkStore<char>& store);
    // The bytes of the arena that SetAll takes for these texts.
    static std::size_t SizeOfAll(std::string_view text, std::span<const std::string_view> subTexts);
    // When the texts outgrow their capacity, they take at least `minCapacity` bytes.
    void Set(int column, std::string_view value, std::size_t minCapacity, ChunkStore<char>& store);

  private:
    std::size_t StartOf(int column) const;
    void Reserve(std::size_t size, std::size_t minCapacity, ChunkStore<char>& store);

    // 32-bit sizes keep a row, which every listed file has, to 40 bytes.
    char* m_texts = nullptr;
    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = 0;
    int m_columns = 0;  // texts held, column 0 included
};
