#pragma once

#include <functional>

// Runs work inside an application on Qt's offscreen platform, for programs that
// drive the dialogs without a test framework (benchmarks). Returns work's result.
namespace uitest {

int RunOffscreen(int argc, char** argv, const std::function<int()>& work);

}  // namespace uitest
