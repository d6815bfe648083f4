#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/ui/qt/BlockList.h"

namespace {

// A list built by a sequence of appends and inserts, checked at every index
// against a vector built the same way: a block's start that is counted wrong
// shows as an element found at another index.
struct Build {
    const char* name;
    std::function<void(BlockList<int>&, std::vector<int>&)> steps;
};

void Append(BlockList<int>& list, std::vector<int>& expected, int from, int count) {
    for (int value = from; value < from + count; ++value) {
        EXPECT_EQ(list.Append(value), static_cast<int>(expected.size()));
        expected.push_back(value);
    }
}

void InsertAt(BlockList<int>& list, std::vector<int>& expected, int index, int value) {
    list.Insert(index, value);
    expected.insert(expected.begin() + index, value);
}

const Build kBuilds[] = {
    {"appends across many blocks",
     [](BlockList<int>& list, std::vector<int>& expected) { Append(list, expected, 0, 64 * 37 + 5); }},
    {"inserts into early blocks, then appends",
     [](BlockList<int>& list, std::vector<int>& expected) {
         Append(list, expected, 0, 64 * 5);
         for (int i = 0; i < 300; ++i) InsertAt(list, expected, (i * 7) % 200, -i);
         Append(list, expected, 1000, 64 * 40 + 3);
     }},
    {"appends and inserts taking turns",
     [](BlockList<int>& list, std::vector<int>& expected) {
         for (int round = 0; round < 50; ++round) {
             Append(list, expected, round * 100, 70);
             InsertAt(list, expected, static_cast<int>(expected.size()) / 3, -round);
             InsertAt(list, expected, 0, -round);
         }
     }},
};

TEST(BlockListTest, EveryIndexHoldsWhatAVectorBuiltTheSameWayHolds) {
    for (const Build& build : kBuilds) {
        SCOPED_TRACE(build.name);
        BlockList<int> list;
        std::vector<int> expected;
        build.steps(list, expected);
        ASSERT_EQ(list.Size(), static_cast<int>(expected.size()));
        for (int index = 0; index < list.Size(); ++index)
            ASSERT_EQ(list.At(index), expected[static_cast<std::size_t>(index)]) << index;
        // From the end backwards, so that no lookup starts in the block before.
        for (int index = list.Size() - 1; index >= 0; index -= 61)
            ASSERT_EQ(list.At(index), expected[static_cast<std::size_t>(index)]) << index;
    }
}

}  // namespace
