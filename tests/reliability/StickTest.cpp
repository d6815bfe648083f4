// Songs put onto a player's stick, as a new user would: copied and moved from
// the home folder, copied within the stick, renamed in case only. The stick is
// a real exFAT or FAT32 image mounted through its FUSE driver where the machine
// allows, and always a folder whose file system calls answer as such a stick's.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/reliability/ReliabilityFixture.h"
#include "tests/support/MountedStick.h"
#include "tests/support/StickCalls.h"
#include "tests/support/WithoutPermissionOverride.h"

namespace {

using Texts = std::vector<std::string>;

struct StickRow {
    const char* name;
    const test_support::StickKind* kind;  // nullptr: a folder answering as a stick
};

const test_support::StickKind kExfat{
    "exFAT",
    16u << 20,
    {"mkfs.exfat", "IMAGE"},
    {"mount", "-t", "exfat-fuse", "-o", "loop", "IMAGE", "FOLDER"}};
const test_support::StickKind kFat32{"FAT32",
                                     40u << 20,
                                     {"mkfs.vfat", "-F", "32", "IMAGE"},
                                     {"fusefat", "-o", "rw+", "IMAGE", "FOLDER"}};

const StickRow kSticks[] = {
    {"AnsweringAsAStick", nullptr},
    {"ExfatThroughFuse", &kExfat},
    {"Fat32ThroughFuse", &kFat32},
};

void PrintTo(const StickRow& row, std::ostream* out) {
    *out << row.name;
}

std::string Song(const std::string& title, std::size_t audioBytes = 0) {
    return std::string(audioBytes, 'a') + fixture::Tagged({.title = title});
}

// Every name below a folder, relative to it, in byte order.
Texts Tree(const std::string& root) {
    Texts names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        names.push_back(std::filesystem::relative(entry.path(), root).string());
    std::sort(names.begin(), names.end());
    return names;
}

// Drive d: is the stick.
class StickFixture : public ReliabilityFixture {
  protected:
    // False, with the test skipped, when the machine cannot mount the stick.
    bool Attach(const StickRow& row) {
        if (row.kind == nullptr) {
            m_folder = std::make_unique<test_support::TempDrive>('d', "/tmp", DRIVE_REMOVABLE);
            m_calls = std::make_unique<test_support::StickScope>();
            m_root = m_folder->Root();
            return true;
        }
        m_mounted = std::make_unique<test_support::MountedStick>(*row.kind, 'd');
        m_root = m_mounted->Root();
        return m_mounted->Mounted();
    }
    std::string WhyNotAttached() const {
        return std::string("the stick cannot be mounted here: ") + m_mounted->WhyNot();
    }
    std::string OnStick(const std::string& relative) const { return m_root + "/" + relative; }
    void WriteOnStick(const std::string& relative, const std::string& bytes) const {
        test_support::WriteBytes(OnStick(relative), bytes);
    }
    std::string ReadOnStick(const std::string& relative) const {
        return test_support::ReadBytes(OnStick(relative));
    }
    // The calls of the folder that answers as a stick.
    test_support::StickCalls& Calls() const { return m_calls->calls; }

  private:
    std::unique_ptr<test_support::MountedStick> m_mounted;
    std::unique_ptr<test_support::TempDrive> m_folder;
    std::unique_ptr<test_support::StickScope> m_calls;
    std::string m_root;
};

class StickTest : public StickFixture, public testing::WithParamInterface<StickRow> {
  protected:
    void SetUp() override {
        if (!Attach(GetParam())) GTEST_SKIP() << WhyNotAttached();
    }
};

TEST_P(StickTest, SongsLandWithTheirBytesAndNames) {
    WriteFile("1.mp3", Song("Alpha", 300'000));
    WriteFile("2.mp3", Song("Beta"));
    WriteFile("3.mp3", Song("Gamma"));
    test_support::SetMode(C().Real("1.mp3"), 0640);
    test_support::MakeFolder(OnStick("Music"));
    WriteOnStick("song.mp3", Song("Song"));
    StartWindow();

    SelectNames({"1.mp3", "2.mp3"});
    Transfer(ID_FILE_COPY_BY_TAG_FIELDS, "%2", {"d:"});
    SelectNames({"3.mp3"});
    Transfer(ID_FILE_RENAME_BY_TAG, "%2", {"d:"});
    m_driver.SelectDropDown(IDC_DRIVE, "d:");
    SelectNames({"alpha.mp3", "beta.mp3"});
    Transfer(ID_FILE_COPY_BY_TAG_FIELDS, "%2", {"d:", "music"});
    SelectNames({"song.mp3"});
    Transfer(ID_FILE_RENAME_BY_TAG, "%2");

    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Tree(OnStick("")), (Texts{"Alpha.mp3", "Beta.mp3", "Gamma.mp3", "Music",
                                        "Music/Alpha.mp3", "Music/Beta.mp3", "Song.mp3"}));
    EXPECT_EQ(ReadOnStick("Alpha.mp3"), Song("Alpha", 300'000));
    EXPECT_EQ(ReadOnStick("Music/Alpha.mp3"), Song("Alpha", 300'000));
    EXPECT_EQ(ReadOnStick("Beta.mp3"), Song("Beta"));
    EXPECT_EQ(ReadOnStick("Music/Beta.mp3"), Song("Beta"));
    EXPECT_EQ(ReadOnStick("Gamma.mp3"), Song("Gamma"));
    EXPECT_EQ(ReadOnStick("Song.mp3"), Song("Song"));
    EXPECT_EQ(Entries(), (Texts{"1.mp3", "2.mp3"}));
    EXPECT_EQ(ReadFile("1.mp3"), Song("Alpha", 300'000));
}

TEST_P(StickTest, NameTakenInAnyCaseIsToldAndNothingIsReplaced) {
    WriteFile("1.mp3", Song("Alpha"));
    WriteFile("2.mp3", Song("Beta"));
    WriteOnStick("ALPHA.MP3", "theirs");
    WriteOnStick("Beta.mp3", "theirs too");
    StartWindow();

    SelectNames({"1.mp3", "2.mp3"});
    Transfer(ID_FILE_COPY_BY_TAG_FIELDS, "%2", {"d:"});
    ExpectOnlyBox(
        "2 of 2 files could not be copied:\nc:\\1.mp3: name taken\nc:\\2.mp3: name taken");
    EXPECT_EQ(Tree(OnStick("")), (Texts{"ALPHA.MP3", "Beta.mp3"}));
    EXPECT_EQ(ReadOnStick("ALPHA.MP3"), "theirs");
    EXPECT_EQ(ReadOnStick("Beta.mp3"), "theirs too");
}

INSTANTIATE_TEST_SUITE_P(Sticks, StickTest, testing::ValuesIn(kSticks),
                         [](const auto& info) { return std::string(info.param.name); });

class CaseOnlyRenameTest : public StickFixture {
  protected:
    void SetUp() override {
        Attach(kSticks[0]);
        WriteFile("keep.mp3", Song("Keep"));  // an empty home folder is "not ready"
        WriteOnStick("song.mp3", Song("Song"));
        StartWindow();
        m_driver.SelectDropDown(IDC_DRIVE, "d:");
        SelectNames({"song.mp3"});
    }
};

// The file is the only entry of its new name, but the rename cannot be made: it
// keeps its name and the user is told, rather than told that it was renamed.
TEST_F(CaseOnlyRenameTest, RenameOnAStickWrittenByNoOneIsTold) {
    if (test_support::RanInChildWithoutPermissionOverride()) return;
    test_support::SetMode(OnStick(""), 0555);
    Transfer(ID_FILE_RENAME_BY_TAG, "%2");
    test_support::SetMode(OnStick(""), 0755);
    ExpectOnlyBox("1 of 1 files could not be moved:\nd:\\song.mp3: no permission");
    EXPECT_EQ(Tree(OnStick("")), Texts{"song.mp3"});
    EXPECT_EQ(ReadOnStick("song.mp3"), Song("Song"));
}

// The rename meets another entry of the new name, made in the instant before it.
TEST_F(CaseOnlyRenameTest, RenameMeetingAnotherEntryOfTheNameIsTold) {
    Calls().meanwhile = [&](test_support::StickCalls::Call call, const char*) {
        if (call == test_support::StickCalls::Call::RenameNoReplace)
            WriteOnStick("SONG.MP3", "theirs");
    };
    Transfer(ID_FILE_RENAME_BY_TAG, "%2");
    ExpectOnlyBox("1 of 1 files could not be moved:\nd:\\song.mp3: name taken");
    EXPECT_EQ(Tree(OnStick("")), (Texts{"SONG.MP3", "song.mp3"}));
    EXPECT_EQ(ReadOnStick("song.mp3"), Song("Song"));
    EXPECT_EQ(ReadOnStick("SONG.MP3"), "theirs");
}

// A song larger than what is free on a small exFAT stick.
class FullStickTest : public StickFixture {
  protected:
    void SetUp() override {
        if (!Attach(kSticks[1])) GTEST_SKIP() << WhyNotAttached();
    }
};

TEST_F(FullStickTest, FullStickIsToldAndLeavesNoPartialCopy) {
    WriteFile("1.mp3", Song("Small"));
    WriteFile("2.mp3", Song("Large", 17u << 20));
    StartWindow();

    SelectNames({"1.mp3", "2.mp3"});
    Transfer(ID_FILE_RENAME_BY_TAG, "%2", {"d:"});
    ExpectOnlyBox("1 of 2 files could not be moved:\nc:\\2.mp3: disk full");
    EXPECT_EQ(Tree(OnStick("")), Texts{"Small.mp3"});
    EXPECT_EQ(ReadOnStick("Small.mp3"), Song("Small"));
    EXPECT_EQ(Entries(), Texts{"2.mp3"});
    EXPECT_EQ(ReadFile("2.mp3"), Song("Large", 17u << 20));
}

}  // namespace
