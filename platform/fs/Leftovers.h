#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

struct FindEntry;

namespace platform {

// What settling a folder's leftovers did.
struct SettledLeftovers {
    bool changed = false;                     // entries went or were renamed
    std::vector<std::string> namesGivenBack;  // in the code page, as the songs have them now
};

// Settles what killed runs left in a folder whose entries were just read (a
// program folder path ending in a backslash): a song under a hidden rename name
// gets its name back, or the nearest free one (a number before its extension);
// a hidden copy that no running program holds locked goes, and so does an empty
// rename name, which only reserved the name. A folder with none costs a look at
// the first byte of each name.
SettledLeftovers SettleLeftovers(std::string_view programFolder,
                                 std::span<const FindEntry> entries);

}  // namespace platform
