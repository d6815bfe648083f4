#include "platform/ui/KeySort.h"

#include <algorithm>
#include <cstring>

namespace platform::ui {
namespace {

constexpr std::size_t kPrefixBytes = 8;

// The order of two keys whose groups and prefixes are equal.
int CompareTails(const PackedSortKey& a, const PackedSortKey& b) {
    // A text that ended within the prefix left a zero in its last byte; equal
    // prefixes then mean equal texts.
    if ((a.prefix & 0xFF) == 0) return 0;
    const int order = std::strcmp(a.text + kPrefixBytes, b.text + kPrefixBytes);
    return (order > 0) - (order < 0);
}

template <bool kDescending>
bool Precedes(const PackedSortKey& a, const PackedSortKey& b) {
    if (a.group != b.group) return a.group < b.group;
    if (a.prefix != b.prefix) return kDescending ? b.prefix < a.prefix : a.prefix < b.prefix;
    const int order = CompareTails(a, b);
    return kDescending ? order > 0 : order < 0;
}

}  // namespace

PackedSortKey PackSortKey(ListSortKey key, int place) {
    const char* text = key.text != nullptr ? key.text : "";
    std::uint64_t prefix = 0;
    bool ended = false;  // no byte past the terminator is read
    for (std::size_t i = 0; i < kPrefixBytes; ++i) {
        const auto byte = ended ? 0u : static_cast<unsigned char>(text[i]);
        ended = byte == 0;
        prefix = (prefix << 8) | byte;
    }
    return {prefix, text, key.group, place};
}

void SortPackedKeys(std::vector<PackedSortKey>& keys, bool descending) {
    if (descending)
        std::stable_sort(keys.begin(), keys.end(), Precedes<true>);
    else
        std::stable_sort(keys.begin(), keys.end(), Precedes<false>);
}

}  // namespace platform::ui
