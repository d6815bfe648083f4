#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/AsciiCase.h"
#include "platform/ui/SortOrder.h"

namespace {

int Sign(int order) {
    return (order > 0) - (order < 0);
}

// Texts that differ in case only, around the bytes between 'Z' and 'a', above
// 0x7F, at and past the end of a word, by zero bytes at the end, or not at all.
const std::vector<std::string> kTexts = {"",
                                         "a",
                                         "A",
                                         "b",
                                         "Z",
                                         "[",
                                         "_",
                                         "`",
                                         "{",
                                         "\xC9",
                                         "\xE9",
                                         "abcdefgh",
                                         "ABCDEFGH",
                                         "abcdefgha",
                                         "abcdefghB",
                                         "abcdefgh_",
                                         "abcdefgh\x80",
                                         "abcdefg",
                                         std::string("ab\0", 3),
                                         std::string("ab\0c", 4),
                                         "ab",
                                         "Song 01.mp3",
                                         "song 01.mp3",
                                         "song 02.MP3",
                                         "SONG 1.mp3"};

// The order of sorted controls is the byte order of the lower-cased texts.
TEST(SortOrderTest, LoweredOrderIsTheByteOrderOfTheLowerCasedTexts) {
    for (const std::string& a : kTexts) {
        for (const std::string& b : kTexts) {
            SCOPED_TRACE(testing::Message() << '"' << a << "\" and \"" << b << '"');
            const int expected = Sign(platform::LowerAscii(a).compare(platform::LowerAscii(b)));
            EXPECT_EQ(platform::ui::CompareLowered(a, b), expected);
            EXPECT_EQ(platform::ui::LessLowered(a, b), expected < 0);
        }
    }
}

// Words that differ order their texts as the texts' bytes do, from the same place
// on, in both orders.
TEST(SortOrderTest, WordsThatDifferOrderTheTextsAsTheirBytesDo) {
    for (const std::string& a : kTexts) {
        for (const std::string& b : kTexts) {
            SCOPED_TRACE(testing::Message() << '"' << a << "\" and \"" << b << '"');
            const std::uint64_t x = platform::ui::OrderWord(a, 0);
            const std::uint64_t y = platform::ui::OrderWord(b, 0);
            if (x != y) {
                EXPECT_EQ(x < y, a.compare(b) < 0);
            }
            const std::uint64_t lowerX = platform::ui::LoweredWord(a, 0);
            const std::uint64_t lowerY = platform::ui::LoweredWord(b, 0);
            if (lowerX != lowerY) {
                EXPECT_EQ(lowerX < lowerY, platform::ui::LessLowered(a, b));
            }
        }
    }
}

}  // namespace
