/*
 * Starts Xvfb as a child process and waits until it reports its display number through a pipe, so
 * a constructed object has a display that takes connections. The destructor ends the child and
 * waits for it.
 */
#include "bench/XServer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

extern char** environ;

namespace bench {

namespace {

// Xvfb writes the display's number into this descriptor once it takes connections.
std::string ReadDisplayNumber(int fd) {
    std::string number;
    char c = 0;
    while (read(fd, &c, 1) == 1 && c != '\n') number += c;
    return number;
}

}  // namespace

XServer::XServer() {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe for Xvfb");
    // Only the writing end reaches Xvfb, under a number of its own.
    constexpr int kDisplayFd = 3;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The pipe's own descriptors close at exec, but the copy that dup2 makes stays open for Xvfb
    // to write to.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], kDisplayFd);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string fd = std::to_string(kDisplayFd);
    const char* argv[] = {"Xvfb",   "-displayfd", fd.c_str(),    "-nolisten", "tcp",
                          "-screen", "0",          "1280x1024x24", nullptr};
    const int spawned = posix_spawnp(&m_pid, "Xvfb", &actions, nullptr,
                                     const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Must come before the read: while this process holds a writing end, the pipe never ends, and
    // an Xvfb that dies early would leave the read waiting forever.
    close(pipeFds[1]);
    const std::string number = spawned == 0 ? ReadDisplayNumber(pipeFds[0]) : "";
    close(pipeFds[0]);
    if (spawned != 0) throw std::runtime_error("cannot start Xvfb (make bench installs it)");
    if (number.empty()) {
        // A constructor that throws gets no destructor call, so the ended child is collected here.
        waitpid(m_pid, nullptr, 0);
        throw std::runtime_error("Xvfb did not start");
    }
    m_display = ":" + number;
}

XServer::~XServer() {
    kill(m_pid, SIGTERM);
    while (waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace bench
