/*
 * Checks that a folder is opened only while its path still leads to the folder whose stamp was
 * taken, and that its descriptor lives as long as the last shared pointer to it. Descriptors are
 * counted before and after to show this.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

#include "platform/fs/OpenFolder.h"
#include "tests/support/Files.h"

namespace {

int OpenDescriptors() {
    // The iterator's own descriptor is in the count too, the same in each call, so differences
    // between two counts hold.
    const std::filesystem::directory_iterator all("/proc/self/fd");
    return static_cast<int>(std::distance(begin(all), end(all)));
}

platform::FolderStamp StampNow(const std::string& folder) {
    platform::FolderStamp stamp{};
    EXPECT_TRUE(platform::StampFolder(folder, stamp)) << folder;
    return stamp;
}

TEST(OpenFolderTest, OpensOnlyTheFolderIndexedAndClosesWithTheLastHandle) {
    const test_support::TempFolder base;
    const std::string folder = base.PathOf("Folder");
    test_support::MakeFolder(folder);
    const platform::FolderStamp indexed = StampNow(folder);
    const int before = OpenDescriptors();
    std::shared_ptr<const platform::OpenFolder> open = platform::OpenFolder::Open(folder, indexed);
    ASSERT_NE(open, nullptr);
    struct stat info {};
    ASSERT_EQ(fstat(open->Fd(), &info), 0);
    EXPECT_EQ(info.st_ino, indexed.inode);
    test_support::WriteBytes(folder + "/new.mp3", "n");
    EXPECT_NE(platform::OpenFolder::Open(folder, indexed), nullptr) << "changed, still the folder";
    // Renamed rather than removed: the old folder keeps its inode, so the new one under the same
    // path cannot be given the same number.
    ASSERT_EQ(std::rename(folder.c_str(), (folder + " old").c_str()), 0);
    test_support::MakeFolder(folder);
    EXPECT_EQ(platform::OpenFolder::Open(folder, indexed), nullptr) << "another folder";
    EXPECT_EQ(platform::OpenFolder::Open(base.PathOf("missing"), indexed), nullptr);
    std::shared_ptr<const platform::OpenFolder> shared = open;
    open.reset();
    EXPECT_EQ(OpenDescriptors(), before + 1) << "a handle still holds it";
    EXPECT_EQ(fstat(shared->Fd(), &info), 0);
    shared.reset();
    EXPECT_EQ(OpenDescriptors(), before);
}

}  // namespace
