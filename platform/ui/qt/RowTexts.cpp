#include "platform/ui/qt/RowTexts.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace {

// Copies value to end with its zero byte; returns where the next text goes.
char* Append(char* end, std::string_view value) {
    end = std::copy(value.begin(), value.end(), end);
    *end = '\0';
    return end + 1;
}

}  // namespace

std::string_view RowTexts::Text(int column) const {
    if (column < 0 || column >= m_columns) return {};
    return m_texts + StartOf(column);  // up to its zero byte
}

std::size_t RowTexts::SizeOfAll(std::string_view text, std::span<const std::string_view> subTexts) {
    std::size_t size = text.size() + 1;
    for (const std::string_view value : subTexts) size += value.size() + 1;
    return size;
}

void RowTexts::SetAll(std::string_view text, std::span<const std::string_view> subTexts,
                      ChunkStore<char>& store) {
    const std::size_t size = SizeOfAll(text, subTexts);
    Reserve(size, size, store);
    char* end = Append(m_texts, text);
    for (const std::string_view value : subTexts) end = Append(end, value);
    m_size = static_cast<std::uint32_t>(size);
    m_columns = 1 + static_cast<int>(subTexts.size());
}

void RowTexts::Set(int column, std::string_view value, std::size_t minCapacity,
                   ChunkStore<char>& store) {
    if (column >= m_columns) {  // the common case: texts set column by column
        const auto skipped = static_cast<std::size_t>(column - m_columns);
        const std::size_t size = m_size + skipped + value.size() + 1;
        Reserve(size, minCapacity, store);
        Append(std::fill_n(m_texts + m_size, skipped, '\0'), value);
        m_size = static_cast<std::uint32_t>(size);
        m_columns = column + 1;
        return;
    }
    const std::size_t start = StartOf(column);
    const std::size_t oldSize = std::strlen(m_texts + start);
    const std::size_t size = m_size - oldSize + value.size();
    Reserve(size, minCapacity, store);
    // The texts after this one move to where its new end will be.
    const std::size_t after = start + oldSize;
    std::memmove(m_texts + start + value.size(), m_texts + after, m_size - after);
    std::copy(value.begin(), value.end(), m_texts + start);
    m_size = static_cast<std::uint32_t>(size);
}

std::size_t RowTexts::StartOf(int column) const {
    std::size_t start = 0;
    for (int before = 0; before < column; ++before) start += std::strlen(m_texts + start) + 1;
    return start;
}

// An outgrown run is left behind, so the capacity grows at least twofold: a row
// whose texts keep growing leaves behind less than it holds.
void RowTexts::Reserve(std::size_t size, std::size_t minCapacity, ChunkStore<char>& store) {
    if (size <= m_capacity) return;
    constexpr std::size_t kLargest = std::numeric_limits<std::uint32_t>::max();
    if (size > kLargest) throw std::length_error("a list row's texts");
    const std::size_t capacity =
        std::min(std::max({size, minCapacity, std::size_t{2} * m_capacity}), kLargest);
    char* const texts = store.AddRun(capacity);
    std::copy_n(m_texts, m_size, texts);
    m_texts = texts;
    m_capacity = static_cast<std::uint32_t>(capacity);
}
