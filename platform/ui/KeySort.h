#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ui/WinTypes.h"

// A row's place in a sort by key: its group first (lower groups above, in both
// directions), then its key text, compared as strcmp compares (bytes as
// unsigned values, a shorter text first). The text must last until the sort
// returns.
struct ListSortKey {
    unsigned group;
    const char* text;
};
using PFNLVSORTKEY = ListSortKey (*)(LPARAM data, LPARAM param);

namespace platform::ui {

// A key as the sort compares it: sixteen bytes of the text packed into two
// words of the sort's order (SortOrder.h), so that most comparisons are of
// integers and only ties read the rest of the texts. Measured, bench row "sort
// 100,000 rows by Artist, then by Title" (--small, callgrind): 0.66 of the
// instructions of comparing the texts by strcmp alone.
struct PackedSortKey {
    std::uint64_t head;  // bytes 0 to 7
    std::uint64_t next;  // bytes 8 to 15
    const char* text;    // from the first byte that the texts of its group do not all share
    unsigned group;
    int place;  // where the row stood before the sort
};

// The key of the row at `place`, its words packed later by SortPackedKeys.
PackedSortKey PackedSortKeyOf(ListSortKey key, int place);

// Packs every key from the first byte that the texts of its group do not all
// share (the bytes before decide no order, and one folder's paths share many),
// then sorts, a long list in parts; all on the work pool, while the calling
// thread calls whileWaiting now and then. Stable: keys that compare equal keep their
// order.
void SortPackedKeys(std::vector<PackedSortKey>& keys, bool descending,
                    const std::function<void()>& whileWaiting = {});

}  // namespace platform::ui
