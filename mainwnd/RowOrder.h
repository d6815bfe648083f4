#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

// The places of texts in the order a sorted list shows them, equal texts in
// their given order. The texts come lower-cased (LowerAscii), so that their
// byte order is that order (platform/ui/SortOrder.h) and their words need no
// lowering of their own. A long list is sorted on the work pool, while the
// calling thread calls whileWaiting now and then.
std::vector<std::uint32_t> RowOrder(std::span<const std::string_view> texts,
                                    const std::function<void()>& whileWaiting = {});
