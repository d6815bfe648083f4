#include "platform/ui/qt/BlockList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

using Elements = BlockList<std::unique_ptr<int>>;

// Numbers 0..size-1, each owned by its element, inserted at the front and in
// the middle so that the blocks are split and not all full.
Elements NumbersInBlocks(int size) {
    Elements list;
    for (int number = size - 1; number >= 0; --number)
        list.Insert(number % 3 == 0 ? list.Size() / 2 : 0, std::make_unique<int>(number));
    return list;
}

std::vector<int> NumbersOf(Elements& list) {
    std::vector<int> numbers;
    list.ForEach([&numbers](const std::unique_ptr<int>& element) {
        numbers.push_back(element ? *element : -1);
    });
    return numbers;
}

struct Reordering {
    const char* name;
    std::vector<int> (*sources)(int size);  // sources[i]: the place whose element goes to i
};

const Reordering kReorderings[] = {
    {"NoneMoves", [](int size) {
         std::vector<int> sources(static_cast<std::size_t>(size));
         std::iota(sources.begin(), sources.end(), 0);
         return sources;
     }},
    {"Reversed", [](int size) {
         std::vector<int> sources(static_cast<std::size_t>(size));
         std::iota(sources.rbegin(), sources.rend(), 0);
         return sources;
     }},
    {"OneLongCycle", [](int size) {
         std::vector<int> sources(static_cast<std::size_t>(size));
         for (int i = 0; i < size; ++i) sources[static_cast<std::size_t>(i)] = (i + 1) % size;
         return sources;
     }},
    {"Shuffled", [](int size) {
         std::vector<int> sources(static_cast<std::size_t>(size));
         std::iota(sources.begin(), sources.end(), 0);
         std::shuffle(sources.begin(), sources.end(), std::mt19937(7));
         return sources;
     }},
};

class BlockListPermuteTest : public testing::TestWithParam<Reordering> {};

// The window paints from within a long reordering: whenever it may, every
// element is whole and each number is there once.
TEST_P(BlockListPermuteTest, EveryElementReachesItsPlaceAndStaysWholeMeanwhile) {
    constexpr int kSize = 300;
    Elements list = NumbersInBlocks(kSize);
    const std::vector<int> before = NumbersOf(list);
    const std::vector<int> sources = GetParam().sources(kSize);
    int looks = 0;
    list.Permute([&sources](int place) { return sources[static_cast<std::size_t>(place)]; },
                 [&] {
                     std::vector<int> numbers = NumbersOf(list);
                     std::sort(numbers.begin(), numbers.end());
                     std::vector<int> all(kSize);
                     std::iota(all.begin(), all.end(), 0);
                     ASSERT_EQ(numbers, all) << "after " << looks << " swaps";
                     ++looks;
                 });
    const std::vector<int> after = NumbersOf(list);
    for (int i = 0; i < kSize; ++i)
        ASSERT_EQ(after[static_cast<std::size_t>(i)],
                  before[static_cast<std::size_t>(sources[static_cast<std::size_t>(i)])])
            << "place " << i;
}

INSTANTIATE_TEST_SUITE_P(Reorderings, BlockListPermuteTest, testing::ValuesIn(kReorderings),
                         [](const testing::TestParamInfo<Reordering>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
