#pragma once

#include <algorithm>
#include <cassert>
#include <compare>
#include <cstdint>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

// The default key of an element for ordered searches: none, so every step of the
// search compares the elements themselves.
struct NoSearchKey {
    template <class T>
    static int Of(const T&) {
        return 0;
    }
};

// A sequence kept in blocks of up to 64 elements, so that inserting anywhere
// moves one block's elements, and finding an index is a search over the blocks'
// sizes (constant for a walk in order). Large lists stay fast to build in any
// order. Measured, bench row "user-space instructions per listed file" with the
// rows added in the folder's order, each one searching: 4,558, and 19,465 in one
// vector (in the listing's order 4,257, and 4,270).
//
// For ordered inserts, KeyOf::Of(element) may give a key that orders elements as
// the comparison does wherever two keys differ (e.g. their first bytes). The list
// keeps the key of each block's first element next to the others, so the search
// over the blocks rarely has to reach an element in memory.
template <class T, class KeyOf = NoSearchKey>
class BlockList {
    using Key = std::remove_cvref_t<decltype(KeyOf::Of(std::declval<const T&>()))>;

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
        MakeFirstBlock();
        const auto [block, offset] = index == m_size ? LastSlot() : Locate(index);
        InsertAt(block, offset, std::move(value));
    }

    // Inserts value as Insert(UpperBound(value, less), value) would and returns
    // its index; the block the search found takes it, so that its index is not
    // looked up again, and becomes the last lookup's, as the new element is
    // often the next one asked for.
    template <class Less>
    int InsertAfterEquals(T value, Less less) {
        const auto [block, offset] = UpperPlace(value, less);
        MakeFirstBlock();
        const int start = m_starts.StartOf(block);
        m_lastBlock = block;
        m_lastStart = start;
        InsertAt(block, offset, std::move(value));
        return start + static_cast<int>(offset);
    }

    // Adds value after the last element and returns its index; its block becomes
    // the last lookup's, as for InsertAfterEquals. A full last block is followed
    // by a new one rather than split, so that a list built in order fills its
    // blocks.
    int Append(T value) {
        if (m_blocks.empty() || m_blocks.back().size() == kMaxBlock) AddLastBlock();
        const auto [block, offset] = LastSlot();
        m_lastBlock = block;
        m_lastStart = m_size - static_cast<int>(offset);
        InsertAt(block, offset, std::move(value));
        return m_size - 1;
    }

    const T& Back() const {
        assert(m_size > 0);
        return m_blocks.back().back();
    }

    // The index after every element that is not greater than `value`: where a new
    // element goes to stand after its equals in an ordered list.
    template <class Less>
    int UpperBound(const T& value, Less less) const {
        const auto [block, offset] = UpperPlace(value, less);
        return m_starts.StartOf(block) + static_cast<int>(offset);
    }

    // The element's key changed; its block may start with it.
    void KeyChanged(int index) {
        const auto [block, offset] = Locate(index);
        if (offset == 0) m_frontKeys[block] = KeyOf::Of(m_blocks[block].front());
    }

    void Clear() {
        m_blocks.clear();
        m_frontKeys.clear();
        m_starts.Reset(m_blocks);
        m_size = 0;
        m_lastBlock = 0;
        m_lastStart = 0;
    }

    // Makes `into` a copy of the elements, in order, calling afterBlock() after
    // each block; its capacity stays.
    template <class F>
    void CopyTo(std::vector<T>& into, F afterBlock) const {
        into.clear();
        into.reserve(static_cast<std::size_t>(m_size));
        for (const auto& rows : m_blocks) {
            into.insert(into.end(), rows.begin(), rows.end());
            afterBlock();
        }
    }

    // Gives the elements, in order, the values of `values`, one for each.
    void Assign(std::span<const T> values) {
        assert(values.size() == static_cast<std::size_t>(m_size));
        auto next = values.begin();
        for (std::size_t block = 0; block < m_blocks.size(); ++block) {
            auto& rows = m_blocks[block];
            std::copy_n(next, rows.size(), rows.begin());
            next += static_cast<std::ptrdiff_t>(rows.size());
            m_frontKeys[block] = KeyOf::Of(rows.front());
        }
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
    static constexpr std::size_t kMaxBlock = 64;

    void MakeFirstBlock() {
        if (!m_blocks.empty()) return;
        m_blocks.emplace_back();
        m_frontKeys.emplace_back();
        m_starts.Reset(m_blocks);
    }

    void AddLastBlock() {
        m_blocks.emplace_back().reserve(kMaxBlock);
        m_frontKeys.emplace_back();
        m_starts.AddEmptyLast();
    }

    void InsertAt(std::size_t block, std::size_t offset, T value) {
        auto& rows = m_blocks[block];
        if (offset == 0) m_frontKeys[block] = KeyOf::Of(value);
        rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(offset), std::move(value));
        m_starts.Grow(block);
        if (block < m_lastBlock) ++m_lastStart;
        ++m_size;
        if (rows.size() > kMaxBlock) Split(block);
    }

    // The block and the offset in it of UpperBound's index (the first block's
    // start when there is none yet).
    template <class Less>
    std::pair<std::size_t, std::size_t> UpperPlace(const T& value, Less less) const {
        if (m_blocks.empty()) return {0, 0};
        const Key key = KeyOf::Of(value);
        std::size_t low = 0;
        std::size_t high = m_blocks.size();
        while (low < high) {  // the first block whose first element is greater
            const std::size_t middle = (low + high) / 2;
            const auto order = key <=> m_frontKeys[middle];
            const bool greater = order != 0 ? order < 0 : less(value, m_blocks[middle].front());
            if (greater)
                high = middle;
            else
                low = middle + 1;
        }
        if (low == 0) return {0, 0};
        const std::size_t block = low - 1;
        const auto& rows = m_blocks[block];
        const auto within = std::upper_bound(rows.begin(), rows.end(), value, less);
        return {block, static_cast<std::size_t>(within - rows.begin())};
    }

    std::pair<std::size_t, std::size_t> Locate(int index) const {
        assert(index >= 0 && index < m_size);
        if (!InLastBlock(index)) {
            m_lastBlock = m_starts.BlockOf(index);
            m_lastStart = m_starts.StartOf(m_lastBlock);
        }
        return {m_lastBlock, static_cast<std::size_t>(index - m_lastStart)};
    }

    bool InLastBlock(int index) const {
        return m_lastBlock < m_blocks.size() && index >= m_lastStart &&
               index < m_lastStart + static_cast<int>(m_blocks[m_lastBlock].size());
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
        m_blocks.insert(m_blocks.begin() + static_cast<std::ptrdiff_t>(block) + 1,
                        std::move(upper));
        m_frontKeys.insert(m_frontKeys.begin() + static_cast<std::ptrdiff_t>(block) + 1,
                           KeyOf::Of(m_blocks[block + 1].front()));
        m_starts.Reset(m_blocks);
        if (block < m_lastBlock) ++m_lastBlock;
    }

    // Where each block starts: a Fenwick tree over the blocks' sizes, so that an
    // insert updates a few counts instead of the start of every later block.
    class Starts {
      public:
        void Reset(const std::vector<std::vector<T>>& blocks) {
            m_tree.assign(blocks.size() + 1, 0);
            for (std::size_t block = 0; block < blocks.size(); ++block) {
                const std::size_t at = block + 1;
                m_tree[at] += static_cast<int>(blocks[block].size());
                const std::size_t parent = at + (at & (~at + 1));
                if (parent < m_tree.size()) m_tree[parent] += m_tree[at];
            }
            m_highBit = 1;
            while (m_highBit * 2 < m_tree.size()) m_highBit *= 2;
        }
        // A block after the last, with nothing in it yet: a list made row after
        // row adds one every few rows, so this may not count them all again.
        void AddEmptyLast() {
            const std::size_t at = m_tree.size();
            // The new count covers the blocks from the one after at - lowest bit to at.
            m_tree.push_back(StartOf(at - 1) - StartOf(at - (at & (~at + 1))));
            while (m_highBit * 2 < m_tree.size()) m_highBit *= 2;
        }
        void Grow(std::size_t block) {
            for (std::size_t at = block + 1; at < m_tree.size(); at += at & (~at + 1)) ++m_tree[at];
        }
        int StartOf(std::size_t block) const {
            int start = 0;
            for (std::size_t at = block; at > 0; at -= at & (~at + 1)) start += m_tree[at];
            return start;
        }
        // The block that holds index: the last one that starts at or before it.
        std::size_t BlockOf(int index) const {
            std::size_t blocksBefore = 0;
            for (std::size_t step = m_highBit; step > 0; step /= 2) {
                const std::size_t next = blocksBefore + step;
                if (next < m_tree.size() && m_tree[next] <= index) {
                    blocksBefore = next;
                    index -= m_tree[next];
                }
            }
            return blocksBefore;
        }

      private:
        std::vector<int> m_tree{0};  // 1-based
        std::size_t m_highBit = 1;
    };

    std::vector<std::vector<T>> m_blocks;
    Starts m_starts;
    std::vector<Key> m_frontKeys;  // the key of each block's first element
    int m_size = 0;
    mutable std::size_t m_lastBlock = 0;  // where the last lookup landed
    mutable int m_lastStart = 0;          // and where that block starts
};
