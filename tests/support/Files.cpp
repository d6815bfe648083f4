/*
 * Writes, reads and removes fixture files by real path, and reports failures to the running
 * GoogleTest test. TempFolder creates a folder in its constructor and hands it to RemoveTree in
 * its destructor. ChildFixturesInside redirects TMPDIR, which TempBase reads afresh on every call,
 * so folders made later with the default base land inside its own.
 */
#include "tests/support/Files.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace test_support {

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(file.good()) << "cannot write " << path;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file.good()) << "cannot read " << path;
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void MakeFolder(const std::string& path) {
    ASSERT_EQ(mkdir(path.c_str(), 0755), 0) << "cannot make " << path;
}

void SetMode(const std::string& path, mode_t mode) {
    ASSERT_EQ(chmod(path.c_str(), mode), 0) << "cannot change the mode of " << path;
}

bool Exists(const std::string& path) {
    struct stat info {};
    // lstat does not follow a link, so a dangling symlink counts as existing.
    return lstat(path.c_str(), &info) == 0;
}

void RemoveTree(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, error);
    for (auto it = fs::recursive_directory_iterator(path, error);
         it != fs::recursive_directory_iterator(); it.increment(error)) {
        // The iterator opens a folder when it moves on, so rights added here come in time for the
        // descent. Symlinks are skipped because fs::permissions would change their target.
        if (it->is_directory(error) && !it->is_symlink(error))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
    }
    fs::remove_all(path, error);
}

std::string TempBase() {
    const char* base = std::getenv("TMPDIR");
    return base != nullptr && base[0] != '\0' ? base : "/tmp";
}

TempFolder::TempFolder(const std::string& base) {
    std::string pattern = base + "/sonvella-test-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot make a folder in " << base;
    m_path = pattern;
}

TempFolder::~TempFolder() {
    RemoveTree(m_path);
}

ChildFixturesInside::ChildFixturesInside()
    : m_oldBase(std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : ""),
      m_hadBase(std::getenv("TMPDIR") != nullptr) {
    // m_folder is already made under the old base, being the first member.
    setenv("TMPDIR", m_folder.Path().c_str(), 1);
}

ChildFixturesInside::~ChildFixturesInside() {
    // A TMPDIR that was set but empty is put back as empty, not unset.
    if (m_hadBase)
        setenv("TMPDIR", m_oldBase.c_str(), 1);
    else
        unsetenv("TMPDIR");
}

}  // namespace test_support
