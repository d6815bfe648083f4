#include "mainwnd/RowOrder.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <functional>
#include <numeric>
#include <utility>

#include "platform/AsciiCase.h"
#include "platform/WorkPool.h"
#include "platform/ui/SortOrder.h"

namespace {

// A text's place in the sort: eight bytes of the text from some point on, and
// its place among the texts, which orders equal texts.
struct OrderKey {
    std::uint64_t word;
    std::uint32_t place;
};

using Keys = std::span<OrderKey>;
using Texts = std::span<const std::string_view>;

constexpr std::size_t kWordBytes = platform::kWordBytes;
// Fewer keys than this are sorted by one comparison sort.
constexpr std::size_t kFewKeys = 6;
// From this many keys on, the middle word is the middle of three middles of three.
constexpr std::size_t kManyKeys = 64;
// A list is sorted in parts of at least this many keys, as many as the pool's
// threads can take, each part's bounds chosen from this many samples of it.
constexpr std::size_t kFewestKeysPerPart = 16384;
constexpr std::size_t kMostParts = 16;
constexpr std::size_t kSamplesPerPart = 64;

void SortByWords(Keys keys, Texts texts, std::size_t depth, int splits);

// Whether a's text goes before b's, their bytes before the words being equal;
// equal texts go in their given order.
bool TextBefore(const OrderKey& a, const OrderKey& b, Texts texts) {
    if (a.word != b.word) return a.word < b.word;
    const int order = texts[a.place].compare(texts[b.place]);
    return order != 0 ? order < 0 : a.place < b.place;
}

// Sorts keys whose texts agree in their first `depth` bytes: by the first
// eight bytes from there in which they do not all agree.
void SortFrom(Keys keys, Texts texts, std::size_t depth) {
    while (keys.size() > 1) {
        bool same = true;
        for (OrderKey& key : keys) {
            key.word = platform::ui::OrderWord(texts[key.place], depth);
            same = same && key.word == keys.front().word;
        }
        // As a sort of whole texts does, at most twice as many splits as halvings.
        if (!same) return SortByWords(keys, texts, depth, 2 * std::bit_width(keys.size()));
        // A word that ends in a zero ends the texts: they are equal.
        if ((keys.front().word & 0xFF) == 0) {
            std::sort(keys.begin(), keys.end(),
                      [](const OrderKey& a, const OrderKey& b) { return a.place < b.place; });
            return;
        }
        depth += kWordBytes;
    }
}

std::uint64_t Median(std::uint64_t a, std::uint64_t b, std::uint64_t c) {
    return std::max(std::min(a, b), std::min(std::max(a, b), c));
}

std::uint64_t MiddleWord(Keys keys) {
    const std::size_t n = keys.size();
    const auto at = [keys](std::size_t i) { return keys[i].word; };
    if (n < kManyKeys) return Median(at(0), at(n / 2), at(n - 1));
    const std::size_t step = n / 8;
    return Median(Median(at(0), at(step), at(2 * step)),
                  Median(at(3 * step), at(4 * step), at(5 * step)),
                  Median(at(6 * step), at(7 * step), at(n - 1)));
}

// Orders the keys as their words are below the pivot, equal to it or above
// it; returns where the equal ones begin and end.
std::pair<OrderKey*, OrderKey*> SplitAround(Keys keys, std::uint64_t pivot) {
    OrderKey* equal = keys.data();
    OrderKey* above = keys.data() + keys.size();
    for (OrderKey* key = equal; key != above;) {
        if (key->word < pivot)
            std::swap(*equal++, *key++);
        else if (key->word > pivot)
            std::swap(*key, *--above);
        else
            ++key;
    }
    return {equal, above};
}

// Sorts keys whose texts agree in their first `depth` bytes by their words,
// the eight bytes from there: in three parts around a middle word, the keys
// that tie with it sorted on by the bytes after, so that no byte is compared
// twice. Keys that take more splits than a sort of whole texts would are
// sorted as whole texts. Measured, bench row "user-space instructions per
// listed file": 4,257, and 4,587 with std::stable_sort of the names.
void SortByWords(Keys keys, Texts texts, std::size_t depth, int splits) {
    while (keys.size() >= kFewKeys && splits-- > 0) {
        const auto [equal, above] = SplitAround(keys, MiddleWord(keys));
        SortByWords({keys.data(), equal}, texts, depth, splits);
        if (above - equal > 1) SortFrom({equal, above}, texts, depth + kWordBytes);
        keys = {above, keys.data() + keys.size()};
    }
    if (keys.size() > 1)
        std::sort(keys.begin(), keys.end(), [texts](const OrderKey& a, const OrderKey& b) {
            return TextBefore(a, b, texts);
        });
}

// Words that split keys into parts of about equal size, by a sample of the
// keys; keys whose words are equal fall in one part.
std::vector<std::uint64_t> SplittingWords(const std::vector<OrderKey>& keys, std::size_t parts) {
    std::vector<std::uint64_t> samples;
    const std::size_t count = parts * kSamplesPerPart;
    for (std::size_t i = 0; i < count; ++i) samples.push_back(keys[i * keys.size() / count].word);
    std::sort(samples.begin(), samples.end());
    std::vector<std::uint64_t> words;
    for (std::size_t part = 1; part < parts; ++part)
        words.push_back(samples[part * kSamplesPerPart]);
    return words;
}

// The keys in parts by their first words, each part below the next and its
// keys in their places' order; `bounds` gets where each part begins, and the end.
std::vector<OrderKey> InParts(const std::vector<OrderKey>& keys, std::size_t parts,
                              std::vector<std::size_t>& bounds) {
    const std::vector<std::uint64_t> words = SplittingWords(keys, parts);
    std::vector<std::uint32_t> partOf;
    partOf.reserve(keys.size());
    bounds.assign(parts + 1, 0);
    for (const OrderKey& key : keys) {
        partOf.push_back(static_cast<std::uint32_t>(
            std::upper_bound(words.begin(), words.end(), key.word) - words.begin()));
        ++bounds[partOf.back() + 1];
    }
    std::partial_sum(bounds.begin(), bounds.end(), bounds.begin());
    std::vector<std::size_t> next(bounds.begin(), bounds.end() - 1);
    std::vector<OrderKey> parted(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) parted[next[partOf[i]]++] = keys[i];
    return parted;
}

std::vector<OrderKey> FirstWords(Texts texts) {
    std::vector<OrderKey> keys;
    keys.reserve(texts.size());
    for (std::uint32_t place = 0; place < texts.size(); ++place)
        keys.push_back({platform::ui::OrderWord(texts[place], 0), place});
    return keys;
}

// A long list is split by its first words into parts that the work pool sorts
// at once, the split made on the pool too; a short one is sorted whole, here.
std::vector<OrderKey> SortedKeys(Texts texts, const std::function<void()>& whileWaiting) {
    const std::size_t parts = std::min(kMostParts, texts.size() / kFewestKeysPerPart);
    if (parts < 2) {
        std::vector<OrderKey> keys = FirstWords(texts);
        SortFrom(keys, texts, 0);
        return keys;
    }
    std::vector<std::size_t> bounds;
    std::vector<OrderKey> parted;
    platform::RunOnPool([&] { parted = InParts(FirstWords(texts), parts, bounds); }, whileWaiting);
    platform::RunInParallel(
        parts,
        [&](std::size_t part) {
            SortFrom(Keys(parted).subspan(bounds[part], bounds[part + 1] - bounds[part]), texts, 0);
        },
        whileWaiting);
    return parted;
}

}  // namespace

std::vector<std::uint32_t> RowOrder(std::span<const std::string_view> texts,
                                    const std::function<void()>& whileWaiting) {
    assert(std::all_of(texts.begin(), texts.end(),
                       [](std::string_view text) { return platform::LowerAscii(text) == text; }));
    const std::vector<OrderKey> keys = SortedKeys(texts, whileWaiting);
    std::vector<std::uint32_t> order;
    order.reserve(keys.size());
    for (const OrderKey& key : keys) order.push_back(key.place);
    return order;
}
