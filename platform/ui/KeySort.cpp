#include "platform/ui/KeySort.h"

#include <algorithm>
#include <cstring>

namespace platform::ui {
namespace {

constexpr std::size_t kWordBytes = 8;
constexpr std::size_t kPrefixBytes = 2 * kWordBytes;

// The order of two keys whose groups and prefixes are equal.
int CompareTails(const PackedSortKey& a, const PackedSortKey& b) {
    // A text that ended within the prefix left a zero in its last byte; equal
    // prefixes then mean equal texts.
    if ((a.next & 0xFF) == 0) return 0;
    const int order = std::strcmp(a.text + kPrefixBytes, b.text + kPrefixBytes);
    return (order > 0) - (order < 0);
}

template <bool kDescending>
bool Precedes(const PackedSortKey& a, const PackedSortKey& b) {
    if (a.group != b.group) return a.group < b.group;
    const PackedSortKey& low = kDescending ? b : a;
    const PackedSortKey& high = kDescending ? a : b;
    if (low.head != high.head) return low.head < high.head;
    if (low.next != high.next) return low.next < high.next;
    return CompareTails(low, high) < 0;
}

// Eight bytes of a text from `first` on, up to its terminator and zeros after it.
std::uint64_t PackWord(const char* text, std::size_t first, bool& ended) {
    std::uint64_t word = 0;
    for (std::size_t i = first; i < first + kWordBytes; ++i) {
        const auto byte = ended ? 0u : static_cast<unsigned char>(text[i]);
        ended = byte == 0;
        word = (word << 8) | byte;
    }
    return word;
}

}  // namespace

PackedSortKey PackSortKey(ListSortKey key, int place) {
    const char* text = key.text != nullptr ? key.text : "";
    bool ended = false;  // no byte past the terminator is read
    const std::uint64_t head = PackWord(text, 0, ended);
    const std::uint64_t next = PackWord(text, kWordBytes, ended);
    return {head, next, text, key.group, place};
}

void SortPackedKeys(std::vector<PackedSortKey>& keys, bool descending) {
    if (descending)
        std::stable_sort(keys.begin(), keys.end(), Precedes<true>);
    else
        std::stable_sort(keys.begin(), keys.end(), Precedes<false>);
}

}  // namespace platform::ui
