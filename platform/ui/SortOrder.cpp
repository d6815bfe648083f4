#include "platform/ui/SortOrder.h"

#include <algorithm>

namespace platform::ui {

int CompareLowered(std::string_view a, std::string_view b) {
    const std::size_t longer = std::max(a.size(), b.size());
    for (std::size_t at = 0; at < longer; at += platform::kWordBytes) {
        const std::uint64_t x = LoweredWord(a, at);
        const std::uint64_t y = LoweredWord(b, at);
        if (x != y) return x < y ? -1 : 1;
    }
    // The words load missing bytes as zeros: a text that only zero bytes make
    // longer still comes after.
    return (a.size() > b.size()) - (a.size() < b.size());
}

}  // namespace platform::ui
