// Moves and copies on a file system that answers as an exFAT or FAT stick
// mounted through FUSE does: no rename that replaces nothing, no second links,
// no modes, names that differ only in case taken as one; and, where second
// links can be made, as an NTFS stick through FUSE does.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/fs/FileOps.h"
#include "tests/support/StickCalls.h"
#include "tests/support/TempDrive.h"

namespace {

using test_support::StickCalls;
using test_support::TempDrive;
using Names = std::vector<std::string>;

struct stat StatOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info;
}

// The names in a real folder, in byte order.
Names EntriesOf(const std::string& folder) {
    Names names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class StickTest : public testing::Test {
  protected:
    void SetUp() override {
        drive.MakeFolder("Dest");
        drive.Write("song.mp3", "song");
        drive.Write("Dest/Taken.mp3", "taken");
    }
    TransferResult Move(const std::string& from, const std::string& to) {
        return MoveFile(drive.Program(from).c_str(), drive.Program(to).c_str());
    }
    TransferResult Copy(const std::string& from, const std::string& to) {
        return CopyFile(drive.Program(from).c_str(), drive.Program(to).c_str(), true);
    }
    Names Entries(const std::string& folder = "") const { return EntriesOf(drive.Real(folder)); }

    TempDrive drive;
    test_support::StickScope stick;
    StickCalls& calls = stick.calls;
};

// Both kinds of sticks: without second links (exFAT and FAT through FUSE) the
// name is reserved before the rename; with them (NTFS) a second link stands in.
struct LinkCase {
    const char* name;
    bool secondLinks;
};

void PrintTo(const LinkCase& row, std::ostream* out) {
    *out << row.name;
}

class StickKindTest : public StickTest, public testing::WithParamInterface<LinkCase> {
  protected:
    void SetUp() override {
        StickTest::SetUp();
        calls.secondLinks = GetParam().secondLinks;
    }
};

TEST_P(StickKindTest, MovesAndCopiesLandWithTheirBytesAndNames) {
    ASSERT_TRUE(Copy("song.mp3", "dest\\Copy.mp3"));
    ASSERT_TRUE(Move("song.mp3", "New.mp3"));
    ASSERT_TRUE(Move("new.mp3", "dest\\Moved.mp3"));
    EXPECT_EQ(Entries(), Names{"Dest"});
    EXPECT_EQ(Entries("Dest"), (Names{"Copy.mp3", "Moved.mp3", "Taken.mp3"}));
    EXPECT_EQ(drive.Read("Dest/Copy.mp3"), "song");
    EXPECT_EQ(drive.Read("Dest/Moved.mp3"), "song");
    EXPECT_EQ(drive.Read("Dest/Taken.mp3"), "taken");
}

TEST_P(StickKindTest, CaseOnlyRenameChangesTheName) {
    ASSERT_TRUE(Move("song.mp3", "Song.mp3"));
    EXPECT_EQ(Entries(), (Names{"Dest", "Song.mp3"}));
    EXPECT_EQ(drive.Read("Song.mp3"), "song");
}

// The folder's entries decide, not the rename's answer alone: another entry of
// the name, made in the instant before the rename, fails it.
TEST_P(StickKindTest, CaseOnlyRenameMeetingAnotherEntryOfTheNameFails) {
    calls.meanwhile = [&](StickCalls::Call call, const char*) {
        if (call == StickCalls::Call::RenameNoReplace &&
            !test_support::Exists(drive.Real("SONG.MP3")))
            drive.Write("SONG.MP3", "other");
    };
    EXPECT_EQ(Move("song.mp3", "Song.mp3").error, TransferError::NameTaken);
    EXPECT_EQ(Entries(), (Names{"Dest", "SONG.MP3", "song.mp3"}));
    EXPECT_EQ(drive.Read("song.mp3"), "song");
    EXPECT_EQ(drive.Read("SONG.MP3"), "other");
}

// Another program makes the name, in either case, just before the second link
// would stand in for the rename: neither kind of stick replaces it.
TEST_P(StickKindTest, NameMadeJustBeforeTheLinkIsNeverReplaced) {
    for (const char* other : {"New.mp3", "NEW.MP3"}) {
        calls.meanwhile = [&](StickCalls::Call call, const char* name) {
            if (call == StickCalls::Call::Link && std::string(name) == "New.mp3")
                drive.Write(std::string("Dest/") + other, "other");
        };
        for (bool copy : {false, true}) {
            SCOPED_TRACE(std::string(other) + (copy ? ", copy" : ", move"));
            const TransferResult result =
                copy ? Copy("song.mp3", "dest\\New.mp3") : Move("song.mp3", "dest\\New.mp3");
            EXPECT_EQ(result.error, TransferError::NameTaken);
            EXPECT_EQ(Entries("Dest"), (Names{other, "Taken.mp3"}));
            EXPECT_EQ(drive.Read(std::string("Dest/") + other), "other");
            EXPECT_EQ(drive.Read("song.mp3"), "song");
            ASSERT_EQ(unlink(drive.Real(std::string("Dest/") + other).c_str()), 0);
        }
    }
}

const LinkCase kLinkCases[] = {{"NoSecondLinks", false}, {"SecondLinks", true}};

INSTANTIATE_TEST_SUITE_P(Sticks, StickKindTest, testing::ValuesIn(kLinkCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The name is reserved before the rename goes over it: one that another program
// takes first, in any case, or puts its own file under after the reservation,
// is not replaced, and no reservation is left.
struct OtherNameCase {
    const char* name;
    const char* other;  // what the other program makes
};

class ReservedNameTest : public StickTest, public testing::WithParamInterface<OtherNameCase> {};

TEST_P(ReservedNameTest, NameTakenMeanwhileIsNeverReplaced) {
    const std::string other = GetParam().other;
    calls.meanwhile = [&](StickCalls::Call call, const char* name) {
        if (call == StickCalls::Call::CreateExclusive && std::string(name) == "New.mp3")
            drive.Write("Dest/" + other, "other");
    };
    for (bool copy : {false, true}) {
        SCOPED_TRACE(copy ? "copy" : "move");
        const TransferResult result =
            copy ? Copy("song.mp3", "dest\\New.mp3") : Move("song.mp3", "dest\\New.mp3");
        EXPECT_EQ(result.error, TransferError::NameTaken);
        EXPECT_EQ(Entries("Dest"), (Names{other, "Taken.mp3"}));
        EXPECT_EQ(drive.Read("Dest/" + other), "other");
        EXPECT_EQ(drive.Read("song.mp3"), "song");
        ASSERT_EQ(unlink(drive.Real("Dest/" + other).c_str()), 0);
    }
}

const OtherNameCase kOtherNames[] = {{"SameCase", "New.mp3"}, {"OtherCase", "NEW.MP3"}};

INSTANTIATE_TEST_SUITE_P(Names, ReservedNameTest, testing::ValuesIn(kOtherNames),
                         [](const auto& info) { return std::string(info.param.name); });

// A stick answers as StickCalls does, and another program replaces each
// reservation as soon as it is made.
class ReservationReplacedCalls : public StickCalls {
  public:
    explicit ReservationReplacedCalls(const TempDrive& drive) : m_drive(drive) {}
    int CreateExclusive(int folder, const char* name) const override {
        const int fd = StickCalls::CreateExclusive(folder, name);
        if (fd >= 0 && std::string(name) == "New.mp3") {
            m_drive.Write("Dest/other", "other");
            std::rename(m_drive.Real("Dest/other").c_str(), m_drive.Real("Dest/New.mp3").c_str());
        }
        return fd;
    }

  private:
    const TempDrive& m_drive;
};

TEST_F(StickTest, ReservationReplacedBeforeTheRenameIsLeftToItsOwner) {
    const ReservationReplacedCalls replacing(drive);
    const platform::FileSystemCallsScope scope(replacing);
    EXPECT_EQ(Move("song.mp3", "dest\\New.mp3").error, TransferError::NameTaken);
    EXPECT_EQ(Entries("Dest"), (Names{"New.mp3", "Taken.mp3"}));
    EXPECT_EQ(drive.Read("Dest/New.mp3"), "other");
    EXPECT_EQ(drive.Read("song.mp3"), "song");
}

struct HoldCase {
    const char* name;
    int modeError;
    int timesError;
};

class CopyAttributesTest : public StickTest, public testing::WithParamInterface<HoldCase> {};

// What the file system cannot hold is left out; the data and the rest are kept.
TEST_P(CopyAttributesTest, ModeOrTimesTheStickCannotHoldDoNotFailTheCopy) {
    calls.modeError = GetParam().modeError;
    calls.timesError = GetParam().timesError;
    const timespec times[2] = {{1'000'000'000, 0}, {1'234'567'890, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, drive.Real("song.mp3").c_str(), times, 0), 0);
    ASSERT_TRUE(Copy("song.mp3", "dest\\Copy.mp3"));
    EXPECT_EQ(drive.Read("Dest/Copy.mp3"), "song");
    EXPECT_EQ(Entries("Dest"), (Names{"Copy.mp3", "Taken.mp3"}));
    if (GetParam().timesError == 0) {
        EXPECT_EQ(StatOf(drive.Real("Dest/Copy.mp3")).st_mtim.tv_sec, 1'234'567'890);
    }
}

const HoldCase kCannotHold[] = {
    {"NoModesThroughFuse", ENOSYS, 0},
    {"ModeRefusedByTheKernelsFat", EPERM, 0},
    {"NoModesNorTimes", EOPNOTSUPP, EPERM},
    {"NoTimes", 0, ENOSYS},
};

INSTANTIATE_TEST_SUITE_P(Sticks, CopyAttributesTest, testing::ValuesIn(kCannotHold),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StickTest, OtherFailureToSetTheModeFailsTheCopyAndLeavesNothing) {
    calls.modeError = EIO;
    EXPECT_EQ(Copy("song.mp3", "dest\\Copy.mp3").error, TransferError::ReadWriteError);
    calls.modeError = ENOSPC;
    EXPECT_EQ(Copy("song.mp3", "dest\\Copy.mp3").error, TransferError::DiskFull);
    EXPECT_EQ(Entries("Dest"), Names{"Taken.mp3"});
}

// Another program makes the name in other case while the data is copied: the
// copy does not take its name beside that one.
TEST_F(StickTest, NameMadeInOtherCaseDuringTheCopyIsSeenBeforeTheCopyTakesItsName) {
    calls.meanwhile = [&](StickCalls::Call call, const char*) {
        if (call == StickCalls::Call::SetTimes) drive.Write("Dest/TITLE.MP3", "other");
    };
    EXPECT_EQ(Copy("song.mp3", "dest\\Title.mp3").error, TransferError::NameTaken);
    EXPECT_EQ(Entries("Dest"), (Names{"TITLE.MP3", "Taken.mp3"}));
    EXPECT_EQ(drive.Read("Dest/TITLE.MP3"), "other");
}

// /dev/shm is a file system of its own, apart from /tmp.
class StickAcrossFileSystemsTest : public testing::Test {
  protected:
    void SetUp() override {
        if (StatOf("/dev/shm").st_dev == StatOf("/tmp").st_dev)
            GTEST_SKIP() << "needs /dev/shm and /tmp on different file systems";
        drive.emplace('c', "/tmp");
        stick.emplace('d', "/dev/shm");
        drive->Write("Song.mp3", "song");
    }
    std::optional<TempDrive> drive;
    std::optional<TempDrive> stick;
    test_support::StickScope scope;
};

TEST_F(StickAcrossFileSystemsTest, MoveLandsAndTheSourceGoes) {
    ASSERT_TRUE(MoveFile("c:\\song.mp3", "d:\\Moved.mp3"));
    EXPECT_EQ(stick->Read("Moved.mp3"), "song");
    EXPECT_EQ(EntriesOf(stick->Root()), Names{"Moved.mp3"});
    EXPECT_TRUE(EntriesOf(drive->Root()).empty());
}

// The file that another program put under the source's name while the copy was
// made is not the one copied: it stays, and so does the copy.
TEST_F(StickAcrossFileSystemsTest, FilePutInTheSourcesPlaceMeanwhileStays) {
    scope.calls.meanwhile = [&](StickCalls::Call call, const char*) {
        if (call != StickCalls::Call::SetTimes) return;
        drive->Write("other", "other");
        ASSERT_EQ(std::rename(drive->Real("other").c_str(), drive->Real("Song.mp3").c_str()), 0);
    };
    EXPECT_EQ(MoveFile("c:\\song.mp3", "d:\\Moved.mp3").error, TransferError::Changed);
    EXPECT_EQ(drive->Read("Song.mp3"), "other");
    EXPECT_EQ(stick->Read("Moved.mp3"), "song");
    EXPECT_EQ(EntriesOf(stick->Root()), Names{"Moved.mp3"});
}

TEST_F(StickAcrossFileSystemsTest, NameMadeInOtherCaseDuringTheCopyKeepsTheSource) {
    scope.calls.meanwhile = [&](StickCalls::Call call, const char*) {
        if (call == StickCalls::Call::SetTimes) stick->Write("MOVED.MP3", "other");
    };
    EXPECT_EQ(MoveFile("c:\\song.mp3", "d:\\Moved.mp3").error, TransferError::NameTaken);
    EXPECT_EQ(drive->Read("Song.mp3"), "song");
    EXPECT_EQ(stick->Read("MOVED.MP3"), "other");
    EXPECT_EQ(EntriesOf(stick->Root()), Names{"MOVED.MP3"});
}

}  // namespace
