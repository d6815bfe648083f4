/*
 * Builds a file system image, mounts it through outside tools and maps the mount point as a
 * removable drive. Mount checks for root, /dev/fuse and both tools before it makes the image, then
 * formats and mounts it; the first step that fails gives the reason kept in m_whyNot. The
 * destructor unmaps and unmounts, and does neither when nothing was mounted.
 */
#include "tests/support/MountedStick.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/fs/Drives.h"

namespace test_support {

namespace {

const char* const kToolFolders[] = {"/usr/sbin", "/sbin", "/usr/bin", "/bin"};

std::string FindTool(const std::string& name) {
    for (const char* folder : kToolFolders) {
        const std::string path = std::string(folder) + "/" + name;
        if (access(path.c_str(), X_OK) == 0) return path;
    }
    return "";
}

std::vector<std::string> Filled(std::vector<std::string> command, const std::string& image,
                                const std::string& folder) {
    for (std::string& word : command) {
        // A word is replaced when it is wholly IMAGE or FOLDER, not when it merely contains one.
        if (word == "IMAGE") word = image;
        if (word == "FOLDER") word = folder;
    }
    return command;
}

// Runs a tool quietly and waits for it; true when it exited with 0.
bool Run(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        const int quiet = open("/dev/null", O_RDWR);
        dup2(quiet, 0);
        dup2(quiet, 1);
        dup2(quiet, 2);
        execv(argv[0], argv.data());
        // Reached when execv fails; _exit keeps the child from running the test program's exit
        // handlers.
        _exit(127);
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool MakeImage(const std::string& path, unsigned long long bytes) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // ftruncate sets the length without writing data, so the image starts as one hole that reads
    // as zeros.
    const bool made = fd >= 0 && ftruncate(fd, static_cast<off_t>(bytes)) == 0;
    if (fd >= 0) close(fd);
    return made;
}

}  // namespace

// m_whyNot is declared after both folders, so they exist when Mount runs in its initializer.
MountedStick::MountedStick(const StickKind& kind, char letter)
    : m_letter(letter), m_whyNot(Mount(kind)) {
    if (Mounted()) platform::MapDrive(m_letter, m_mountPoint.Path(), DRIVE_REMOVABLE);
}

std::string MountedStick::Mount(const StickKind& kind) const {
    if (geteuid() != 0) return "mounting needs root";
    const int fuse = open("/dev/fuse", O_RDWR | O_CLOEXEC);
    if (fuse < 0) return "/dev/fuse cannot be opened";
    close(fuse);
    std::vector<std::string> format = kind.format;
    std::vector<std::string> mount = kind.mount;
    // Both commands need the tool's name as first word; it becomes a full path because execv does
    // not search PATH.
    for (std::string* tool : {&format[0], &mount[0]}) {
        const std::string path = FindTool(*tool);
        if (path.empty()) return *tool + " is not installed";
        *tool = path;
    }
    const std::string image = m_imageFolder.PathOf("stick.img");
    if (!MakeImage(image, kind.imageBytes)) return "no room for the image";
    if (!Run(Filled(format, image, m_mountPoint.Path()))) return format[0] + " failed";
    if (!Run(Filled(mount, image, m_mountPoint.Path())))
        return mount[0] + " failed (no loop device, or no right to mount)";
    return "";
}

// The driver lets go of the image once the folder is unmounted; a mount still
// busy is detached, so that no test leaves one behind.
MountedStick::~MountedStick() {
    if (!Mounted()) return;
    platform::UnmapDrive(m_letter);
    // This must come before m_mountPoint is destroyed, which removes everything below its path,
    // the mounted files included.
    if (umount2(m_mountPoint.Path().c_str(), 0) != 0)
        umount2(m_mountPoint.Path().c_str(), MNT_DETACH);
}

}  // namespace test_support
