#include "platform/ui/KeySort.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/WorkPool.h"
#include "platform/ui/SortOrder.h"

namespace platform::ui {
namespace {

constexpr std::size_t kPrefixBytes = 2 * platform::kWordBytes;
// A long list is sorted in parts on the work pool, then merged pair by pair;
// a short one in one part.
constexpr std::size_t kFewestKeysPerPart = 1024;
constexpr std::size_t kMostParts = 16;

// The order of two keys whose groups and prefixes are equal.
int CompareTails(const PackedSortKey& a, const PackedSortKey& b) {
    // A text that ended within the prefix left a zero in its last byte; equal
    // prefixes then mean equal texts.
    if ((a.next & 0xFF) == 0) return 0;
    const int order = std::strcmp(a.text + kPrefixBytes, b.text + kPrefixBytes);
    return (order > 0) - (order < 0);
}

// Whether a's row goes before b's in a sort in this direction.
template <bool kDescending>
bool KeyBefore(const PackedSortKey& a, const PackedSortKey& b) {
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
template <class Starts>
auto SharedStartOf(Starts& starts, unsigned group) {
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
        const auto start = SharedStartOf(starts, key.group);
        if (start == starts.end())
            starts.push_back({key.group, key.text, std::strlen(key.text)});
        else
            start->length = SharedLength(start->first, key.text, start->length);
    }
    return starts;
}

void Pack(PackedSortKey& key, std::size_t skipped) {
    key.text += skipped;
    // memchr reads no byte past the first zero.
    const void* end = std::memchr(key.text, '\0', kPrefixBytes);
    const std::size_t length =
        end != nullptr ? static_cast<std::size_t>(static_cast<const char*>(end) - key.text)
                       : kPrefixBytes;
    const std::string_view prefix(key.text, length);
    key.head = OrderWord(prefix, 0);
    key.next = OrderWord(prefix, platform::kWordBytes);
}

using Keys = std::vector<PackedSortKey>;

// Where each of `parts` even parts of `count` keys begins, and the end.
std::vector<std::size_t> PartBounds(std::size_t count, std::size_t parts) {
    std::vector<std::size_t> bounds;
    for (std::size_t part = 0; part <= parts; ++part) bounds.push_back(count * part / parts);
    return bounds;
}

// The bounds of the parts once each two neighbours are one.
std::vector<std::size_t> JoinedBounds(const std::vector<std::size_t>& bounds) {
    std::vector<std::size_t> joined;
    for (std::size_t bound = 0; bound < bounds.size(); bound += 2) joined.push_back(bounds[bound]);
    if (bounds.size() % 2 == 0) joined.push_back(bounds.back());
    return joined;
}

// Merges each two neighbouring parts into `merged`, an odd part out copied as
// it is: std::merge takes the left part's key first among equals, so the
// order stays stable.
template <class Less>
void MergeNeighbours(const Keys& keys, Keys& merged, const std::vector<std::size_t>& bounds,
                     Less less, const std::function<void()>& whileWaiting) {
    const auto at = [&bounds](std::size_t bound) {
        return static_cast<std::ptrdiff_t>(bounds[std::min(bound, bounds.size() - 1)]);
    };
    platform::RunInParallel(
        bounds.size() / 2,
        [&](std::size_t pair) {
            const auto first = keys.begin() + at(2 * pair);
            const auto middle = keys.begin() + at(2 * pair + 1);
            const auto last = keys.begin() + at(2 * pair + 2);
            std::merge(first, middle, middle, last, merged.begin() + at(2 * pair), less);
        },
        whileWaiting);
}

// Packs and sorts each part on the pool, then merges neighbours until one part
// is left.
template <bool kDescending>
void SortInParts(Keys& keys, const std::vector<SharedStart>& starts,
                 const std::function<void()>& whileWaiting) {
    // A lambda, so that the sort and the merges inline the comparison.
    const auto less = [](const PackedSortKey& a, const PackedSortKey& b) {
        return KeyBefore<kDescending>(a, b);
    };
    const std::size_t parts =
        std::clamp<std::size_t>(keys.size() / kFewestKeysPerPart, 1, kMostParts);
    std::vector<std::size_t> bounds = PartBounds(keys.size(), parts);
    platform::RunInParallel(
        parts,
        [&](std::size_t part) {
            const auto first = keys.begin() + static_cast<std::ptrdiff_t>(bounds[part]);
            const auto last = keys.begin() + static_cast<std::ptrdiff_t>(bounds[part + 1]);
            for (auto key = first; key != last; ++key)
                Pack(*key, SharedStartOf(starts, key->group)->length);
            std::stable_sort(first, last, less);
        },
        whileWaiting);
    Keys merged(parts > 1 ? keys.size() : 0);
    while (bounds.size() > 2) {
        MergeNeighbours(keys, merged, bounds, less, whileWaiting);
        keys.swap(merged);
        bounds = JoinedBounds(bounds);
    }
}

}  // namespace

PackedSortKey PackedSortKeyOf(ListSortKey key, int place) {
    return {0, 0, key.text != nullptr ? key.text : "", key.group, place};
}

void SortPackedKeys(std::vector<PackedSortKey>& keys, bool descending,
                    const std::function<void()>& whileWaiting) {
    std::vector<SharedStart> starts;
    platform::RunOnPool([&] { starts = SharedStarts(keys); }, whileWaiting);
    if (descending)
        SortInParts<true>(keys, starts, whileWaiting);
    else
        SortInParts<false>(keys, starts, whileWaiting);
}

}  // namespace platform::ui
