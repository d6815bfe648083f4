// The destination picker reads every folder of every drive when it opens:
// links that loop, trees deeper than a destination can name, folders it may
// not read and very many folders must neither hang it nor break it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/test/Driver.h"
#include "rename/SelectDirDlg.h"
#include "res/ResourceIds.h"
#include "tests/support/TempDrive.h"
#include "tests/support/WithoutPermissionOverride.h"

namespace {

using Path = std::vector<std::string>;

class PickerTest : public testing::Test {
  protected:
    // Members are destroyed in reverse order, so the drive's folder outlives the driver and the
    // picker that read it.
    test_support::TempDrive c{'c'};
    uitest::Driver driver;
    CSelectDirDlg picker;

    std::vector<std::string> Children(const Path& path) const {
        std::vector<std::string> texts;
        for (const uitest::TreeItem& item : driver.TreeChildren(IDC_DIR_TREE, path))
            texts.push_back(item.text);
        return texts;
    }
    void Link(const std::string& target, const std::string& relative) const {
        ASSERT_EQ(symlink(target.c_str(), c.Real(relative).c_str()), 0) << relative;
    }
};

TEST_F(PickerTest, LinksThatLoopAreNeverFollowed) {
    c.MakeFolder("a");
    c.MakeFolder("a/b");
    // "up" and "back" both resolve to folder a, so they appear as rows under b but get no
    // children, although a holds b. "self", "one" and "two" resolve to nothing and get no row.
    Link("..", "a/b/up");
    Link(c.Real("a"), "a/b/back");
    Link("self", "a/self");
    Link("two", "a/one");
    Link("one", "a/two");
    driver.Start(picker);
    EXPECT_EQ(Children({"c:", "a"}), std::vector<std::string>{"b"});
    EXPECT_EQ(Children({"c:", "a", "b"}), (std::vector<std::string>{"back", "up"}));
    EXPECT_TRUE(Children({"c:", "a", "b", "up"}).empty());
    driver.Click(IDCANCEL);
}

// Deeper than any path the platform takes: the tree stops where a destination
// of 254 characters ends.
TEST_F(PickerTest, TreeFarDeeperThanADestinationStopsAtItsLength) {
    const int depth = 1000;
    int folder = open(c.Root().c_str(), O_RDONLY | O_DIRECTORY);
    // Each level is made relative to its open parent, so no call has to take the whole path, which
    // grows by two characters a level.
    for (int level = 0; level < depth && folder >= 0; ++level) {
        ASSERT_EQ(mkdirat(folder, "a", 0755), 0);
        const int next = openat(folder, "a", O_RDONLY | O_DIRECTORY);
        // Closing the parent once the child is open keeps one folder descriptor in use instead of
        // a thousand.
        close(folder);
        folder = next;
    }
    // A failed openat ends the loop with -1, and a tree cut short that way must not pass for the
    // full depth.
    ASSERT_GE(folder, 0);
    close(folder);

    driver.Start(picker);
    // The walk goes down until a node has no children. The path counts "c:" as well, so 126 parts
    // mean 125 folders.
    Path path{"c:"};
    while (!Children(path).empty()) path.push_back("a");
    // "c:\" and 125 levels of "a\" are 253 characters, one more would be 255.
    EXPECT_EQ(path.size(), 126u);
    driver.Click(IDCANCEL);
}

TEST_F(PickerTest, FolderThatCannotBeReadIsShownWithoutChildren) {
    if (test_support::RanInChildWithoutPermissionOverride()) return;
    c.MakeFolder("music");
    c.MakeFolder("music/locked");
    c.MakeFolder("music/locked/inner");
    c.MakeFolder("music/open");
    c.MakeFolder("music/open/inner");
    // "inner" already exists in both folders, so an empty "locked" can only come from its mode,
    // and "open" shows that a readable folder does list its child.
    test_support::SetMode(c.Real("music/locked"), 0);
    // If the mode did not bind the thread that reads the tree, "inner" would show under "locked"
    // and the test would prove nothing.
    ASSERT_TRUE(test_support::ModeBitsBindEveryThread());
    driver.Start(picker);
    EXPECT_EQ(Children({"c:", "music"}), (std::vector<std::string>{"locked", "open"}));
    EXPECT_TRUE(Children({"c:", "music", "locked"}).empty());
    EXPECT_EQ(Children({"c:", "music", "open"}), std::vector<std::string>{"inner"});
    driver.Click(IDCANCEL);
}

TEST_F(PickerTest, TwentyThousandFoldersAreAllListedInOrder) {
    const int count = 20'000;
    c.MakeFolder("many");
    std::vector<std::string> names;
    // Folders are made from the highest number down, so a list in order of creation would fail the
    // sort check.
    for (int i = count - 1; i >= 0; --i) {
        char name[16];
        // Five padded digits make text order equal number order: f00010 follows f00009, while
        // unpadded f10 would come before f9.
        std::snprintf(name, sizeof name, "f%05d", i);
        ASSERT_EQ(mkdir(c.Real(std::string("many/") + name).c_str(), 0755), 0);
    }
    driver.Start(picker);
    const std::vector<std::string> listed = Children({"c:", "many"});
    ASSERT_EQ(listed.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(listed.front(), "f00000");
    EXPECT_EQ(listed.back(), "f19999");
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
    driver.Click(IDCANCEL);
}

}  // namespace
