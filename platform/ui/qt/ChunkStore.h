#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

// Elements that stay where they are in memory until Clear: kept in chunks,
// each twice the size of the one before (up to a limit), so that a long list
// takes a few allocations instead of one per element.
template <class T>
class ChunkStore {
  public:
    T* Add(T value) {
        if (m_chunks.empty() || m_used == m_chunkSize) {
            m_chunkSize = m_chunks.empty() ? kFirstChunk : std::min(m_chunkSize * 2, kLargestChunk);
            m_chunks.push_back(std::make_unique<T[]>(m_chunkSize));
            m_used = 0;
        }
        T& element = m_chunks.back()[m_used++];
        element = std::move(value);
        return &element;
    }

    void Clear() {
        m_chunks.clear();
        m_used = 0;
        m_chunkSize = 0;
    }

  private:
    static constexpr std::size_t kFirstChunk = 16;
    static constexpr std::size_t kLargestChunk = 4096;

    std::vector<std::unique_ptr<T[]>> m_chunks;
    std::size_t m_chunkSize = 0;
    std::size_t m_used = 0;  // of the last chunk
};
