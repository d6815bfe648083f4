#pragma once

// Root passes every permission check, and capabilities belong to each thread: a
// thread that gives up root's override leaves the work pool's threads, started
// once by an earlier test and living on, with theirs. So a test that needs mode
// bits to bind runs, for root, in a child: this test program started again for
// that test alone, without the capabilities that override mode bits and without
// them in its bounding set, so that none of its threads ever holds them. It meets
// mode bits as any other user meets them on files of their own. For other users
// mode bits bind every thread already, and the test runs in this process.
//
//     TEST_F(PermissionsTest, FolderThatCannotBeRead...) {
//         if (test_support::RanInChildWithoutPermissionOverride()) return;
//         ...  // every thread of this process meets mode bits
//     }
namespace test_support {

// Whether mode bits bind every thread of this process, now and later: none of
// them holds a capability that overrides them, not even one it could take up again.
bool ModeBitsBindEveryThread();

// True when the running test ran in such a child, which reported its result as
// this test's (or skipped it, where the override cannot be dropped): the caller
// returns. False when mode bits bind every thread here: the test goes on.
bool RanInChildWithoutPermissionOverride();

}  // namespace test_support
