#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/CodePage.h"
#include "platform/WorkPool.h"
#include "tests/support/CallerTurn.h"

namespace {

using namespace std::chrono_literals;

// Work that lasts until the caller has taken a turn, a few seconds at most.
void HoldUntilATurn(const std::atomic<int>& turns) {
    for (int waited = 0; turns == 0 && waited < 5000; ++waited) std::this_thread::sleep_for(1ms);
}

TEST(WorkPoolTest, RunsEveryItemOnceAndReturnsWhenAllHaveRun) {
    for (const std::size_t count : {0u, 1u, 7u, 1000u}) {
        SCOPED_TRACE(count);
        std::vector<std::atomic<int>> runs(count);
        platform::RunInParallel(count, [&](std::size_t i) { ++runs[i]; });
        for (const std::atomic<int>& run : runs) EXPECT_EQ(run.load(), 1);
    }
}

TEST(WorkPoolTest, PartsCoverEveryItemOnceInConsecutiveRunsOfAtMostTheirSize) {
    struct Case {
        std::size_t count, partSize, parts;
    };
    for (const Case& c :
         {Case{0, 4, 0}, Case{1, 4, 1}, Case{4, 4, 1}, Case{5, 4, 2}, Case{1000, 16, 63}}) {
        SCOPED_TRACE(c.count);
        ASSERT_EQ(platform::PartCount(c.count, c.partSize), c.parts);
        std::vector<std::atomic<int>> runs(c.count);
        std::vector<std::atomic<int>> partRuns(c.parts);
        platform::RunInParts(c.count, c.partSize,
                             [&](std::size_t part, std::size_t first, std::size_t end) {
                                 ++partRuns[part];
                                 EXPECT_EQ(first, part * c.partSize);
                                 EXPECT_EQ(end, std::min(c.count, first + c.partSize));
                                 for (std::size_t i = first; i < end; ++i) ++runs[i];
                             });
        for (const std::atomic<int>& run : runs) EXPECT_EQ(run.load(), 1);
        for (const std::atomic<int>& run : partRuns) EXPECT_EQ(run.load(), 1);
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

// The caller's turn fails while the workers are inside the work: the run hands
// out nothing more and returns only once no thread runs the work, which goes
// with the caller's scope (under AddressSanitizer, a use after its scope).
TEST(WorkPoolTest, AnExceptionOfTheCallersTurnReachesItOnceNoThreadRunsTheWork) {
    constexpr std::size_t kItems = 1000;
    std::atomic<bool> turnTaken{false};
    std::atomic<int> inside{0};
    std::atomic<std::size_t> ran{0};
    int insideAtReturn = -1;
    try {
        platform::RunInParallel(
            kItems,
            [&](std::size_t) {
                ++inside;
                // Held until the caller's turn, a few milliseconds at most.
                for (int waited = 0; !turnTaken && waited < 5000; ++waited)
                    std::this_thread::sleep_for(1ms);
                std::this_thread::sleep_for(1ms);
                ++ran;
                --inside;
            },
            [&] {
                turnTaken = true;
                throw std::runtime_error("turn failed");
            });
        ADD_FAILURE() << "the exception did not reach the caller";
    } catch (const std::runtime_error&) {
        insideAtReturn = inside;
    }
    EXPECT_EQ(insideAtReturn, 0);
    EXPECT_LT(ran.load(), kItems);
    EXPECT_FALSE(platform::IsWaitingForWork());
    std::atomic<int> runs{0};
    platform::RunInParallel(10, [&](std::size_t) { ++runs; });
    EXPECT_EQ(runs.load(), 10);
}

TEST(WorkPoolTest, ASingleTaskRunsOnceOffTheCallingThreadWhileTheCallerTakesTurns) {
    std::vector<std::thread::id> threads;
    bool waitingInTurns = true;
    std::atomic<int> turns{0};
    platform::RunOnPool(
        [&] {
            threads.push_back(std::this_thread::get_id());
            HoldUntilATurn(turns);
        },
        [&] {
            ++turns;
            waitingInTurns = waitingInTurns && platform::IsWaitingForWork();
        });
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_NE(threads[0], std::this_thread::get_id());
    EXPECT_GT(turns, 0);
    EXPECT_TRUE(waitingInTurns);
    EXPECT_FALSE(platform::IsWaitingForWork());
    EXPECT_THROW(platform::RunOnPool([] { throw std::runtime_error("failed"); }),
                 std::runtime_error);
}

// The caller keeps its turns (painting) while the work takes long, and work
// that starts work of its own runs it in place.
TEST(WorkPoolTest, TheCallerWaitsBusyAndNestedWorkRunsInPlace) {
    std::atomic<int> turns{0};
    std::atomic<int> inner{0};
    platform::RunInParallel(
        2,
        [&](std::size_t) {
            platform::RunInParallel(3, [&](std::size_t) { ++inner; });
            HoldUntilATurn(turns);
        },
        [&] { ++turns; });
    EXPECT_GT(turns, 0);
    EXPECT_EQ(inner.load(), 6);
}

// The caller's own part runs on the calling thread, not as a wait, while the
// pool runs the items: the part sees an item done before it ends.
TEST(WorkPoolTest, TheCallersOwnPartRunsAlongsideTheWorkNotAsAWait) {
    constexpr std::size_t kItems = 100;
    std::vector<std::atomic<int>> runs(kItems);
    std::atomic<int> done{0};
    int doneDuringOwn = 0;
    bool ownWaiting = true;
    std::thread::id ownThread;
    platform::RunInParallelAlongside(
        kItems,
        [&](std::size_t i) {
            ++runs[i];
            ++done;
        },
        [&] {
            ownThread = std::this_thread::get_id();
            ownWaiting = platform::IsWaitingForWork();
            HoldUntilATurn(done);
            doneDuringOwn = done;
        });
    EXPECT_EQ(ownThread, std::this_thread::get_id());
    EXPECT_FALSE(ownWaiting);
    EXPECT_GT(doneDuringOwn, 0);
    for (const std::atomic<int>& run : runs) EXPECT_EQ(run.load(), 1);
}

// The own part fails while the workers are inside the work: as for a failure
// of the caller's turn, the exception comes once no thread runs the work.
TEST(WorkPoolTest, AnExceptionOfTheOwnPartReachesTheCallerOnceNoThreadRunsTheWork) {
    std::atomic<int> inside{0};
    std::atomic<int> failed{0};
    int insideAtReturn = -1;
    try {
        platform::RunInParallelAlongside(
            1000,
            [&](std::size_t) {
                ++inside;
                HoldUntilATurn(failed);
                std::this_thread::sleep_for(1ms);
                --inside;
            },
            [&] {
                ++failed;
                throw std::runtime_error("own part failed");
            });
        ADD_FAILURE() << "the exception did not reach the caller";
    } catch (const std::runtime_error&) {
        insideAtReturn = inside;
    }
    EXPECT_EQ(insideAtReturn, 0);
    std::atomic<int> runs{0};
    platform::RunInParallelAlongside(
        10, [&](std::size_t) { ++runs; }, [&] { ++runs; });
    EXPECT_EQ(runs.load(), 11);
}

// The pool's work converts names through the code page's tables.
TEST(WorkPoolDeathTest, AChangeOfTheCodePageWhileItsThreadWaitsEndsTheProgram) {
    if (!platform::kWaitsChecked) GTEST_SKIP() << "a Release build does not check";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(test_support::InCallerTurn([] { platform::SetCodePage(1251); }),
                 "the code page changed while its thread waits for the work pool");
}

}  // namespace
