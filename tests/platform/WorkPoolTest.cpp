#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/WorkPool.h"

namespace {

TEST(WorkPoolTest, RunsEveryItemOnceAndReturnsWhenAllHaveRun) {
    for (const std::size_t count : {0u, 1u, 7u, 1000u}) {
        SCOPED_TRACE(count);
        std::vector<std::atomic<int>> runs(count);
        platform::RunInParallel(count, [&](std::size_t i) { ++runs[i]; });
        for (const std::atomic<int>& run : runs) EXPECT_EQ(run.load(), 1);
    }
}

TEST(WorkPoolTest, SequentialWorkRunsInOrderOnTheCallingThread) {
    platform::SetSequentialWork(true);
    std::vector<std::size_t> order;
    std::vector<std::thread::id> threads;
    platform::RunInParallel(50, [&](std::size_t i) {
        order.push_back(i);
        threads.push_back(std::this_thread::get_id());
    });
    platform::SetSequentialWork(false);
    ASSERT_EQ(order.size(), 50u);
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(order[i], i);
        EXPECT_EQ(threads[i], std::this_thread::get_id());
    }
}

TEST(WorkPoolTest, AnExceptionOfTheWorkReachesTheCaller) {
    EXPECT_THROW(platform::RunInParallel(100,
                                         [](std::size_t i) {
                                             if (i == 42) throw std::runtime_error("failed");
                                         }),
                 std::runtime_error);
    std::atomic<int> runs{0};
    platform::RunInParallel(10, [&](std::size_t) { ++runs; });
    EXPECT_EQ(runs.load(), 10);
}

// The caller keeps its turns (painting) while the work takes long, and work
// that starts work of its own runs it in place.
TEST(WorkPoolTest, TheCallerWaitsBusyAndNestedWorkRunsInPlace) {
    int turns = 0;
    std::atomic<int> inner{0};
    platform::RunInParallel(
        2,
        [&](std::size_t) {
            platform::RunInParallel(3, [&](std::size_t) { ++inner; });
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        },
        [&] { ++turns; });
    EXPECT_GT(turns, 0);
    EXPECT_EQ(inner.load(), 6);
}

}  // namespace
