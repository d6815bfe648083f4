#pragma once

#include <string>

// What every fuzz target shares: a fresh folder mapped as drive c: for the whole
// run, files as bytes, message boxes answered silently, and a check that turns a
// broken promise into a finding.
namespace fuzz {

// The real root folder of drive c:, made on first use in $TMPDIR (else /tmp)
// and removed at exit.
const std::string& DriveRoot();
// relative uses '/' between UTF-8 names.
std::string RealPath(const std::string& relative);

void WriteFile(const std::string& realPath, const std::string& bytes);
std::string ReadFile(const std::string& realPath);

// The message boxes shown since the last call.
int TakeMessageCount();

// Reports the broken promise and aborts, which libFuzzer records as a crash.
[[noreturn]] void Fail(const char* what, const char* file, int line);

}  // namespace fuzz

#define FUZZ_CHECK(condition) \
    ((condition) ? static_cast<void>(0) : ::fuzz::Fail(#condition, __FILE__, __LINE__))
