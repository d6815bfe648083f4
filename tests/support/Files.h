#pragma once

#include <sys/types.h>

#include <string>

// Files as bytes, for building fixtures and checking them after the code under
// test has closed them. Failures fail the running test.
namespace test_support {

void WriteBytes(const std::string& path, const std::string& bytes);
std::string ReadBytes(const std::string& path);
void MakeFolder(const std::string& path);
void SetMode(const std::string& path, mode_t mode);
bool Exists(const std::string& path);
// Removes a folder and everything below it, read-only folders included.
void RemoveTree(const std::string& path);

// Where fixtures are made: $TMPDIR, or /tmp.
std::string TempBase();

// A fresh folder under base, removed with all it holds on destruction.
class TempFolder {
  public:
    explicit TempFolder(const std::string& base = TempBase());
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return m_path; }
    // relative uses '/' between names.
    std::string PathOf(const std::string& relative) const { return m_path + "/" + relative; }

  private:
    std::string m_path;
};

// A death test's child runs the whole test again in a process of its own and
// dies without removing the fixtures it made. While this lives, children make
// them inside a folder of this process, which removes them with it.
class ChildFixturesInside {
  public:
    ChildFixturesInside();
    ~ChildFixturesInside();
    ChildFixturesInside(const ChildFixturesInside&) = delete;
    ChildFixturesInside& operator=(const ChildFixturesInside&) = delete;

  private:
    TempFolder m_folder;
    std::string m_oldBase;
    bool m_hadBase;
};

}  // namespace test_support
