#pragma once

#include <cstdio>
#include <string>

#include "platform/ResourceString.h"

// A string of the table that holds printf formats ("%d", "%s"), filled in; cut
// to 255 bytes, more than any of them needs.
template <class... Values>
std::string FormattedString(int id, Values... values) {
    char text[256];
    std::snprintf(text, sizeof text, LoadString(id).c_str(), values...);
    return text;
}
