#pragma once

#include <functional>
#include <string>
#include <vector>

namespace test_support {

// Runs body in a forked child and returns its result (the child's exit code),
// or -1 when the child could not run or did not exit normally. For what must
// not touch the test process: another process holding a file, resource limits.
int RunInChild(const std::function<int()>& body);

struct ProgramRun {
    int exitCode;  // -1 when it could not run or did not exit normally
    std::string out;
    std::string err;
};

// Runs the program with these arguments and exactly this environment ("NAME=value"
// each), its standard input empty, and returns what it wrote and how it ended.
ProgramRun RunProgram(const std::string& path, const std::vector<std::string>& args,
                      const std::vector<std::string>& environment);

}  // namespace test_support
