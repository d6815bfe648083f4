/*
 * Pins down the numbers that mark when reuse is allowed. The number is 0 outside a scope and while
 * a modal loop suspends one. Open and Close answer true just for the outermost scope of a loop,
 * and Suspend and Resume pair up like a stack around them.
 */
#include <gtest/gtest.h>

#include "platform/fs/ReuseEpochs.h"

namespace {

TEST(ReuseEpochsTest, NestedScopesShareTheEpochOfTheFirst) {
    platform::ReuseEpochs epochs;
    EXPECT_EQ(epochs.Current(), 0u);
    EXPECT_TRUE(epochs.Open());
    const std::uint64_t first = epochs.Current();
    EXPECT_NE(first, 0u);
    EXPECT_FALSE(epochs.Open());
    EXPECT_EQ(epochs.Current(), first);
    EXPECT_FALSE(epochs.Close());
    EXPECT_EQ(epochs.Current(), first);
    EXPECT_TRUE(epochs.Close());
    EXPECT_EQ(epochs.Current(), 0u);
    EXPECT_TRUE(epochs.Open());
    EXPECT_NE(epochs.Current(), first) << "a later scope checks every folder again";
}

// A modal loop inside a scope (a message box during a save), with a scope of
// its own inside the loop (the rename dialog's moves).
TEST(ReuseEpochsTest, ModalLoopSuspendsTheScopesAndANewEpochFollowsIt) {
    platform::ReuseEpochs epochs;
    epochs.Open();
    const std::uint64_t before = epochs.Current();
    epochs.Suspend();
    EXPECT_EQ(epochs.Current(), 0u);
    EXPECT_TRUE(epochs.Open());
    const std::uint64_t inside = epochs.Current();
    EXPECT_NE(inside, 0u);
    EXPECT_NE(inside, before);
    epochs.Suspend();
    EXPECT_EQ(epochs.Current(), 0u) << "a message box inside the inner scope";
    // Resume undoes the latest Suspend alone: the inner scope is still open, so it goes on under a
    // fresh number.
    EXPECT_TRUE(epochs.Resume());
    EXPECT_NE(epochs.Current(), inside);
    EXPECT_TRUE(epochs.Close());
    EXPECT_TRUE(epochs.Resume());
    EXPECT_NE(epochs.Current(), 0u);
    EXPECT_NE(epochs.Current(), before);
    EXPECT_TRUE(epochs.Close());
}

TEST(ReuseEpochsTest, ModalLoopOutsideAnyScopeBeginsNone) {
    platform::ReuseEpochs epochs;
    epochs.Suspend();
    // No scope was open at Suspend, so there is nothing to take up again: false, and the number
    // stays 0.
    EXPECT_FALSE(epochs.Resume());
    EXPECT_EQ(epochs.Current(), 0u);
}

}  // namespace
