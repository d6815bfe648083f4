#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "platform/LaterRelease.h"

namespace {

using namespace std::chrono_literals;

// Tells on which thread it was let go of, once its caller lets it finish.
struct Garbage {
    std::shared_future<void> mayFinish;
    std::promise<std::thread::id> released;
    ~Garbage() {
        const bool allowed = mayFinish.wait_for(10s) == std::future_status::ready;
        released.set_value(allowed ? std::this_thread::get_id() : std::thread::id());
    }
};

TEST(LaterReleaseTest, LetsGoOnAThreadOfItsOwnWithoutTheCallerWaiting) {
    std::promise<void> mayFinish;
    auto garbage = std::make_shared<Garbage>();
    garbage->mayFinish = mayFinish.get_future().share();
    std::future<std::thread::id> released = garbage->released.get_future();
    platform::ReleaseLater(std::move(garbage));
    mayFinish.set_value();  // the call returned before the release could end
    ASSERT_EQ(released.wait_for(10s), std::future_status::ready);
    const std::thread::id releaser = released.get();
    EXPECT_NE(releaser, std::thread::id());
    EXPECT_NE(releaser, std::this_thread::get_id());
}

}  // namespace
