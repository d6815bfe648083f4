/*
 * Runs the built program as a child process and checks what a console user gets: exit status,
 * standard output and standard error. Two parameterized suites each feed a table of rows to one
 * test body, the first varying the arguments and the second the environment, and a plain test
 * covers the help text. The shared environment names no display, so an answer that needed a window
 * would fail here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace {

using test_support::ProgramRun;
using test_support::RunProgram;

// Without DISPLAY or WAYLAND_DISPLAY: what a console or an ssh session without X has.
const std::vector<std::string> kNoDisplay{"PATH=/usr/bin:/bin", "HOME=/nonexistent",
                                          "QT_QPA_PLATFORM=xcb"};

// One table row. `out` has to match in full, but `errBegins` is only a prefix, so an empty one
// accepts whatever standard error holds.
struct Arguments {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    std::string out;        // all of standard output
    const char* errBegins;  // standard error's start
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the row type's
// namespace; failures then print the row's name.
void PrintTo(const Arguments& row, std::ostream* out) {
    *out << row.name;
}

class CommandLineTest : public testing::TestWithParam<Arguments> {};

// The options answer without a window, so also where no display is; anything else is
// refused with the usage, and no window opens for a folder it cannot take.
TEST_P(CommandLineTest, AnswersWithoutAWindow) {
    const Arguments& row = GetParam();
    const ProgramRun run = RunProgram(SONVELLA_PROGRAM, row.args, kNoDisplay);
    EXPECT_EQ(run.exitCode, row.exitCode);
    EXPECT_EQ(run.out, row.out);
    EXPECT_TRUE(run.err.starts_with(row.errBegins)) << run.err;
}

const std::string kUsageStart = "Usage: sonvella [--help | --version]\n";

// The version macro must expand to a string literal, since it is joined to its neighbours at
// compile time. A refused argument gives status 2 and an empty standard output, even after a valid
// option.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    testing::Values(Arguments{"Version", {"--version"}, 0, "sonvella " SONVELLA_VERSION "\n", ""},
                    Arguments{
                        "AFolder", {"/tmp"}, 2, "", "sonvella: unexpected argument '/tmp'\nUsage:"},
                    Arguments{"AQtOption",
                              {"-platform", "offscreen"},
                              2,
                              "",
                              "sonvella: unexpected argument '-platform'\nUsage:"},
                    Arguments{"MoreAfterAnOption",
                              {"--version", "c:\\"},
                              2,
                              "",
                              "sonvella: unexpected argument 'c:\\'\nUsage:"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLineHelpTest, PrintsTheUsageAndTheOptions) {
    const ProgramRun run = RunProgram(SONVELLA_PROGRAM, {"--help"}, kNoDisplay);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.starts_with(kUsageStart)) << run.out;
    EXPECT_NE(run.out.find("  --version"), std::string::npos);
    EXPECT_EQ(run.err, "");
}

struct NoWindow {
    const char* name;
    std::vector<std::string> environment;
    const char* cause;
};

void PrintTo(const NoWindow& row, std::ostream* out) {
    *out << row.name;
}

class NoWindowTest : public testing::TestWithParam<NoWindow> {};

// Where no window can be opened, one line says why, and the status is 1 (not Qt's abort).
TEST_P(NoWindowTest, SaysWhyInOneLineAndEndsWithOne) {
    // With no arguments the program goes on to open its window, which the row's environment makes
    // impossible.
    const ProgramRun run = RunProgram(SONVELLA_PROGRAM, {}, GetParam().environment);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("sonvella: cannot open a window: ")) << run.err;
    EXPECT_NE(run.err.find(GetParam().cause), std::string::npos) << run.err;
    // One newline in all, and the next check puts it at the end: together they allow exactly one
    // complete line.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_TRUE(run.err.ends_with("\n"));
}

// Takes the environment by value, so kNoDisplay itself stays unchanged for the other rows.
std::vector<std::string> With(std::vector<std::string> environment, const std::string& more) {
    environment.push_back(more);
    return environment;
}

INSTANTIATE_TEST_SUITE_P(
    Places, NoWindowTest,
    testing::Values(NoWindow{"NoDisplay", kNoDisplay, "display"},
                    NoWindow{"ADisplayThatIsNotThere", With(kNoDisplay, "DISPLAY=/nonexistent/x:0"),
                             "/nonexistent/x:0"},
                    NoWindow{"NoSuchPlatform",
                             {"PATH=/usr/bin:/bin", "HOME=/nonexistent", "QT_QPA_PLATFORM=nowhere"},
                             "\"nowhere\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
