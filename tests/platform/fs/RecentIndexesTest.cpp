/*
 * Checks the bounded store of folder indexes: which index makes way when it is full, when an index
 * still counts as true for its folder, and how watch reports change the indexes held. Indexes are
 * built by hand with made-up stamps, so the inode number can serve as a label. Watch reports are
 * passed straight to the store, so no test depends on when the system delivers them.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/fs/RecentIndexes.h"
#include "tests/support/Files.h"

namespace {

// An index whose reading stamp tells it apart.
platform::CachedIndex IndexOfInode(std::uint64_t inode) {
    return platform::CachedIndex(platform::FolderIndex({1, inode, 0, 0, 0}), {});
}

std::uint64_t InodeOf(const platform::CachedIndex* cached) {
    // Zero stands for no index found; the tests that use this number their indexes from 1, so the
    // two cannot be confused.
    return cached != nullptr ? cached->index.Stamp().inode : 0;
}

std::string FolderNumber(std::size_t number) {
    return "/folder" + std::to_string(number);
}

TEST(RecentIndexesTest, TheLeastRecentlyUsedMakesWayAtCapacity) {
    platform::RecentIndexes indexes;
    constexpr std::size_t kCapacity = platform::RecentIndexes::kCapacity;
    for (std::size_t i = 0; i < kCapacity; ++i) indexes.Put(FolderNumber(i), IndexOfInode(i + 1));
    // Finding counts as use: folder 0, the oldest put, becomes the newest, which leaves folder 1
    // as the one to go at the next Put.
    ASSERT_NE(indexes.Find(FolderNumber(0)), nullptr) << "now the most recently used";
    indexes.Put(FolderNumber(kCapacity), IndexOfInode(kCapacity + 1));
    EXPECT_EQ(indexes.Size(), kCapacity);
    EXPECT_EQ(indexes.Find(FolderNumber(1)), nullptr) << "the least recently used";
    EXPECT_EQ(InodeOf(indexes.Find(FolderNumber(0))), 1u);
    EXPECT_EQ(InodeOf(indexes.Find(FolderNumber(kCapacity))), kCapacity + 1);
}

TEST(RecentIndexesTest, PutReplacesAndRemoveDropsOneFolderOnly) {
    platform::RecentIndexes indexes;
    indexes.Put("/a", IndexOfInode(1));
    indexes.Put("/b", IndexOfInode(2));
    indexes.Put("/a", IndexOfInode(3));
    EXPECT_EQ(indexes.Size(), 2u);
    EXPECT_EQ(InodeOf(indexes.Find("/a")), 3u);
    indexes.Remove("/a");
    indexes.Remove("/missing");
    EXPECT_EQ(indexes.Find("/a"), nullptr);
    EXPECT_EQ(InodeOf(indexes.Find("/b")), 2u);
}

// A folder changed just before its reading may hold entries that the reading
// missed: its index is not known to hold it.
TEST(RecentIndexesTest, IndexIsKnownAsItsReadingUnlessTheFolderChangedWhileRead) {
    // The folder last changed at 1 s and was read at 2 s, well apart, so the index is known to
    // hold it. A change time one nanosecond later no longer matches, and a reading begun one
    // nanosecond after the change is too close to count, even against its own stamp.
    const platform::FolderStamp read{1, 2, 1'000'000'000, 1'000'000'000, 2'000'000'000};
    const platform::CachedIndex settled(platform::FolderIndex(read), {});
    EXPECT_TRUE(settled.IsKnownAs(read));
    EXPECT_FALSE(settled.IsKnownAs({1, 2, 1'000'000'001, 1'000'000'000, 0}));
    platform::FolderStamp hurried = read;
    hurried.readStartNs = read.modifiedNs + 1;
    EXPECT_FALSE(platform::CachedIndex(platform::FolderIndex(hurried), {}).IsKnownAs(hurried));
}

// What a watch reports reaches the indexes that it watches for, and no other;
// an index whose watch is lost, or that has none, learns nothing from it.
TEST(RecentIndexesTest, WatchReportsReachTheIndexesOfTheirWatch) {
    using Kind = platform::FolderChange::Kind;
    const test_support::TempFolder base;
    platform::FolderWatch watches;
    platform::RecentIndexes indexes;
    for (const char* folder : {"A", "B"}) {
        test_support::MakeFolder(base.PathOf(folder));
        platform::FolderIndex index({1, 1, 0, 0, 0});
        index.Add("old.mp3", "old.mp3");
        indexes.Put(folder,
                    platform::CachedIndex(std::move(index), watches.Add(base.PathOf(folder))));
    }
    platform::CachedIndex& a = *indexes.Find("A");
    platform::CachedIndex& b = *indexes.Find("B");
    // Kept as plain numbers because a loss empties the handles, and the later reports must still
    // carry the old ids.
    const int aWatch = a.watch.Id();
    const int bWatch = b.watch.Id();
    ASSERT_GE(aWatch, 0);
    ASSERT_NE(aWatch, bWatch);
    indexes.ApplyChange({aWatch, Kind::Removed, "old.mp3"});
    indexes.ApplyChange({aWatch, Kind::Added, "New.MP3"});
    EXPECT_FALSE(a.index.Find("OLD.mp3")) << "removed";
    EXPECT_TRUE(a.index.Find("new.mp3")) << "added";
    EXPECT_TRUE(b.index.Find("old.mp3")) << "another watch's folder";
    indexes.ApplyChange({aWatch, Kind::Lost, {}});
    EXPECT_FALSE(a.watch);
    EXPECT_TRUE(b.watch);
    indexes.ApplyChange({aWatch, Kind::Added, "After.mp3"});
    EXPECT_FALSE(a.index.Find("after.mp3")) << "no longer watched";
    // Watch -1 means all watches, so B loses its own although the report does not name it.
    indexes.ApplyChange({-1, Kind::Lost, {}});
    EXPECT_FALSE(b.watch) << "the system's queue overflowed";
    // B's handle is empty by now, so a late report under its old id must leave the index as it
    // was.
    indexes.ApplyChange({bWatch, Kind::Removed, "old.mp3"});
    EXPECT_TRUE(b.index.Find("old.mp3"));
}

}  // namespace
