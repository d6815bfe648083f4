// Another program changes or replaces a listed file before the user acts on it.
// The action looks at the file as it is then: nothing waits, nothing is cut that
// is no trailer, no entry is made or replaced, and the user is told.
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <tuple>

#include "tests/reliability/ReliabilityFixture.h"

namespace {

const std::string kAudio = fixture::kAudio + std::string(300, 'a');
const Action kTagActions[] = {Action::Save, Action::Remove, Action::Cut};
const Action kAllActions[] = {Action::Save, Action::Remove, Action::Cut, Action::Rename,
                              Action::Copy};

struct ChangeCase {
    const char* name;
    std::string left;  // the bytes that the other program leaves
};

const ChangeCase kChanges[] = {
    {"Shortened", kAudio.substr(0, 50)},
    {"TruncatedToZero", ""},
    {"TrailerStripped", kAudio},
};

void PrintTo(const ChangeCase& change, std::ostream* out) {
    *out << change.name;
}

class ChangedFileTest : public ReliabilityFixture,
                        public testing::WithParamInterface<std::tuple<ChangeCase, Action>> {};

// Save appends a new trailer to what is left; Remove and Cut find no trailer
// to cut and report the file.
TEST_P(ChangedFileTest, ActionTakesTheFileAsItIsNow) {
    const auto& [change, action] = GetParam();
    WriteFile("a.mp3", kAudio + fixture::Trailer(kTag));
    StartWindow();
    m_driver.ClickRow(IDC_FILE_LIST, 0);
    WriteFile("a.mp3", change.left);
    Act(action);
    if (action == Action::Save) {
        EXPECT_EQ(ReadFile("a.mp3"), change.left + fixture::Trailer(kSavedTag));
        EXPECT_TRUE(Boxes().empty());
    } else {
        EXPECT_EQ(ReadFile("a.mp3"), change.left);
        ExpectOnlyBox(FailureText(action, "c:\\a.mp3"));
    }
    if (action == Action::Cut) {
        EXPECT_EQ(m_driver.Text(IDC_CLIP_TITLE), kTag.title);
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, ChangedFileTest,
                         testing::Combine(testing::ValuesIn(kChanges),
                                          testing::ValuesIn(kTagActions)),
                         CaseAndActionName<testing::TestParamInfo<ChangedFileTest::ParamType>>);

struct ReplacementCase {
    const char* name;
    std::function<void(const std::string& realPath)> replace;
    std::vector<std::string> entriesAfter;
    const char* transferReason;  // what a move or a copy tells
};

void MakeFolderWithAFile(const std::string& realPath) {
    test_support::MakeFolder(realPath);
    test_support::WriteBytes(realPath + "/inside.mp3", "kept");
}

const ReplacementCase kReplacements[] = {
    {"Deleted", [](const std::string&) {}, {}, "not found"},
    {"ReplacedByAFolder", MakeFolderWithAFile, {"a.mp3"}, "changed since it was listed"},
    {"ReplacedByAFifo",
     [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); },
     {"a.mp3"},
     "changed since it was listed"},
};

void PrintTo(const ReplacementCase& replacement, std::ostream* out) {
    *out << replacement.name;
}

class ReplacedFileTest : public ReliabilityFixture,
                         public testing::WithParamInterface<std::tuple<ReplacementCase, Action>> {};

// A folder or a FIFO that took the file's name is never moved, copied or written.
TEST_P(ReplacedFileTest, ActionReportsTheFileAndLeavesWhatIsThereAlone) {
    const auto& [replacement, action] = GetParam();
    MakeFolder("Music");
    WriteTagged("Music/a.mp3", kTag);
    StartWindow();
    Open("Music");
    m_driver.ClickRow(IDC_FILE_LIST, Row("a.mp3"));
    ASSERT_EQ(unlink(C().Real("Music/a.mp3").c_str()), 0);
    replacement.replace(C().Real("Music/a.mp3"));
    Act(action);
    ExpectOnlyBox(FailureText(action, "c:\\Music\\a.mp3", replacement.transferReason));
    EXPECT_EQ(Entries("Music"), replacement.entriesAfter);
    struct stat info {};
    if (lstat(C().Real("Music/a.mp3").c_str(), &info) != 0) return;
    if (S_ISDIR(info.st_mode)) {
        EXPECT_EQ(Entries("Music/a.mp3"), std::vector<std::string>{"inside.mp3"});
        EXPECT_EQ(ReadFile("Music/a.mp3/inside.mp3"), "kept");
    } else {
        EXPECT_TRUE(S_ISFIFO(info.st_mode));
    }
}

INSTANTIATE_TEST_SUITE_P(Replacements, ReplacedFileTest,
                         testing::Combine(testing::ValuesIn(kReplacements),
                                          testing::ValuesIn(kAllActions)),
                         CaseAndActionName<testing::TestParamInfo<ReplacedFileTest::ParamType>>);

}  // namespace
