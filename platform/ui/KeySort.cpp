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

// The start that every text of a group shares, as far as the texts seen so far tell.
struct SharedStart {
    unsigned group;
    const char* first;   // the group's first text
    std::size_t length;  // never past the end of any of its texts
};

// A list has a few groups: a linear search finds each.
std::vector<SharedStart>::iterator StartOf(std::vector<SharedStart>& starts, unsigned group) {
    return std::find_if(starts.begin(), starts.end(),
                        [group](const SharedStart& start) { return start.group == group; });
}

// How many of the first `most` bytes of `first` begin `text` too: the search
// stops at the end of text, where its zero meets a byte of first.
std::size_t SharedLength(const char* first, const char* text, std::size_t most) {
    return static_cast<std::size_t>(std::mismatch(first, first + most, text).first - first);
}

std::vector<SharedStart> SharedStarts(const std::vector<PackedSortKey>& keys) {
    std::vector<SharedStart> starts;
    for (const PackedSortKey& key : keys) {
        const auto start = StartOf(starts, key.group);
        if (start == starts.end())
            starts.push_back({key.group, key.text, std::strlen(key.text)});
        else
            start->length = SharedLength(start->first, key.text, start->length);
    }
    return starts;
}

// Eight bytes, the first one highest.
std::uint64_t WordOf(const char* bytes) {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < kWordBytes; ++i)
        word = (word << 8) | static_cast<unsigned char>(bytes[i]);
    return word;
}

void Pack(PackedSortKey& key, std::size_t skipped) {
    key.text += skipped;
    char bytes[kPrefixBytes] = {};
    // memchr reads no byte past the first zero.
    const void* end = std::memchr(key.text, '\0', kPrefixBytes);
    const std::size_t length =
        end != nullptr ? static_cast<std::size_t>(static_cast<const char*>(end) - key.text)
                       : kPrefixBytes;
    std::memcpy(bytes, key.text, length);
    key.head = WordOf(bytes);
    key.next = WordOf(bytes + kWordBytes);
}

}  // namespace

PackedSortKey UnpackedSortKey(ListSortKey key, int place) {
    return {0, 0, key.text != nullptr ? key.text : "", key.group, place};
}

void SortPackedKeys(std::vector<PackedSortKey>& keys, bool descending) {
    std::vector<SharedStart> starts = SharedStarts(keys);
    for (PackedSortKey& key : keys) Pack(key, StartOf(starts, key.group)->length);
    if (descending)
        std::stable_sort(keys.begin(), keys.end(), Precedes<true>);
    else
        std::stable_sort(keys.begin(), keys.end(), Precedes<false>);
}

}  // namespace platform::ui
