#include "mainwnd/RowOrder.h"

#include <algorithm>

#include "platform/ui/SortOrder.h"

namespace {

// A text's place in the sort: eight bytes of the text from some point on, and
// its place among the texts, which orders equal texts.
struct OrderKey {
    std::uint64_t word;
    std::uint32_t place;
};

using Texts = std::span<const std::string>;

constexpr std::size_t kWordBytes = 8;
// Fewer keys than this are sorted by one comparison sort.
constexpr std::size_t kFewKeys = 6;

void SortByWords(std::span<OrderKey> keys, Texts texts, std::size_t depth);

// The whole order of two keys whose texts agree in the bytes before their words.
bool Precedes(const OrderKey& a, const OrderKey& b, Texts texts) {
    if (a.word != b.word) return a.word < b.word;
    const int order = texts[a.place].compare(texts[b.place]);
    return order != 0 ? order < 0 : a.place < b.place;
}

// Sorts keys whose texts agree in their first `depth` bytes: by the first
// eight bytes from there in which they do not all agree.
void SortFrom(std::span<OrderKey> keys, Texts texts, std::size_t depth) {
    while (keys.size() > 1) {
        bool same = true;
        for (OrderKey& key : keys) {
            key.word = platform::ui::TextWord(texts[key.place], depth);
            same = same && key.word == keys.front().word;
        }
        if (!same) return SortByWords(keys, texts, depth);
        // A word that ends in a zero ends the texts: they are equal.
        if ((keys.front().word & 0xFF) == 0) {
            std::sort(keys.begin(), keys.end(),
                      [](const OrderKey& a, const OrderKey& b) { return a.place < b.place; });
            return;
        }
        depth += kWordBytes;
    }
}

std::uint64_t MedianWord(std::span<const OrderKey> keys) {
    const std::uint64_t a = keys.front().word;
    const std::uint64_t b = keys[keys.size() / 2].word;
    const std::uint64_t c = keys.back().word;
    return std::max(std::min(a, b), std::min(std::max(a, b), c));
}

// Sorts keys whose texts agree in their first `depth` bytes by their words,
// the eight bytes from there: in three parts around a middle word, the keys
// that tie with it sorted on by the bytes after, so that no bytes are compared
// twice.
void SortByWords(std::span<OrderKey> keys, Texts texts, std::size_t depth) {
    while (keys.size() >= kFewKeys) {
        const std::uint64_t pivot = MedianWord(keys);
        const auto equal = std::partition(
            keys.begin(), keys.end(), [pivot](const OrderKey& key) { return key.word < pivot; });
        const auto above = std::partition(
            equal, keys.end(), [pivot](const OrderKey& key) { return key.word == pivot; });
        SortByWords({keys.begin(), equal}, texts, depth);
        SortFrom({equal, above}, texts, depth + kWordBytes);
        keys = {above, keys.end()};
    }
    std::sort(keys.begin(), keys.end(),
              [texts](const OrderKey& a, const OrderKey& b) { return Precedes(a, b, texts); });
}

}  // namespace

std::vector<std::uint32_t> RowOrder(std::span<const std::string> texts) {
    std::vector<OrderKey> keys;
    keys.reserve(texts.size());
    for (std::uint32_t place = 0; place < texts.size(); ++place) keys.push_back({0, place});
    SortFrom(keys, texts, 0);
    std::vector<std::uint32_t> order;
    order.reserve(keys.size());
    for (const OrderKey& key : keys) order.push_back(key.place);
    return order;
}
