#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/ui/KeySort.h"

namespace {

using platform::ui::PackedSortKey;

struct Row {
    unsigned group;
    std::string text;
};

// The places of the rows in sorted order, by the packed keys.
std::vector<int> SortedByPackedKeys(const std::vector<Row>& rows, bool descending) {
    std::vector<PackedSortKey> keys;
    for (const Row& row : rows)
        keys.push_back(platform::ui::PackedSortKeyOf({row.group, row.text.c_str()},
                                                     static_cast<int>(keys.size())));
    platform::ui::SortPackedKeys(keys, descending);
    std::vector<int> places;
    for (const PackedSortKey& key : keys) places.push_back(key.place);
    return places;
}

// The same order by the plain comparison of whole texts.
std::vector<int> SortedByWholeTexts(const std::vector<Row>& rows, bool descending) {
    std::vector<int> places(rows.size());
    for (std::size_t i = 0; i < places.size(); ++i) places[i] = static_cast<int>(i);
    std::stable_sort(places.begin(), places.end(), [&](int a, int b) {
        const Row& x = rows[static_cast<std::size_t>(a)];
        const Row& y = rows[static_cast<std::size_t>(b)];
        if (x.group != y.group) return x.group < y.group;
        const int order = std::strcmp(x.text.c_str(), y.text.c_str());
        return descending ? order > 0 : order < 0;
    });
    return places;
}

void ExpectSameOrderBothWays(const std::vector<Row>& rows) {
    for (const bool descending : {false, true}) {
        SCOPED_TRACE(descending ? "descending" : "ascending");
        EXPECT_EQ(SortedByPackedKeys(rows, descending), SortedByWholeTexts(rows, descending));
    }
}

// Texts that end inside, at or past the packed bytes (the first 16); that
// differ only after them; bytes at and above 0x80; equal texts, which keep
// their order; group 0 above group 1 in both directions.
TEST(KeySortTest, OrdersAsTheWholeTextsDoAndKeepsEqualsInOrder) {
    const std::string p = "abcdefghijklmnop";  // sixteen bytes
    const std::vector<Row> rows = {
        {1, p},
        {1, ""},
        {1, p + "q"},
        {0, "zz"},
        {1, "abcdefg"},
        {1, p},
        {1, p + "A"},
        {1, "\xE9t\xE9"},
        {1, "\x80"},
        {1, p + "\x80"},
        {0, ""},
        {1, "ABCDEFGH"},
        {1, ""},
        {1, p + "\x7F"},
        {1, "\xFF\xFF"},
        {1, p + "q"},
        {0, "a"},
        {1, "a"},
        {1, "abcdefghi"},
        {1, "abc\x80"},
        {1, p.substr(0, 15)},
        {1, p.substr(0, 15) + "\xF0"},
        {1, "abcdefgh"},
        {1, "abcdefgh\x80"},
    };
    ExpectSameOrderBothWays(rows);
}

// Paths of one folder, and group 0's texts sharing a start of their own: one
// text is the shared start itself, others end or differ within, at or past
// sixteen bytes after it.
TEST(KeySortTest, TextsSharingTheirStartSortAsTheWholeTextsDo) {
    const std::string folder = "c:\\music\\a long folder name\\";
    const std::string p = "abcdefghijklmnop";  // sixteen bytes
    const std::vector<Row> rows = {
        {1, folder + p + "b"},
        {1, folder + "b.mp3"},
        {0, "Sub"},
        {1, folder + p},
        {1, folder},
        {0, "Subs"},
        {1, folder + p + "a"},
        {1, folder + "a.mp3"},
        {1, folder + p},
        {1, folder + "\x80"},
        {1, folder + p + "\xFF"},
        {0, "Sub"},
    };
    ExpectSameOrderBothWays(rows);
}

// Group 1's texts alone, then all after one folder's path; enough rows that
// the sort works in parts, one of them left over at a merge.
TEST(KeySortTest, ManyTextsOverAFewBytesSortAsTheWholeTextsDo) {
    const char alphabet[] = {'a', 'A', '\x80', '\xFF'};
    for (const std::string folder : {"", "c:\\folder\\"}) {
        SCOPED_TRACE(folder);
        std::mt19937 random(3);
        std::vector<Row> rows;
        for (int i = 0; i < 3500; ++i) {
            std::string text(random() % 21, 'a');
            for (char& c : text) c = alphabet[random() % sizeof alphabet];
            const unsigned group = random() % 8 == 0 ? 0u : 1u;
            rows.push_back({group, group == 1 ? folder + text : text});
        }
        ExpectSameOrderBothWays(rows);
    }
}

}  // namespace
