#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/AsciiCase.h"
#include "platform/TextWords.h"

namespace {

// The eight bytes from at, zeros past the end, one by one: first byte highest.
std::uint64_t BigEndianReference(const std::string& text, std::size_t at) {
    std::uint64_t word = 0;
    for (std::size_t i = at; i < at + platform::kWordBytes; ++i)
        word = (word << 8) | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
    return word;
}

// Texts of every length up to three words, of bytes below and above 0x80.
std::string TextOfLength(std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += static_cast<char>(0x41 + 37 * i % 190);
    return text;
}

// Words loaded at, inside and past the end of texts shorter and longer than a
// word, both byte orders.
TEST(TextWordsTest, WordsHoldTheBytesFromTheirPlaceAndZerosPastTheEnd) {
    for (std::size_t length = 0; length <= 3 * platform::kWordBytes; ++length) {
        const std::string text = TextOfLength(length);
        for (std::size_t at = 0; at <= length + platform::kWordBytes; ++at) {
            SCOPED_TRACE(testing::Message() << "length " << length << ", at " << at);
            const std::uint64_t expected = BigEndianReference(text, at);
            EXPECT_EQ(platform::BigEndianWord(text, at), expected);
            const std::uint64_t native = platform::NativeEndianWord(text, at);
            EXPECT_EQ(
                std::endian::native == std::endian::little ? __builtin_bswap64(native) : native,
                expected);
        }
    }
}

// Every byte value in every place of a word lowers as LowerAscii lowers it alone,
// and the bytes around it stay as they are.
TEST(TextWordsTest, LoweringAWordLowersEachByteAsLowerAsciiDoes) {
    for (int byte = 0; byte < 256; ++byte) {
        for (std::size_t place = 0; place < platform::kWordBytes; ++place) {
            SCOPED_TRACE(testing::Message() << "byte " << byte << ", place " << place);
            std::string text = "Az@[`{\x80\xC1";
            text[place] = static_cast<char>(byte);
            EXPECT_EQ(platform::LowerAsciiWord(platform::NativeEndianWord(text, 0)),
                      platform::NativeEndianWord(platform::LowerAscii(text), 0));
        }
    }
}

TEST(TextWordsTest, LeadingAsciiBytesCountsUpToTheFirstOtherByte) {
    for (std::size_t first = 0; first <= platform::kWordBytes; ++first) {
        SCOPED_TRACE(first);
        std::string text(platform::kWordBytes, 'a');
        if (first < text.size()) text[first] = '\x80';
        if (first + 1 < text.size()) text[first + 1] = '\xFF';
        EXPECT_EQ(platform::LeadingAsciiBytes(platform::NativeEndianWord(text, 0)), first);
    }
}

}  // namespace
