#pragma once

#include <string>

#include "platform/fs/Drives.h"
#include "tests/support/Files.h"

namespace test_support {

// A fresh temp folder mapped as a drive for the life of the object; the letter
// is unmapped and the folder removed with all it holds on destruction.
class TempDrive {
  public:
    explicit TempDrive(char letter = 'c', const std::string& base = TempBase(),
                       unsigned type = DRIVE_FIXED);
    ~TempDrive();
    TempDrive(const TempDrive&) = delete;
    TempDrive& operator=(const TempDrive&) = delete;

    const std::string& Root() const { return m_folder.Path(); }
    // The real path of relative, which uses '/' between UTF-8 names.
    std::string Real(const std::string& relative) const { return m_folder.PathOf(relative); }
    // The program path of relative, which uses '\\' between names in the code
    // page: Program("music\\song.mp3") is "c:\\music\\song.mp3".
    std::string Program(const std::string& relative = "") const;

    void Write(const std::string& relative, const std::string& bytes) const;
    std::string Read(const std::string& relative) const;
    void MakeFolder(const std::string& relative) const;

  private:
    char m_letter;
    TempFolder m_folder;
};

}  // namespace test_support
