#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string_view>

namespace test_support {

// Puts a text into a record's fixed field with its terminator; a text that does
// not fit fails the test instead of writing past the field.
template <std::size_t N>
void SetField(char (&field)[N], std::string_view text) {
    ASSERT_LT(text.size(), N);
    std::memcpy(field, text.data(), text.size());
    field[text.size()] = '\0';
}

}  // namespace test_support
