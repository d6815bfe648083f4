#pragma once

#include <string>
#include <vector>

#include "tests/support/Files.h"

namespace test_support {

// How one kind of stick is made and mounted: the tools, with IMAGE and FOLDER
// standing for the image file and the mount point.
struct StickKind {
    const char* name;
    unsigned long long imageBytes;
    std::vector<std::string> format;
    std::vector<std::string> mount;
};

// A stick image of its own, formatted and mounted through a FUSE driver on a
// fresh folder for the life of the object, and mapped as a drive. A machine
// that cannot (no /dev/fuse, no right to mount, a tool missing) leaves it
// unmounted and says why.
class MountedStick {
  public:
    MountedStick(const StickKind& kind, char letter);
    ~MountedStick();
    MountedStick(const MountedStick&) = delete;
    MountedStick& operator=(const MountedStick&) = delete;

    bool Mounted() const { return m_whyNot.empty(); }
    const std::string& WhyNot() const { return m_whyNot; }
    std::string Real(const std::string& relative) const { return m_mountPoint.PathOf(relative); }
    const std::string& Root() const { return m_mountPoint.Path(); }

  private:
    // Why the stick could not be mounted; empty when it was.
    std::string Mount(const StickKind& kind) const;

    TempFolder m_imageFolder;
    TempFolder m_mountPoint;
    char m_letter;
    std::string m_whyNot;
};

}  // namespace test_support
