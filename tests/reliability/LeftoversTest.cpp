// What a killed run leaves in a folder is settled when the folder is listed
// next: a song under a hidden rename name gets its name back, and the user is
// told; a hidden copy that no program is writing goes.
#include <signal.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/fs/FileOps.h"
#include "tests/reliability/HeldByAnotherProcess.h"
#include "tests/reliability/ReliabilityFixture.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/StickCalls.h"

namespace {

using Texts = std::vector<std::string>;
using test_support::StickCalls;

const std::string kSong = fixture::Tagged({.title = "Song"});
const std::string kGivenBack =
    "A rename that was stopped had left these files under a hidden name.\n"
    "They have their names again:";

class LeftoversTest : public ReliabilityFixture {
  protected:
    void ExpectGivenBack(const std::string& programPath) const {
        ExpectOnlyBox(kGivenBack + "\n" + programPath);
        ASSERT_FALSE(Boxes().empty());
        EXPECT_EQ(Boxes()[0].caption, "Files put back");
    }
};

struct LeftoverCase {
    const char* name;
    Texts before;           // files put in the folder: names, the first a leftover
    Texts after;            // the names on disk after the listing
    std::string givenBack;  // the program path the box names; empty: no box
};

const LeftoverCase kLeftovers[] = {
    {"DeadCopy", {".sonvella-copy-abc123", "keep.mp3"}, {"keep.mp3"}, ""},
    {"FileThatOnlyBeginsLikeACopy",
     {".sonvella-copy-of-my-notes", "keep.mp3"},
     {".sonvella-copy-of-my-notes", "keep.mp3"},
     ""},
    {"SongUnderARenameName", {".sonvella-rename-abc123-Song.mp3"}, {"Song.mp3"}, "c:\\Song.mp3"},
    {"SongWhoseNameIsTakenMeanwhile",
     {".sonvella-rename-abc123-Song.mp3", "SONG.MP3"},
     {"SONG.MP3", "Song01.mp3"},
     "c:\\Song01.mp3"},
    {"SongOfAnEarlierVersion",
     {".sonvella-rename-abc123"},
     {"sonvella-rename-abc123.mp3"},
     "c:\\sonvella-rename-abc123.mp3"},
};

void PrintTo(const LeftoverCase& row, std::ostream* out) {
    *out << row.name;
}

class LeftoverCaseTest : public LeftoversTest, public testing::WithParamInterface<LeftoverCase> {};

TEST_P(LeftoverCaseTest, ListingSettlesWhatAKilledRunLeft) {
    for (const std::string& name : GetParam().before) WriteFile(name, kSong);
    StartWindow();
    EXPECT_EQ(Entries(), GetParam().after);
    for (const std::string& name : GetParam().after) EXPECT_EQ(ReadFile(name), kSong) << name;
    if (GetParam().givenBack.empty()) {
        EXPECT_TRUE(Boxes().empty());
    } else {
        ExpectGivenBack(GetParam().givenBack);
    }
}

INSTANTIATE_TEST_SUITE_P(Leftovers, LeftoverCaseTest, testing::ValuesIn(kLeftovers),
                         [](const auto& info) { return std::string(info.param.name); });

// An empty file under a rename name only reserved that name; a folder named
// like a leftover is no leftover.
TEST_F(LeftoversTest, ReservationsGoAndFoldersStay) {
    WriteFile(".sonvella-rename-abc123-Song.mp3", "");
    MakeFolder(".sonvella-copy-abc123");
    WriteFile(".sonvella-copy-abc123/inside.mp3", kSong);
    StartWindow();
    EXPECT_EQ(Entries(), Texts{".sonvella-copy-abc123"});
    EXPECT_EQ(ReadFile(".sonvella-copy-abc123/inside.mp3"), kSong);
    EXPECT_TRUE(Boxes().empty());
}

// Another run of the program writes the copy: it holds its lock until the copy
// has its name.
TEST_F(LeftoversTest, CopyBeingWrittenStays) {
    WriteFile("keep.mp3", kSong);
    WriteFile(".sonvella-copy-abc123", "partial");
    {
        const HeldByAnotherProcess writer(C().Real(".sonvella-copy-abc123"),
                                          HeldByAnotherProcess::Lock::Exclusive);
        ASSERT_TRUE(writer.LockHeld());
        StartWindow();
        EXPECT_EQ(Entries(), (Texts{".sonvella-copy-abc123", "keep.mp3"}));
    }
    m_driver.SelectDropDown(IDC_DRIVE, "c:");
    EXPECT_EQ(Entries(), Texts{"keep.mp3"});
}

// A copy onto a stick, in a child killed once the data is written, before the
// copy has its name.
void CopyAndKillBeforeTheName(const std::string& from, const std::string& to) {
    test_support::RunInChild([&] {
        test_support::StickScope stick;
        stick.calls.meanwhile = [](StickCalls::Call call, const char*) {
            if (call == StickCalls::Call::ChangeMode) raise(SIGKILL);
        };
        return CopyFile(from.c_str(), to.c_str(), true) ? 0 : 1;
    });
}

TEST_F(LeftoversTest, CopyOfAKilledRunGoes) {
    WriteFile("song.mp3", kSong);
    MakeFolder("Dest");
    CopyAndKillBeforeTheName(C().Program("song.mp3"), C().Program("Dest\\Copy.mp3"));
    const Texts left = Entries("Dest");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(left[0].starts_with(".sonvella-copy-")) << left[0];

    StartWindow();
    Open("Dest");
    EXPECT_TRUE(Entries("Dest").empty());
    EXPECT_EQ(Names(), Texts{".."});
    EXPECT_TRUE(Boxes().empty());
}

// The rename of a song on a stick to its name in other case, in a child killed
// in the instant between its two renames.
void RenameAndKillBetweenTheRenames(const std::string& from, const std::string& to,
                                    const char* newName) {
    test_support::RunInChild([&] {
        test_support::StickScope stick;
        int tries = 0;
        stick.calls.meanwhile = [&](StickCalls::Call call, const char* name) {
            if (call == StickCalls::Call::RenameNoReplace && std::string(name) == newName &&
                ++tries == 2)
                raise(SIGKILL);
        };
        return MoveFile(from.c_str(), to.c_str()) ? 0 : 1;
    });
}

TEST_F(LeftoversTest, SongOfARenameKilledHalfwayGetsItsNameBack) {
    WriteFile("song.mp3", kSong);
    RenameAndKillBetweenTheRenames(C().Program("song.mp3"), C().Program("Song.mp3"), "Song.mp3");
    const Texts left = Entries();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(left[0].starts_with(".sonvella-rename-")) << left[0];
    EXPECT_TRUE(left[0].ends_with("-song.mp3")) << left[0];

    StartWindow();
    EXPECT_EQ(Entries(), Texts{"song.mp3"});
    EXPECT_EQ(ReadFile("song.mp3"), kSong);
    EXPECT_EQ(Names(), Texts{"song.mp3"});
    ExpectGivenBack("c:\\song.mp3");
}

}  // namespace
