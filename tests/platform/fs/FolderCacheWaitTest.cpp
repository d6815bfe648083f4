/*
 * Checks that the program ends when a thread changes the shared folder cache during a turn it
 * takes while waiting for the work pool. Each row of the table is one such change, run inside a
 * turn as a death test that expects the cache's own message.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/WorkPool.h"
#include "platform/fs/FolderIndex.h"
#include "platform/fs/FolderIndexCache.h"
#include "platform/fs/FolderStamp.h"
#include "tests/support/CallerTurn.h"
#include "tests/support/TempDrive.h"

namespace {

using platform::FolderIndexCache;

// The pool's work resolves paths through the folder cache: a turn of the
// thread that waits for it must not drop or replace a slot meanwhile.
struct SlotChange {
    const char* name;
    void (*change)(FolderIndexCache& cache, const std::string& folder);
};

void PrintTo(const SlotChange& row, std::ostream* out) {
    *out << row.name;
}

// An index of the folder as it stands now, without its entries.
platform::FolderIndex EmptyIndexOf(const std::string& folder) {
    platform::FolderStamp stamp{};
    EXPECT_TRUE(platform::StampFolder(folder, stamp));
    return platform::FolderIndex(stamp);
}

class FolderCacheDeathTest : public testing::TestWithParam<SlotChange> {};

TEST_P(FolderCacheDeathTest, ASlotDroppedOrReplacedWhileItsThreadWaitsEndsTheProgram) {
    if (!platform::kWaitsChecked) GTEST_SKIP() << "a Release build does not check";
    // In this style the child starts the test program afresh and runs this test up to the death
    // statement, instead of going on from a fork, which is unreliable when other threads are
    // running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const test_support::ChildFixturesInside childFixtures;
    const test_support::TempDrive drive;
    drive.MakeFolder("music");
    const std::string folder = drive.Real("music");
    FolderIndexCache& cache = FolderIndexCache::Instance();
    // The slot has to be there first, so that Forget has one to drop and Store has one to replace.
    cache.Store(folder, EmptyIndexOf(folder));
    EXPECT_DEATH(test_support::InCallerTurn([&] { GetParam().change(cache, folder); }),
                 "the folder cache changed while its thread waits for the work pool");
    // The change took place in the child that died, so this process still has the slot. The cache
    // is shared by the whole program and would keep it after the folder is gone.
    cache.Forget(folder);
}

const SlotChange kSlotChanges[] = {
    {"Forget", [](FolderIndexCache& cache, const std::string& folder) { cache.Forget(folder); }},
    {"Store", [](FolderIndexCache& cache,
                 const std::string& folder) { cache.Store(folder, EmptyIndexOf(folder)); }},
};

INSTANTIATE_TEST_SUITE_P(Changes, FolderCacheDeathTest, testing::ValuesIn(kSlotChanges),
                         [](const testing::TestParamInfo<SlotChange>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
