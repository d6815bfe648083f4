/*
 * Checks what a folder watch reports while real files and folders are made, removed and renamed on
 * disk. A test adds a watch, changes the folder, then drains the queue into short strings that are
 * compared with an expected list. The table of changes covers entries and the folder itself; the
 * tests after it cover a full system queue, handles that share one watch, and paths that cannot be
 * watched.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/fs/FolderWatch.h"
#include "tests/support/Files.h"
#include "tests/support/WatchQueue.h"

namespace {

using test_support::TempFolder;

// What one drain reported for watch: "+name" made, "-name" gone, "lost" for
// the watch itself and "lost all" for every watch, repeats of a loss told once.
std::vector<std::string> Drained(platform::FolderWatch& watches, int watch) {
    std::vector<std::string> reported;
    watches.Drain([&](const platform::FolderChange& change) {
        std::string text;
        // A loss is told whichever watch it names, while names made or gone are kept for the given
        // watch alone. The tests here hold one watch at a time, so the loss can only be theirs.
        if (change.kind == platform::FolderChange::Kind::Lost)
            text = change.watch == -1 ? "lost all" : "lost";
        else if (change.watch == watch)
            text = (change.kind == platform::FolderChange::Kind::Added ? "+" : "-") +
                   std::string(change.name);
        else
            return;
        // Only neighbours are compared: two losses in a row become one "lost", while "+a", "-a",
        // "+a" would stay three entries.
        if (reported.empty() || reported.back() != text) reported.push_back(text);
    });
    return reported;
}

// Returns void because ASSERT_EQ leaves the function with a plain return; a failed rename ends
// this helper, not the code that called it.
void Rename(const std::string& from, const std::string& to) {
    ASSERT_EQ(std::rename(from.c_str(), to.c_str()), 0) << from;
}

struct ChangeCase {
    const char* name;
    // Done by another program in Folder, which holds old.mp3, and beside it.
    std::function<void(const TempFolder& base)> change;
    std::vector<std::string> reported;
};

std::ostream& operator<<(std::ostream& out, const ChangeCase& row) {
    return out << row.name;
}

class FolderWatchChangeTest : public testing::TestWithParam<ChangeCase> {};

TEST_P(FolderWatchChangeTest, ReportsWhatAnotherProgramDid) {
    const TempFolder base;
    test_support::MakeFolder(base.PathOf("Folder"));
    test_support::MakeFolder(base.PathOf("Beside"));
    test_support::WriteBytes(base.PathOf("Folder/old.mp3"), "o");
    test_support::WriteBytes(base.PathOf("Beside/in.mp3"), "i");
    platform::FolderWatch watches;
    // Added once the files are in place, so that old.mp3 does not count as made and the reports
    // hold the row's change alone.
    const platform::FolderWatch::Handle watch = watches.Add(base.PathOf("Folder"));
    ASSERT_TRUE(watch);
    GetParam().change(base);
    EXPECT_EQ(Drained(watches, watch.Id()), GetParam().reported);
    EXPECT_TRUE(Drained(watches, watch.Id()).empty()) << "each change is reported once";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FolderWatchChangeTest,
    testing::Values(
        ChangeCase{"entry_made",
                   [](const TempFolder& base) {
                       test_support::WriteBytes(base.PathOf("Folder/New.MP3"), "n");
                   },
                   {"+New.MP3"}},
        ChangeCase{"entry_removed",
                   [](const TempFolder& base) {
                       ASSERT_EQ(unlink(base.PathOf("Folder/old.mp3").c_str()), 0);
                   },
                   {"-old.mp3"}},
        ChangeCase{"entry_renamed",
                   [](const TempFolder& base) {
                       // One rename is told as two changes, the old name gone before the new one
                       // made, so applying them in order leaves OLD.mp3 alone.
                       Rename(base.PathOf("Folder/old.mp3"), base.PathOf("Folder/OLD.mp3"));
                   },
                   {"-old.mp3", "+OLD.mp3"}},
        ChangeCase{"entry_moved_in",
                   [](const TempFolder& base) {
                       Rename(base.PathOf("Beside/in.mp3"), base.PathOf("Folder/in.mp3"));
                   },
                   {"+in.mp3"}},
        ChangeCase{"entry_moved_out",
                   [](const TempFolder& base) {
                       Rename(base.PathOf("Folder/old.mp3"), base.PathOf("Beside/old.mp3"));
                   },
                   {"-old.mp3"}},
        ChangeCase{"folder_removed",
                   [](const TempFolder& base) { test_support::RemoveTree(base.PathOf("Folder")); },
                   {"-old.mp3", "lost"}},
        ChangeCase{"folder_renamed",
                   [](const TempFolder& base) {
                       // The entries stay in the folder under its new name, so none is told as
                       // gone; only the watch is.
                       Rename(base.PathOf("Folder"), base.PathOf("Folder old"));
                   },
                   {"lost"}},
        ChangeCase{"folder_replaced",
                   [](const TempFolder& base) {
                       Rename(base.PathOf("Folder"), base.PathOf("Folder old"));
                       test_support::MakeFolder(base.PathOf("Folder"));
                       // This old.mp3 is not told as made: the watch belonged to the folder that
                       // moved away, not to its path.
                       test_support::WriteBytes(base.PathOf("Folder/old.mp3"), "n");
                   },
                   {"lost"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Changes past what the system's queue holds are dropped, so none can be told.
TEST(FolderWatchTest, QueueOverflowLosesEveryWatch) {
    const TempFolder folder;
    platform::FolderWatch watches;
    const platform::FolderWatch::Handle watch = watches.Add(folder.Path());
    ASSERT_TRUE(watch);
    if (!test_support::OverflowWatchQueue(folder.Path()))
        GTEST_SKIP() << "the system's queue is too large to fill";
    // Changes that still fitted in the queue may come first, so only the last report is compared.
    const std::vector<std::string> reported = Drained(watches, watch.Id());
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), "lost all");
}

TEST(FolderWatchTest, HandlesOfOneFolderShareItsWatchUntilTheLastGoes) {
    const TempFolder folder;
    platform::FolderWatch watches;
    platform::FolderWatch::Handle first = watches.Add(folder.Path());
    platform::FolderWatch::Handle second = watches.Add(folder.Path() + "/.");
    ASSERT_TRUE(first);
    EXPECT_EQ(second.Id(), first.Id()) << "the same folder under another path";
    const int id = first.Id();
    // Lets go of one of two handles; the watch must outlast it, so a.mp3 is still reported under
    // the same id.
    first = {};
    test_support::WriteBytes(folder.PathOf("a.mp3"), "a");
    EXPECT_EQ(Drained(watches, id), std::vector<std::string>{"+a.mp3"});
    platform::FolderWatch::Handle moved = std::move(second);
    EXPECT_FALSE(second);  // NOLINT(bugprone-use-after-move): a moved handle is empty
    test_support::WriteBytes(folder.PathOf("b.mp3"), "b");
    EXPECT_EQ(Drained(watches, id), std::vector<std::string>{"+b.mp3"});
    moved = {};
    test_support::WriteBytes(folder.PathOf("c.mp3"), "c");
    // Other reports, such as the loss of the watch, may still come, so the list is not required to
    // be empty.
    for (const std::string& reported : Drained(watches, id))
        EXPECT_NE(reported, "+c.mp3") << "the watch ended with its last handle";
}

TEST(FolderWatchTest, NoWatchForAFolderThatIsNotThere) {
    const TempFolder folder;
    platform::FolderWatch watches;
    EXPECT_FALSE(watches.Add(folder.PathOf("missing")));
    test_support::WriteBytes(folder.PathOf("file"), "f");
    EXPECT_FALSE(watches.Add(folder.PathOf("file"))) << "a file is no folder";
}

}  // namespace
