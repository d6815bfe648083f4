#pragma once

#include <string>

namespace test_support {

// Makes and removes a file in folder until more changes are queued for a watch
// of it than the system's queue holds, so that the system drops the rest; false,
// with nothing done, when the queue is too large to fill quickly.
bool OverflowWatchQueue(const std::string& folder);

}  // namespace test_support
