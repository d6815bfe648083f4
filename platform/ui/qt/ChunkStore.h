#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

// Elements that stay where they are in memory until Clear: kept in chunks,
// each twice the size of the one before (up to a limit), so that a long list
// takes a few allocations instead of one per element. The elements come
// default-constructed (chars uninitialised), one at a time or in runs.
// Measured, bench row "user-space instructions per listed file" with the list's
// rows kept here: 4,257, and 4,459 with an allocation per row.
template <class T>
class ChunkStore {
  public:
    T& Add() { return *AddRun(1); }

    // `count` elements one after another.
    T* AddRun(std::size_t count) {
        if (m_chunks.empty() || m_chunkSize - m_used < count) {
            m_chunkSize = m_chunks.empty() ? kFirstChunk : std::min(m_chunkSize * 2, kLargestChunk);
            m_chunkSize = std::max(m_chunkSize, count);
            m_chunks.push_back(std::make_unique_for_overwrite<T[]>(m_chunkSize));
            m_used = 0;
        }
        T* const run = m_chunks.back().get() + m_used;
        m_used += count;
        return run;
    }

    void Clear() {
        m_chunks.clear();
        m_used = 0;
        m_chunkSize = 0;
    }

  private:
    static constexpr std::size_t kFirstChunk = std::max<std::size_t>(1, 1024 / sizeof(T));
    static constexpr std::size_t kLargestChunk = std::max<std::size_t>(1, 256 * 1024 / sizeof(T));

    std::vector<std::unique_ptr<T[]>> m_chunks;
    std::size_t m_chunkSize = 0;  // of the last chunk
    std::size_t m_used = 0;       // of the last chunk
};
