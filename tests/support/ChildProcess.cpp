/*
 * Runs a function or a program in a child process and reports its exit code, for a program also
 * its output and error text. RunProgram forks, lets the child execute the file and reads both
 * pipes to their ends before it waits for the child. An exit code of -1 means that the child could
 * not be started or did not exit normally.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>

namespace test_support {
namespace {

// Ends the list with the null pointer that execve needs. The pointers borrow from texts, which
// must outlive them unchanged.
std::vector<char*> Pointers(const std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (const std::string& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

[[noreturn]] void ExecInChild(const std::vector<char*>& argv, const std::vector<char*>& envp,
                              int out, int err) {
    const int nothing = open("/dev/null", O_RDONLY);
    // The copies that dup2 makes on 1 and 2 lack the pipes' close-on-exec flag, so they survive
    // execve.
    if (nothing < 0 || dup2(nothing, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(127);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
}

// Reads both pipes to their ends, whichever the program fills first.
void ReadBoth(int outFd, int errFd, ProgramRun& run) {
    std::array<pollfd, 2> fds{pollfd{outFd, POLLIN, 0}, pollfd{errFd, POLLIN, 0}};
    std::array<std::string*, 2> into{&run.out, &run.err};
    int open = 2;
    while (open > 0 && poll(fds.data(), fds.size(), -1) > 0) {
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                into[i]->append(buffer, static_cast<std::size_t>(got));
                continue;
            }
            // poll ignores a negative fd, so a finished pipe is no longer waited for.
            fds[i].fd = -1;
            --open;
        }
    }
}

}  // namespace

int RunInChild(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child < 0) return -1;
    // _exit skips exit handlers and does not flush stdio buffers copied from the parent. Only the
    // low 8 bits reach the parent: 256 arrives as 0.
    if (child == 0) _exit(body());
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

ProgramRun RunProgram(const std::string& path, const std::vector<std::string>& args,
                      const std::vector<std::string>& environment) {
    std::vector<std::string> argvTexts{path};
    argvTexts.insert(argvTexts.end(), args.begin(), args.end());
    const std::vector<char*> argv = Pointers(argvTexts);
    const std::vector<char*> envp = Pointers(environment);
    ProgramRun run{-1, {}, {}};
    int out[2], err[2];
    if (pipe2(out, O_CLOEXEC) != 0) return run;
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        return run;
    }
    const pid_t child = fork();
    if (child == 0) ExecInChild(argv, envp, out[1], err[1]);
    // While the parent holds a write end, the pipe never reports its end and ReadBoth would wait
    // for ever.
    close(out[1]);
    close(err[1]);
    if (child > 0) ReadBoth(out[0], err[0], run);
    close(out[0]);
    close(err[0]);
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    return run;
}

}  // namespace test_support
