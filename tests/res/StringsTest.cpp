#include <gtest/gtest.h>

#include <cstring>

#include "res/ResourceIds.h"
#include "res/Resources.h"

namespace {

// A string is loaded into 256 bytes, so no string of the table may hold more than 255.
TEST(StringTableTest, EveryStringFitsTheBufferThatLoadsIt) {
    int strings = 0;
    for (int id = 0; id <= 0xFFFF; ++id) {
        const char* text = res::FindString(id);
        if (text == nullptr) continue;
        ++strings;
        EXPECT_LE(std::strlen(text), 255u) << "string " << id;
    }
    EXPECT_GE(strings, IDS_GENRE_COUNT);
}

// The help window reads the strings from the first to the last; a gap would cut it.
TEST(StringTableTest, TheHelpTextHasNoGap) {
    for (int id = IDS_HELP_FIRST; id <= IDS_HELP_LAST; ++id) {
        SCOPED_TRACE(id);
        ASSERT_NE(res::FindString(id), nullptr);
        EXPECT_GT(std::strlen(res::FindString(id)), 0u);
    }
}

}  // namespace
