#pragma once

#include <vector>

#include "platform/ui/qt/RowStore.h"

// What MadeRows holds: the rows, and their slots in the order they were made.
struct MadeRowsData {
    RowStore store;
    std::vector<RowSlot> rowSlots;
};
