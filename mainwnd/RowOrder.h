#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The places of texts in the order a sorted list shows them: bytes compared as
// unsigned values, a shorter text first, equal texts in their given order.
std::vector<std::uint32_t> RowOrder(std::span<const std::string> texts);
