#include "tests/support/WithoutPermissionOverride.h"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace test_support {

namespace {

constexpr int kOverrides[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER};
constexpr std::uint32_t kOverrideBits =
    (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
// The child's exit codes when it could not give the override up, or not start.
constexpr int kOverrideKept = 125;
constexpr int kNotStarted = 126;

// The capabilities that the thread whose status this is may hold; none once it
// has ended.
std::uint64_t PermittedOf(const std::filesystem::path& status) {
    std::ifstream file(status);
    if (!file) return 0;
    constexpr std::string_view kPermitted = "CapPrm:";
    for (std::string line; std::getline(file, line);) {
        if (line.starts_with(kPermitted))
            return std::stoull(line.substr(kPermitted.size()), nullptr, 16);
    }
    return ~std::uint64_t{0};  // unknown: assume the worst
}

// Between fork and exec the child makes system calls only: a child of a process
// with threads may take no lock. Without the override in its bounding set, not
// even the program that it starts as root gets it back.
[[noreturn]] void StartWithoutOverride(char* const argv[], char* const envp[]) {
    for (const int capability : kOverrides) {
        if (prctl(PR_CAPBSET_DROP, capability, 0, 0, 0) != 0) _exit(kOverrideKept);
    }
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct sets[2]{};
    if (syscall(SYS_capget, &header, sets) != 0) _exit(kOverrideKept);
    sets[0].effective &= ~kOverrideBits;
    sets[0].permitted &= ~kOverrideBits;
    sets[0].inheritable &= ~kOverrideBits;
    if (syscall(SYS_capset, &header, sets) != 0) _exit(kOverrideKept);
    execve(argv[0], argv, envp);
    _exit(kNotStarted);
}

// This process's environment without GoogleTest's settings: the child runs one
// test, writes no report over this one's and is never sharded away.
std::vector<char*> ChildEnvironment() {
    std::vector<char*> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        if (!std::string_view(*variable).starts_with("GTEST_")) variables.push_back(*variable);
    }
    variables.push_back(nullptr);
    return variables;
}

// The child's exit code, or -1 when it did not exit.
int RunTestInChild(const testing::TestInfo& test) {
    std::string program = std::filesystem::read_symlink("/proc/self/exe");
    std::string filter =
        std::string("--gtest_filter=") + test.test_suite_name() + "." + test.name();
    std::string brief = "--gtest_brief=1";
    const std::vector<char*> argv{program.data(), filter.data(), brief.data(), nullptr};
    const std::vector<char*> envp = ChildEnvironment();
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) StartWithoutOverride(argv.data(), envp.data());
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace

bool ModeBitsBindEveryThread() {
    for (const auto& thread : std::filesystem::directory_iterator("/proc/self/task")) {
        if ((PermittedOf(thread.path() / "status") & kOverrideBits) != 0) return false;
    }
    return true;
}

bool RanInChildWithoutPermissionOverride() {
    if (ModeBitsBindEveryThread()) return false;
    const int result = RunTestInChild(*testing::UnitTest::GetInstance()->current_test_info());
    if (result == kOverrideKept) {
        [] { GTEST_SKIP() << "root here cannot give up its permission override"; }();
    } else if (result != 0) {
        ADD_FAILURE() << "the test failed in a child without root's permission override "
                         "(its output is above)";
    }
    return true;
}

}  // namespace test_support
