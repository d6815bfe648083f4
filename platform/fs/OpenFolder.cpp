/*
 * Opens a folder and compares the stamp of the open descriptor, not of the path, with the indexed
 * one, so a folder swapped in meanwhile is refused.
 */
#include "platform/fs/OpenFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

std::shared_ptr<const OpenFolder> OpenFolder::Open(const std::string& realFolder,
                                                   const FolderStamp& indexed) {
    const int fd = open(realFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !StampOf(info).SameFolder(indexed)) {
        close(fd);
        return nullptr;
    }
    // The constructor is private, which rules out make_shared.
    return std::shared_ptr<const OpenFolder>(new OpenFolder(fd));
}

OpenFolder::~OpenFolder() {
    close(m_fd);
}

}  // namespace platform
