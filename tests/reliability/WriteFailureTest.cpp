// A write that stops part-way, as on a full disk: the file keeps its old length
// and bytes, the user is told, and the other files are written.
#include <string>

#include "tests/reliability/FileSizeLimit.h"
#include "tests/reliability/ReliabilityFixture.h"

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
