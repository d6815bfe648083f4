#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/fs/FolderIndexCache.h"
#include "tests/support/Files.h"
#include "tests/support/WatchQueue.h"

namespace {

using test_support::TempFolder;

// Past the file system clock's granularity, so that the folder's next change
// gets a stamp of its own.
void WaitPastTheClockGranularity() {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

void Rename(const std::string& from, const std::string& to) {
    ASSERT_EQ(std::rename(from.c_str(), to.c_str()), 0) << from;
}

// A cache of its own over Folder, which holds old.mp3, asked as a move asks
// before it places a name; with the folder watched or not.
class FolderIndexCacheTest : public testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        cache.WatchFolders(Watched());
        test_support::MakeFolder(folder);
        test_support::WriteBytes(folder + "/old.mp3", "o");
        WaitPastTheClockGranularity();
    }

    bool Watched() const { return GetParam(); }
    bool Taken(std::string_view programName) {
        return cache.HasOtherMatchNow(folder, programName, "");
    }
    // The program's own move within Folder, as a move tells the cache of it.
    void MoveWithin(const std::string& from, const std::string& to) {
        ASSERT_FALSE(Taken(to));
        Rename(folder + "/" + from, folder + "/" + to);
        cache.Moved(folder, from, folder, to);
    }

    platform::FolderIndexCache cache;
    TempFolder base;
    const std::string folder = base.PathOf("Folder");
};

INSTANTIATE_TEST_SUITE_P(Folders, FolderIndexCacheTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Watched" : "NotWatched";
                         });

struct OtherProgramCase {
    const char* name;
    std::function<void(const std::string& folder)> change;
    std::vector<const char*> taken;
    std::vector<const char*> free;
    bool readAgain;  // the folder must be read again to tell, even when watched
};

// What another program does to Folder between two moves of the program's own
// is seen before the second; a watched folder learns an entry's change from
// its watch, without reading it again.
TEST_P(FolderIndexCacheTest, ChangesByAnotherProgramAreSeenBeforeTheNextMove) {
    const OtherProgramCase kCases[] = {
        {"entry made in other case",
         [](const std::string& folder) { test_support::WriteBytes(folder + "/NEW.Mp3", "n"); },
         {"new.mp3", "old.mp3"},
         {"other.mp3"},
         false},
        {"entry removed",
         [](const std::string& folder) { ASSERT_EQ(unlink((folder + "/old.mp3").c_str()), 0); },
         {},
         {"old.mp3"},
         false},
        {"entry renamed",
         [](const std::string& folder) { Rename(folder + "/old.mp3", folder + "/Other.MP3"); },
         {"other.mp3"},
         {"old.mp3"},
         false},
        {"folder removed and made again",
         [](const std::string& folder) {
             test_support::RemoveTree(folder);
             test_support::MakeFolder(folder);
             test_support::WriteBytes(folder + "/Again.mp3", "a");
         },
         {"again.mp3"},
         {"old.mp3"},
         true},
        {"folder replaced",
         [](const std::string& folder) {
             Rename(folder, folder + " old");
             test_support::MakeFolder(folder);
             test_support::WriteBytes(folder + "/Again.mp3", "a");
         },
         {"again.mp3"},
         {"old.mp3"},
         true},
    };
    for (const OtherProgramCase& row : kCases) {
        SCOPED_TRACE(row.name);
        test_support::RemoveTree(folder);
        test_support::RemoveTree(folder + " old");
        test_support::MakeFolder(folder);
        test_support::WriteBytes(folder + "/old.mp3", "o");
        test_support::WriteBytes(folder + "/song.mp3", "s");
        WaitPastTheClockGranularity();
        MoveWithin("song.mp3", "Moved.mp3");
        const std::uint64_t readings = cache.Readings();
        WaitPastTheClockGranularity();
        row.change(folder);
        for (const char* name : row.taken) EXPECT_TRUE(Taken(name)) << name;
        for (const char* name : row.free) EXPECT_FALSE(Taken(name)) << name;
        if (Watched() && !row.readAgain) {
            EXPECT_EQ(cache.Readings(), readings) << "the watch told it";
        } else {
            EXPECT_GT(cache.Readings(), readings);
        }
    }
}

// When the system dropped changes, the watch cannot tell them: the folder is
// read again.
TEST_P(FolderIndexCacheTest, NameMadeAfterTheWatchQueueOverflowedIsSeen) {
    ASSERT_FALSE(Taken("new.mp3"));
    if (!test_support::OverflowWatchQueue(folder))
        GTEST_SKIP() << "the system's queue is too large to fill";
    test_support::WriteBytes(folder + "/New.MP3", "n");
    EXPECT_TRUE(Taken("new.mp3"));
    EXPECT_TRUE(Taken("old.mp3"));
}

// The index follows the program's own moves, also without a watch, so that a
// plan of many moves into one folder reads it once.
TEST_P(FolderIndexCacheTest, OwnMovesAreFollowedWithoutReadingTheFolderAgain) {
    constexpr int kMoves = 50;
    for (int i = 0; i < kMoves; ++i)
        test_support::WriteBytes(folder + "/f" + std::to_string(i) + ".mp3", "x");
    WaitPastTheClockGranularity();
    ASSERT_FALSE(Taken("song 0.mp3"));
    const std::uint64_t readings = cache.Readings();
    for (int i = 0; i < kMoves; ++i) {
        const std::string number = std::to_string(i);
        MoveWithin("f" + number + ".mp3", "Song " + number + ".mp3");
    }
    EXPECT_EQ(cache.Readings(), readings);
    EXPECT_TRUE(Taken("SONG 49.MP3"));
    EXPECT_FALSE(Taken("f49.mp3"));
}

// A move into another folder is followed by both indexes, and a change that
// another program makes afterwards to the folder left is seen.
TEST_P(FolderIndexCacheTest, MoveIntoAnotherFolderIsFollowedByBoth) {
    const std::string other = base.PathOf("Other");
    test_support::MakeFolder(other);
    WaitPastTheClockGranularity();
    ASSERT_FALSE(Taken("song.mp3"));
    ASSERT_FALSE(cache.HasOtherMatchNow(other, "old.mp3", ""));
    Rename(folder + "/old.mp3", other + "/old.mp3");
    cache.Moved(folder, "old.mp3", other, "old.mp3");
    EXPECT_TRUE(cache.HasOtherMatchNow(other, "OLD.mp3", ""));
    EXPECT_FALSE(Taken("old.mp3"));
    WaitPastTheClockGranularity();
    test_support::WriteBytes(folder + "/Third.mp3", "t");
    EXPECT_TRUE(Taken("third.mp3"));
}

}  // namespace
