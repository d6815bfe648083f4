#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "platform/ui/qt/ChunkStore.h"

// The texts of a row's columns 1 and up, each ended by a zero byte (texts hold
// none), one after another in an arena that the list keeps for the texts of all
// its rows: a row takes no allocation of its own. A run of the arena that a
// row's texts outgrow stays unused until the list lets go of all of it.
class SubTexts {
  public:
    SubTexts() = default;
    SubTexts(const SubTexts&) = delete;  // the run belongs to this row alone
    SubTexts& operator=(const SubTexts&) = delete;

    std::string_view Text(int column) const;  // empty for a column never set
    // Every column's text at once, for a row that has none yet: in a run of just
    // their size, as a row's texts seldom change.
    void SetAll(std::span<const std::string_view> values, ChunkStore<char>& store);
    // When the texts outgrow their capacity, they take at least `minCapacity` bytes.
    void Set(int column, std::string_view value, std::size_t minCapacity, ChunkStore<char>& store);

  private:
    std::size_t StartOf(int column) const;
    void Reserve(std::size_t size, std::size_t minCapacity, ChunkStore<char>& store);

    char* m_texts = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
    int m_columns = 0;
};
