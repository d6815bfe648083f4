#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/WorkPool.h"
#include "platform/fs/FolderIndexCache.h"
#include "tests/support/Files.h"

namespace {

// Each item reads through a descriptor opened before the run and opens one of
// its own, which it leaves open: that one is in the crew's table, not in the
// process's, so no number the process uses can come to mean a file of the crew.
TEST(FileCrewTest, ItemsReadDescriptorsOpenBeforeTheRunAndOpenTheirOwnApart) {
    const test_support::TempFolder folder;
    const std::string path = folder.PathOf("song.mp3");
    test_support::WriteBytes(path, "song");
    const int before = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(before, 0);
    constexpr std::size_t kItems = 40;
    std::vector<std::string> read(kItems);
    std::vector<int> opened(kItems, -1);
    {
        platform::FileCrew crew(kItems);
        crew.RunInParallelAlongside(
            kItems,
            [&](std::size_t i) {
                char bytes[4];
                if (pread(before, bytes, sizeof bytes, 0) == 4) read[i].assign(bytes, 4);
                opened[i] = open(path.c_str(), O_RDONLY | O_CLOEXEC);
            },
            {});
    }
    close(before);
    for (std::size_t i = 0; i < kItems; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read[i], "song");
        ASSERT_GE(opened[i], 0);
        errno = 0;
        EXPECT_EQ(fcntl(opened[i], F_GETFD), -1);
        EXPECT_EQ(errno, EBADF);
    }
}

// A song that the caller opens and locks while the crew's first run takes one
// item, and closes, is in no table of the crew's: no thread started so late
// that its copy of the table took the caller's descriptor and kept the lock.
TEST(FileCrewTest, ASongTheCallerHeldDuringTheFirstRunIsInNoTableOfTheCrew) {
    const test_support::TempFolder folder;
    const std::string path = folder.PathOf("song.mp3");
    test_support::WriteBytes(path, "song");
    constexpr std::size_t kItems = 64;
    std::vector<int> lookups(kItems, 0);
    platform::FileCrew crew(kItems);
    int held = -1;
    crew.RunInParallelAlongside(
        1, [](std::size_t) {},
        [&] {
            held = open(path.c_str(), O_RDONLY | O_CLOEXEC);
            if (held >= 0 && flock(held, LOCK_EX | LOCK_NB) != 0) close(std::exchange(held, -1));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (held >= 0) close(held);
        });
    ASSERT_GE(held, 0);
    crew.RunInParallelAlongside(
        kItems, [&](std::size_t i) { lookups[i] = fcntl(held, F_GETFD) == -1 ? errno : 0; }, {});
    for (std::size_t i = 0; i < kItems; ++i) EXPECT_EQ(lookups[i], EBADF) << i;
}

TEST(FileCrewDeathTest, TheFolderCacheOnAThreadOfTheCrewEndsTheProgram) {
    if (!platform::kWaitsChecked) GTEST_SKIP() << "a Release build does not check";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto useTheCache = [] {
        platform::FileCrew crew(1);
        crew.RunInParallelAlongside(1, [](std::size_t) { platform::FolderIndexCache::Instance(); },
                                    {});
    };
    EXPECT_DEATH(useTheCache(),
                 "the folder cache used by a thread with a descriptor table of its own");
}

}  // namespace
