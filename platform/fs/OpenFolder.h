#pragma once

#include <memory>
#include <string>

#include "platform/fs/FolderStamp.h"

namespace platform {

// A folder held open, so that its entries are opened by name within it: a
// folder on the way renamed or replaced meanwhile does not lead an open to
// another file. It closes when the last handle lets it go.
class OpenFolder {
  public:
    // realFolder opened when it is still the folder that was indexed (the same
    // device and inode); nullptr otherwise.
    static std::shared_ptr<const OpenFolder> Open(const std::string& realFolder,
                                                  const FolderStamp& indexed);
    ~OpenFolder();
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    int Fd() const { return m_fd; }

  private:
    explicit OpenFolder(int fd) : m_fd(fd) {}

    int m_fd;
};

}  // namespace platform
