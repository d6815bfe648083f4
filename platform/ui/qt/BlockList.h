#pragma once

#include <algorithm>
#include <cassert>
#include <utility>
#include <vector>

// A sequence kept in blocks of a few hundred elements, so that inserting anywhere
// moves one block's elements, and finding an index is a binary search over the
// blocks (constant for a walk in order). Large lists stay fast to build in any
// order.
template <class T>
class BlockList {
  public:
    int Size() const { return m_size; }
    bool Empty() const { return m_size == 0; }

    T& At(int index) {
        const auto [block, offset] = Locate(index);
        return m_blocks[block][offset];
    }
    const T& At(int index) const {
        const auto [block, offset] = Locate(index);
        return m_blocks[block][offset];
    }

    void Insert(int index, T value) {
        assert(index >= 0 && index <= m_size);
        if (m_blocks.empty()) {
            m_blocks.emplace_back();
            m_starts.push_back(0);
        }
        const auto [block, offset] = index == m_size ? LastSlot() : Locate(index);
        auto& rows = m_blocks[block];
        rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(offset), std::move(value));
        for (std::size_t b = block + 1; b < m_starts.size(); ++b) ++m_starts[b];
        ++m_size;
        if (rows.size() > kMaxBlock) Split(block);
    }

    // The index after every element that is not greater than `value`: where a new
    // element goes to stand after its equals in an ordered list.
    template <class Less>
    int UpperBound(const T& value, Less less) const {
        const auto firstGreater = std::upper_bound(
            m_blocks.begin(), m_blocks.end(), value,
            [&less](const T& v, const std::vector<T>& rows) { return less(v, rows.front()); });
        if (firstGreater == m_blocks.begin()) return 0;
        const std::size_t block = static_cast<std::size_t>(firstGreater - m_blocks.begin()) - 1;
        const auto& rows = m_blocks[block];
        const auto within = std::upper_bound(rows.begin(), rows.end(), value, less);
        return m_starts[block] + static_cast<int>(within - rows.begin());
    }

    void Clear() {
        m_blocks.clear();
        m_starts.clear();
        m_size = 0;
        m_lastBlock = 0;
    }

    // All elements in order, leaving the list empty; Assign puts them back.
    std::vector<T> TakeAll() {
        std::vector<T> all;
        all.reserve(static_cast<std::size_t>(m_size));
        for (auto& rows : m_blocks) std::move(rows.begin(), rows.end(), std::back_inserter(all));
        Clear();
        return all;
    }

    void Assign(std::vector<T> all) {
        Clear();
        for (std::size_t first = 0; first < all.size(); first += kFillBlock) {
            const std::size_t last = std::min(all.size(), first + kFillBlock);
            m_starts.push_back(static_cast<int>(first));
            m_blocks.emplace_back(std::make_move_iterator(all.begin() + first),
                                  std::make_move_iterator(all.begin() + last));
        }
        m_size = static_cast<int>(all.size());
    }

    template <class F>
    void ForEach(F f) const {
        for (const auto& rows : m_blocks)
            for (const T& value : rows) f(value);
    }
    template <class F>
    void ForEach(F f) {
        for (auto& rows : m_blocks)
            for (T& value : rows) f(value);
    }

  private:
    static constexpr std::size_t kMaxBlock = 512;
    static constexpr std::ptrdiff_t kFillBlock = 256;

    std::pair<std::size_t, std::size_t> Locate(int index) const {
        assert(index >= 0 && index < m_size);
        if (!InBlock(m_lastBlock, index)) {
            const auto after = std::upper_bound(m_starts.begin(), m_starts.end(), index);
            m_lastBlock = static_cast<std::size_t>(after - m_starts.begin()) - 1;
        }
        return {m_lastBlock, static_cast<std::size_t>(index - m_starts[m_lastBlock])};
    }

    bool InBlock(std::size_t block, int index) const {
        return block < m_blocks.size() && index >= m_starts[block] &&
               index < m_starts[block] + static_cast<int>(m_blocks[block].size());
    }

    std::pair<std::size_t, std::size_t> LastSlot() const {
        return {m_blocks.size() - 1, m_blocks.back().size()};
    }

    void Split(std::size_t block) {
        auto& rows = m_blocks[block];
        const std::size_t half = rows.size() / 2;
        std::vector<T> upper(
            std::make_move_iterator(rows.begin() + static_cast<std::ptrdiff_t>(half)),
            std::make_move_iterator(rows.end()));
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(half), rows.end());
        const int upperStart = m_starts[block] + static_cast<int>(half);
        m_blocks.insert(m_blocks.begin() + static_cast<std::ptrdiff_t>(block) + 1,
                        std::move(upper));
        m_starts.insert(m_starts.begin() + static_cast<std::ptrdiff_t>(block) + 1, upperStart);
    }

    std::vector<std::vector<T>> m_blocks;
    std::vector<int> m_starts;  // the index of each block's first element
    int m_size = 0;
    mutable std::size_t m_lastBlock = 0;  // where the last lookup landed
};
