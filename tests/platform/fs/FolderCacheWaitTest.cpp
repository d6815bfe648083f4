#include <gtest/gtest.h>

#include <string>

#include "platform/WorkPool.h"
#include "platform/fs/FolderIndexCache.h"
#include "tests/support/CallerTurn.h"
#include "tests/support/TempDrive.h"

namespace {

using platform::FolderIndexCache;

// The pool's work resolves paths through the folder cache: a turn of the
// thread that waits for it must not drop or replace a slot meanwhile.
struct SlotChange {
    const char* name;
    void (*change)(FolderIndexCache& cache, const test_support::TempDrive& drive);
};

void PrintTo(const SlotChange& row, std::ostream* out) {
    *out << row.name;
}

class FolderCacheDeathTest : public testing::TestWithParam<SlotChange> {};

TEST_P(FolderCacheDeathTest, ASlotDroppedOrReplacedWhileItsThreadWaitsEndsTheProgram) {
    if (!platform::kWaitsChecked) GTEST_SKIP() << "a Release build does not check";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const test_support::TempDrive drive;
    drive.MakeFolder("music");
    FolderIndexCache& cache = FolderIndexCache::Instance();
    ASSERT_NE(cache.Checked(drive.Real("music")), nullptr);
    EXPECT_DEATH(test_support::InCallerTurn([&] { GetParam().change(cache, drive); }),
                 "the folder cache changed while its thread waits for the work pool");
}

const SlotChange kSlotChanges[] = {
    {"Forget", [](FolderIndexCache& cache,
                  const test_support::TempDrive& drive) { cache.Forget(drive.Real("music")); }},
    {"Rescan", [](FolderIndexCache& cache,
                  const test_support::TempDrive& drive) { cache.Rescan(drive.Real("music")); }},
};

INSTANTIATE_TEST_SUITE_P(Changes, FolderCacheDeathTest, testing::ValuesIn(kSlotChanges),
                         [](const testing::TestParamInfo<SlotChange>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
