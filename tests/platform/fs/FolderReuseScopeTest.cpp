#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "platform/MessageBox.h"
#include "platform/fs/File.h"
#include "platform/fs/FileOps.h"
#include "platform/fs/FolderIndexCache.h"
#include "platform/fs/FolderReuseScope.h"
#include "platform/fs/ProgramPath.h"
#include "tests/support/TempDrive.h"

namespace {

using test_support::TempDrive;

class FolderReuseScopeTest : public testing::Test {
  protected:
    // Past the file system clock's granularity, so that the indexes read next
    // are known to hold their folders.
    void SetUp() override { std::this_thread::sleep_for(std::chrono::milliseconds(50)); }

    std::string Program(const std::string& relative) const { return drive.Program(relative); }

    // The whole content, read through CFile.
    std::string ReadThroughFile(const std::string& relative) const {
        CFile file;
        if (!file.Open(Program(relative).c_str(), CFile::modeRead)) return "(cannot open)";
        char bytes[64];
        std::size_t count = 0;
        if (!file.Read(bytes, sizeof bytes, count)) return "(cannot read)";
        return std::string(bytes, count);
    }

    TempDrive drive;
};

int OpenDescriptors() {
    const std::filesystem::directory_iterator all("/proc/self/fd");
    return static_cast<int>(std::distance(begin(all), end(all)));
}

TEST_F(FolderReuseScopeTest, MovesWithinOneScopeSeeTheirOwnChanges) {
    drive.MakeFolder("Dest");
    drive.Write("a.mp3", "a");
    drive.Write("d.mp3", "d");
    drive.Write("e.mp3", "e");
    const platform::FolderReuseScope reuse;
    ASSERT_TRUE(MoveFile(Program("a.mp3").c_str(), Program("c.mp3").c_str()));
    EXPECT_TRUE(MoveFile(Program("d.mp3").c_str(), Program("a.mp3").c_str())) << "a.mp3 is free";
    EXPECT_FALSE(MoveFile(Program("c.mp3").c_str(), Program("A.MP3").c_str())) << "a.mp3 is taken";
    EXPECT_TRUE(CopyFile(Program("c.mp3").c_str(), Program("b.mp3").c_str(), true));
    EXPECT_FALSE(CopyFile(Program("a.mp3").c_str(), Program("B.mp3").c_str(), true));
    EXPECT_TRUE(MoveFile(Program("e.mp3").c_str(), Program("dest\\x.mp3").c_str()));
    EXPECT_FALSE(MoveFile(Program("c.mp3").c_str(), Program("dest\\X.mp3").c_str()))
        << "x.mp3 is taken";
    EXPECT_TRUE(MoveFile(Program("dest\\x.mp3").c_str(), Program("e.mp3").c_str()))
        << "e.mp3 is free";
    EXPECT_EQ(drive.Read("a.mp3"), "d");
    EXPECT_EQ(drive.Read("b.mp3"), "a");
    EXPECT_EQ(drive.Read("e.mp3"), "e");
    EXPECT_EQ(ReadThroughFile("dest\\x.mp3"), "(cannot open)");
}

// Moves and copies look at the target folder as it is at each one, whether the
// folders are watched or not (where the system allows no watch).
class TransferDuringChangesTest : public FolderReuseScopeTest,
                                  public testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        FolderReuseScopeTest::SetUp();
        platform::FolderIndexCache::Instance().WatchFolders(GetParam());
    }
    void TearDown() override { platform::FolderIndexCache::Instance().WatchFolders(true); }
};

INSTANTIATE_TEST_SUITE_P(Folders, TransferDuringChangesTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Watched" : "NotWatched";
                         });

// Another program makes names in other case while a long transfer runs: none
// is placed beside a name that differs only in case.
TEST_P(TransferDuringChangesTest, NamesMadeInOtherCaseAreNotDuplicated) {
    using Transfer = TransferResult (*)(const std::string& from, const std::string& to);
    const Transfer kTransfers[] = {
        [](const std::string& from, const std::string& to) {
            return MoveFile(from.c_str(), to.c_str());
        },
        [](const std::string& from, const std::string& to) {
            return CopyFile(from.c_str(), to.c_str(), true);
        },
    };
    drive.MakeFolder("Dest");
    for (const char* name : {"first0.mp3", "first1.mp3", "new0.mp3", "new1.mp3"})
        drive.Write(name, name[0] == 'f' ? "1" : "2");
    const platform::FolderReuseScope reuse;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "move" : "copy");
        const std::string first = "first" + std::to_string(round) + ".mp3";
        const std::string second = "new" + std::to_string(round) + ".mp3";
        ASSERT_TRUE(kTransfers[round](Program(first), Program("Dest\\" + first)));
        const std::string other = "NEW" + std::to_string(round) + ".MP3";
        drive.Write("Dest/" + other, "other");
        EXPECT_FALSE(kTransfers[round](Program(second), Program("Dest\\" + second)));
        EXPECT_FALSE(test_support::Exists(drive.Real("Dest/" + second)));
        EXPECT_EQ(drive.Read("Dest/" + other), "other");
        EXPECT_EQ(drive.Read(second), "2");
    }
}

// Another program takes the target folder away and makes a new one under its
// name: the names of the new folder are those looked at.
TEST_P(TransferDuringChangesTest, FolderMadeAgainUnderItsNameIsLookedAtAfresh) {
    const std::function<void(const std::string&)> kTakeAway[] = {
        [](const std::string& folder) { std::filesystem::remove_all(folder); },
        [](const std::string& folder) { std::filesystem::rename(folder, folder + " old"); },
    };
    for (const auto& takeAway : kTakeAway) {
        SCOPED_TRACE(&takeAway == &kTakeAway[0] ? "removed" : "renamed");
        drive.MakeFolder("Dest");
        drive.Write("a.mp3", "a");
        drive.Write("b.mp3", "b");
        const platform::FolderReuseScope reuse;
        ASSERT_TRUE(MoveFile(Program("a.mp3").c_str(), Program("dest\\a.mp3").c_str()));
        takeAway(drive.Real("Dest"));
        drive.MakeFolder("Dest");
        drive.Write("Dest/B.MP3", "other");
        EXPECT_FALSE(MoveFile(Program("b.mp3").c_str(), Program("dest\\b.mp3").c_str()));
        EXPECT_EQ(drive.Read("b.mp3"), "b");
        std::filesystem::remove_all(drive.Real("Dest"));
    }
}

// Each move looks at its folder as it is now; the moves before it in the same
// plan do not make it read the whole folder again, with a watch or without one
// (only the drive root and the folder are read: once to find the files, once
// at the first move's check), and each name it made is still reached in any case.
TEST_P(TransferDuringChangesTest, PlanOfManyMovesInOneFolderReadsItAFewTimes) {
    constexpr int kFiles = 300;
    drive.MakeFolder("Many");
    for (int i = 0; i < kFiles; ++i) drive.Write("Many/f" + std::to_string(i) + ".mp3", "x");
    const platform::FolderIndexCache& cache = platform::FolderIndexCache::Instance();
    const std::uint64_t before = cache.Readings();
    const platform::FolderReuseScope reuse;
    for (int i = 0; i < kFiles; ++i) {
        const std::string number = std::to_string(i);
        ASSERT_TRUE(MoveFile(Program("many\\f" + number + ".mp3").c_str(),
                             Program("many\\Song " + number + ".mp3").c_str()));
    }
    EXPECT_LE(cache.Readings() - before, 3u);
    for (int i = 0; i < kFiles; ++i)
        ASSERT_EQ(ReadThroughFile("many\\SONG " + std::to_string(i) + ".MP3"), "x") << i;
}

// Another program removes a name from the target folder during a long transfer:
// the name is free for the next move, in any case.
TEST_P(TransferDuringChangesTest, NameRemovedByAnotherProgramIsFreeForTheNextMove) {
    drive.MakeFolder("Dest");
    drive.Write("Dest/Taken.mp3", "taken");
    drive.Write("a.mp3", "a");
    drive.Write("b.mp3", "b");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const platform::FolderReuseScope reuse;
    ASSERT_FALSE(MoveFile(Program("a.mp3").c_str(), Program("dest\\TAKEN.MP3").c_str()));
    ASSERT_TRUE(MoveFile(Program("a.mp3").c_str(), Program("dest\\a.mp3").c_str()));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(std::remove(drive.Real("Dest/Taken.mp3").c_str()), 0);
    EXPECT_TRUE(MoveFile(Program("b.mp3").c_str(), Program("dest\\taken.mp3").c_str()));
    EXPECT_EQ(drive.Read("Dest/taken.mp3"), "b");
}

// An index read before the scope and checked by the folder's stamp may miss an
// entry made a moment ago (coarse clocks, network file systems).
TEST_F(FolderReuseScopeTest, EntryMissingFromAnIndexReadBeforeTheScopeIsLookedForAgain) {
    drive.Write("old.mp3", "1");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(ReadThroughFile("old.mp3"), "1");
    const platform::FolderReuseScope reuse;
    ASSERT_EQ(ReadThroughFile("OLD.mp3"), "1");
    drive.Write("New.mp3", "2");
    EXPECT_EQ(ReadThroughFile("new.mp3"), "2");
}

// A message box, the user's moment, in which steps run as the user's acts.
void ShowMessageBoxWhile(std::function<void()> steps) {
    struct StepsPresenter : platform::MessageBoxPresenter {
        std::function<void()> steps;
        int Present(const platform::MessageBoxRequest&) override {
            steps();
            return 1;
        }
    } presenter;
    presenter.steps = std::move(steps);
    platform::SetMessageBoxPresenter(&presenter);
    MessageBox(nullptr, "a moment for the user");
    platform::SetMessageBoxPresenter(nullptr);
}

// While a message box is open the user may change the disk from elsewhere.
TEST_F(FolderReuseScopeTest, MessageBoxEndsTheReuseOfFoldersCheckedBeforeIt) {
    drive.Write("song.mp3", "1");
    const platform::FolderReuseScope reuse;
    ASSERT_EQ(ReadThroughFile("SONG.mp3"), "1");
    ShowMessageBoxWhile([&] { drive.Write("Song.MP3", "2"); });
    EXPECT_EQ(platform::ResolveProgramPath(Program("SONG.mp3")), std::nullopt) << "two candidates";
    EXPECT_EQ(ReadThroughFile("Song.MP3"), "2");
}

// What runs while the box is open checks the folders itself, each time, even when
// a long action reused them before: the disk may change between its reads.
TEST_F(FolderReuseScopeTest, NoFolderIsReusedWhileAMessageBoxIsOpen) {
    std::string read;
    std::optional<std::string> resolvedAfterChange;
    drive.Write("song.mp3", "1");
    const platform::FolderReuseScope reuse;
    ASSERT_EQ(ReadThroughFile("SONG.mp3"), "1");
    ShowMessageBoxWhile([&] {
        read = ReadThroughFile("SONG.mp3");
        drive.Write("Song.MP3", "2");
        resolvedAfterChange = platform::ResolveProgramPath(Program("SONG.mp3"));
    });
    EXPECT_EQ(read, "1");
    EXPECT_EQ(resolvedAfterChange, std::nullopt) << "two candidates";
}

TEST_F(FolderReuseScopeTest, EntriesOfEachFolderAreReachedAndNoFolderStaysOpenAfterwards) {
    drive.MakeFolder("Music");
    drive.MakeFolder("Other");
    drive.Write("song.mp3", "root");
    drive.Write("Music/Song.mp3", "music");
    drive.Write("Other/SONG.MP3", "other");
    const int before = OpenDescriptors();
    {
        const platform::FolderReuseScope reuse;
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            EXPECT_EQ(ReadThroughFile("music\\song.mp3"), "music");
            EXPECT_EQ(ReadThroughFile("music\\"), "(cannot open)") << "a folder";
            EXPECT_EQ(ReadThroughFile("song.mp3"), "root");
            EXPECT_EQ(ReadThroughFile("music\\song.mp3"), "music");
            EXPECT_EQ(ReadThroughFile("other\\song.mp3"), "other");
            EXPECT_EQ(ReadThroughFile("other\\missing.mp3"), "(cannot open)");
        }
    }
    EXPECT_EQ(OpenDescriptors(), before) << "an open folder keeps its drive from being unmounted";
}

TEST_F(FolderReuseScopeTest, ChangesMadeAfterTheScopeEndedAreSeen) {
    drive.Write("song.mp3", "1");
    {
        const platform::FolderReuseScope reuse;
        ASSERT_EQ(ReadThroughFile("SONG.mp3"), "1");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    drive.Write("SONG.mp3", "2");
    EXPECT_EQ(ReadThroughFile("SONG.mp3"), "2") << "the exact name among two";
    EXPECT_EQ(ReadThroughFile("Song.mp3"), "(cannot open)") << "two candidates";
}

}  // namespace
