// A write that stops part-way, as on a full disk: the file keeps its old length
// and bytes, the user is told, and the other files are written.
#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/fs/FileSizeSignal.h"
#include "tests/reliability/FileSizeLimit.h"
#include "tests/reliability/ReliabilityFixture.h"
#include "tests/support/ChildProcess.h"

namespace {

constexpr int kUntagged = 1;

const std::string kLong = fixture::kAudio + std::string(4000, 'l');
const std::string kShort = fixture::kAudio;

class WriteFailureTest : public ReliabilityFixture {
  protected:
    // Saves the selection while no file may grow past limit bytes.
    void SaveWithLimit(rlim_t limit) {
        FileSizeLimit fileSize(limit);
        ASSERT_TRUE(fileSize.IsSet());
        Act(Action::Save);
    }
};

TEST_F(WriteFailureTest, AppendThatCannotFinishLeavesTheFileAsItWas) {
    WriteFile("long.mp3", kLong);
    WriteFile("short.mp3", kShort);
    StartWindow();
    m_driver.SelectAll(IDC_FILE_LIST);
    SaveWithLimit(kLong.size() + 10);
    ExpectOnlyBox(FailureText(Action::Save, "c:\\long.mp3"));
    EXPECT_EQ(ReadFile("long.mp3"), kLong);
    EXPECT_EQ(m_driver.RowImage(IDC_FILE_LIST, Row("long.mp3")), kUntagged);
    EXPECT_EQ(ReadFile("short.mp3"), kShort + fixture::Trailer({.title = kSavedTag.title}));
}

// The limit falls inside the old trailer, so the write stops within it; every
// field differs, so that a mix of old and new would show.
TEST_F(WriteFailureTest, OverwriteThatCannotFinishLeavesTheOldTrailer) {
    const TestTag old{"t", "a", "b", "1", "c", 17};
    WriteFile("long.mp3", kLong + fixture::Trailer(old));
    StartWindow();
    m_driver.SelectAll(IDC_FILE_LIST);
    m_driver.SetText(IDC_ARTIST, "Artist");
    m_driver.SetText(IDC_ALBUM, "Album");
    m_driver.SetText(IDC_YEAR, "2000");
    m_driver.SetText(IDC_COMMENT, "Comment");
    m_driver.SelectDropDown(IDC_GENRE, "Jazz");
    SaveWithLimit(kLong.size() + 10);
    ExpectOnlyBox(FailureText(Action::Save, "c:\\long.mp3"));
    EXPECT_EQ(ReadFile("long.mp3"), kLong + fixture::Trailer(old));
}

}  // namespace

namespace {

// Records the texts of the message boxes shown in a child process.
class TextRecorder final : public platform::MessageBoxPresenter {
  public:
    int Present(const platform::MessageBoxRequest& request) override {
        texts.push_back(request.text);
        return IDOK;
    }
    std::vector<std::string> texts;
};

// A file size limit in a process that starts as the program does: the signal
// of the limit would end it, unless the start has made it ignore it.
TEST_F(WriteFailureTest, FileSizeLimitRefusesOneSaveAndTheOthersGoOn) {
    const std::vector<std::string> names = {"long.mp3", "a.mp3", "b.mp3"};
    WriteFile("long.mp3", kLong);
    WriteFile("a.mp3", kShort);
    WriteFile("b.mp3", kShort);
    const std::string refused = FailureText(Action::Save, C().Program("long.mp3"));
    const int result = test_support::RunInChild([&] {
        std::signal(SIGXFSZ, SIG_DFL);
        platform::IgnoreFileSizeSignal();
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = kLong.size() + 10;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
        TextRecorder recorder;
        platform::SetMessageBoxPresenter(&recorder);
        int saved = 0;
        for (const std::string& name : names) {
            TagRecord record{};
            record.LoadTag(C().Program(name).c_str());
            std::memcpy(record.title, "Saved", 6);
            saved += record.WriteTag() ? 1 : 0;
        }
        return saved == 2 && recorder.texts == std::vector<std::string>{refused} ? 0 : 1;
    });
    EXPECT_EQ(result, 0) << "-1: the child was ended by the limit";
    EXPECT_EQ(ReadFile("long.mp3"), kLong);
    for (const char* name : {"a.mp3", "b.mp3"})
        EXPECT_EQ(ReadFile(name), kShort + fixture::Trailer({.title = "Saved"})) << name;
}

}  // namespace
