#include "bench/LaunchedProgram.h"

#include <dirent.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace bench {

namespace {

constexpr auto kIdleSpan = std::chrono::milliseconds(100);
constexpr std::int64_t kMostCpuWhenIdle = 1000000;  // 1 ms of the span
constexpr auto kLongestStart = std::chrono::seconds(120);

// What a login gives a desktop program. No session bus, as in a session
// without one; the program refuses to launch one itself, the hello-world is
// told not to try either.
std::vector<std::string> EnvironmentOf(const std::string& home, const Session& session) {
    return {"HOME=" + home,
            "DISPLAY=" + session.display,
            "XDG_RUNTIME_DIR=" + session.runtimeFolder,
            "PATH=/usr/local/bin:/usr/bin:/bin",
            "LANG=C.UTF-8",
            "QT_QPA_PLATFORM=xcb",
            "DBUS_SESSION_BUS_ADDRESS=disabled:"};
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// The first number of a /proc file, such as the nanoseconds on a processor in
// a thread's schedstat.
std::int64_t FirstNumber(const std::string& path) {
    std::ifstream file(path);
    std::int64_t number = 0;
    file >> number;
    return number;
}

}  // namespace

LaunchedProgram::LaunchedProgram(const std::string& path, const std::string& home,
                                 const Session& session) {
    std::vector<std::string> environment = EnvironmentOf(home, session);
    std::vector<std::string> arguments = {path};
    m_started = std::chrono::steady_clock::now();
    // posix_spawn does not copy the benchmark's large memory, as fork would.
    if (posix_spawn(&m_pid, path.c_str(), nullptr, nullptr, Pointers(arguments).data(),
                    Pointers(environment).data()) != 0)
        throw std::runtime_error("cannot start " + path);
}

LaunchedProgram::~LaunchedProgram() {
    End();
}

void LaunchedProgram::End() {
    if (m_pid < 0) return;
    kill(m_pid, SIGTERM);
    while (waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
}

std::int64_t LaunchedProgram::ResidentBytes() const {
    std::ifstream status("/proc/" + std::to_string(m_pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stoll(line.substr(6)) * 1024;
    }
    return 0;
}

std::int64_t LaunchedProgram::CpuNanoseconds() const {
    const std::string tasks = "/proc/" + std::to_string(m_pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (dir == nullptr) return 0;
    std::int64_t total = 0;
    while (const dirent* task = readdir(dir)) {
        if (task->d_name[0] != '.') total += FirstNumber(tasks + "/" + task->d_name + "/schedstat");
    }
    closedir(dir);
    return total;
}

void LaunchedProgram::WaitUntilIdle() const {
    const auto deadline = std::chrono::steady_clock::now() + kLongestStart;
    std::int64_t before = CpuNanoseconds();
    while (std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(kIdleSpan);
        const std::int64_t now = CpuNanoseconds();
        if (now - before < kMostCpuWhenIdle) return;
        before = now;
    }
    throw std::runtime_error("the program did not come to rest");
}

}  // namespace bench
