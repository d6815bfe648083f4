#include "platform/ui/qt/SubTexts.h"

#include <algorithm>
#include <cstring>

std::string_view SubTexts::Text(int column) const {
    if (column < 1 || column > m_columns) return {};
    return m_texts + StartOf(column);  // up to its zero byte
}

void SubTexts::SetAll(std::span<const std::string_view> values, ChunkStore<char>& store) {
    std::size_t size = 0;
    for (const std::string_view value : values) size += value.size() + 1;
    Reserve(size, size, store);
    char* end = m_texts;
    for (const std::string_view value : values) {
        end = std::copy(value.begin(), value.end(), end);
        *end++ = '\0';
    }
    m_size = size;
    m_columns = static_cast<int>(values.size());
}

void SubTexts::Set(int column, std::string_view value, std::size_t minCapacity,
                   ChunkStore<char>& store) {
    if (column > m_columns) {  // the common case: texts set column by column
        const auto skipped = static_cast<std::size_t>(column - 1 - m_columns);
        Reserve(m_size + skipped + value.size() + 1, minCapacity, store);
        char* end = std::fill_n(m_texts + m_size, skipped, '\0');
        end = std::copy(value.begin(), value.end(), end);
        *end = '\0';
        m_size += skipped + value.size() + 1;
        m_columns = column;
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
    m_size = size;
}

std::size_t SubTexts::StartOf(int column) const {
    std::size_t start = 0;
    for (int before = 1; before < column; ++before) start += std::strlen(m_texts + start) + 1;
    return start;
}

// An outgrown run is left behind, so the capacity grows at least twofold: a row
// whose texts keep growing leaves behind less than it holds.
void SubTexts::Reserve(std::size_t size, std::size_t minCapacity, ChunkStore<char>& store) {
    if (size <= m_capacity) return;
    const std::size_t capacity = std::max({size, minCapacity, 2 * m_capacity});
    char* const texts = store.AddRun(capacity);
    std::copy_n(m_texts, m_size, texts);
    m_texts = texts;
    m_capacity = capacity;
}
