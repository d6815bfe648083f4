#pragma once

#include <cstdint>

#include "rename/FormatFileName.h"
#include "tag/TagRecord.h"

// One planned move or copy.
struct RenamePlanEntry {
    char oldPath[kTagPathSize];
    char newName[kNewNameSize];  // the final name once the plan is built
    std::int32_t dupNumber;      // 0: unique; else the entry's number among equal names
    FileIdentity identity;       // the file the listing read, which alone may move
};
