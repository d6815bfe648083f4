#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "platform/WorkPool.h"

namespace test_support {

// Runs turn as the calling thread's turn while it waits for a task of the work
// pool, which lasts until the turn has begun (a few seconds at most).
inline void InCallerTurn(const std::function<void()>& turn) {
    std::atomic<bool> begun{false};
    platform::RunOnPool(
        [&begun] {
            for (int waited = 0; !begun && waited < 5000; ++waited)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        },
        [&] {
            if (begun.exchange(true)) return;
            turn();
        });
}

}  // namespace test_support
