#pragma once

#include "platform/test/Driver.h"

namespace bench {

// Lists a new folder of files songs once, on one thread, for a count of the
// instructions of the listing (bench/count-instructions.sh runs it under callgrind).
void ListForCounting(uitest::Driver& driver, int files);

}  // namespace bench
