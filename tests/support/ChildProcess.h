#pragma once

#include <functional>

namespace test_support {

// Runs body in a forked child and returns its result (the child's exit code),
// or -1 when the child could not run or did not exit normally. For what must
// not touch the test process: another process holding a file, resource limits.
int RunInChild(const std::function<int()>& body);

}  // namespace test_support
