#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <numeric>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "mainwnd/RowOrder.h"

namespace {

std::vector<std::uint32_t> RowOrderOf(const std::vector<std::string>& texts) {
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    return RowOrder(views);
}

// The same order by a stable sort of the whole texts.
std::vector<std::uint32_t> StableOrder(const std::vector<std::string>& texts) {
    std::vector<std::uint32_t> places(texts.size());
    std::iota(places.begin(), places.end(), 0u);
    std::stable_sort(places.begin(), places.end(),
                     [&texts](std::uint32_t a, std::uint32_t b) { return texts[a] < texts[b]; });
    return places;
}

// Texts that end inside, at or past a word of eight bytes; that agree in their
// first 8, 16 or 40 bytes or past them; bytes at and above 0x80; equal texts,
// which keep their order. Enough of them that the sort splits them up.
TEST(RowOrderTest, OrdersAsAStableSortOfTheWholeTexts) {
    const std::string w = "abcdefgh";  // eight bytes
    const std::string f = w + w + w + w + w;
    const std::vector<std::string> texts = {
        w + "b", "",    w,           f + "x.mp3", w + w,      "\xE9t\xE9", w + "a", f,
        w + w,   "abc", f + "\x80",  "\x80",      w + "\xFF", "",          f + "a", "abcdefg",
        w,       "abc", f + "x.mp3", w + w + "a", "\xE9t",    f + "\x7F",  w + "b", "a",
    };
    EXPECT_EQ(RowOrderOf(texts), StableOrder(texts));
}

// `count` texts that `made` makes, every `copyEvery`th of them a copy of an
// earlier one, which must keep its order among its equals.
std::vector<std::string> TextsWithCopies(int count, int copyEvery, std::mt19937& random,
                                         const std::function<std::string()>& made) {
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) {
        texts.push_back(i % copyEvery == copyEvery - 1 ? texts[random() % texts.size()] : made());
    }
    return texts;
}

// Many texts, mostly one byte over and over so that long starts tie, a third
// of them copies of earlier ones; none at all.
TEST(RowOrderTest, ManyTextsWithLongSharedStartsSortAsAStableSort) {
    const char rare[] = {'b', '\x80', '\xFF'};
    std::mt19937 random(5);
    const std::vector<std::string> texts = TextsWithCopies(3000, 3, random, [&] {
        std::string text(random() % 50, 'a');
        for (char& c : text) c = random() % 16 != 0 ? 'a' : rare[random() % sizeof rare];
        return text;
    });
    EXPECT_EQ(RowOrderOf(texts), StableOrder(texts));
    EXPECT_TRUE(RowOrder({}).empty());
}

// Enough texts that the work pool sorts them in parts: most of them share
// their first eight bytes with thousands of others, so that the parts' bounds
// fall among equal words; copies keep their order across the parts.
TEST(RowOrderTest, ALongListSortedInPartsOrdersAsAStableSort) {
    const std::vector<std::string> starts = {"01 - ana", "01 - bo ", "02 - ana", "", "\xFFz"};
    std::mt19937 random(7);
    const std::vector<std::string> texts = TextsWithCopies(50000, 5, random, [&] {
        return starts[random() % starts.size()] + std::to_string(random() % 3000);
    });
    EXPECT_EQ(RowOrderOf(texts), StableOrder(texts));
}

}  // namespace
