#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/WorkPool.h"
#include "tests/mainwnd/AboutRecorder.h"
#include "tests/mainwnd/MainWindowFixture.h"
#include "tests/support/Files.h"

namespace {

using fixture::PrintTo;

enum { kTitleColumn = 1 };

// c:\Music holds two tagged files and an untagged one.
class WaitingTest : public MainWindowFixture {
  public:
    using MainWindowFixture::m_driver;
    using MainWindowFixture::m_window;
    using MainWindowFixture::Open;

  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        MakeFolder("Music");
        WriteTagged("Music/a.mp3", {.title = "beta"});
        WriteTagged("Music/b.mp3", {.title = "alpha"});
        WriteFile("Music/c.mp3", fixture::kAudio);
        // As for a user's folder, its last change lies further back than the
        // file system's coarse clock: its listing is then sure of it, and a
        // path opened later changes no slot of the folder cache.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        StartWindow();
    }
};

using Step = void (*)(WaitingTest&);

void Nothing(WaitingTest&) {}
void OpenMusic(WaitingTest& test) {
    test.Open("Music");
}
void OpenMusicAndSelectAll(WaitingTest& test) {
    OpenMusic(test);
    test.m_driver.SelectAll(IDC_FILE_LIST);
}
void SortByTitle(WaitingTest& test) {
    test.m_driver.ClickColumnHeader(IDC_FILE_LIST, kTitleColumn);
}
void SaveNewAlbum(WaitingTest& test) {
    test.m_driver.SetText(IDC_ALBUM, "New");
    test.m_driver.Click(IDC_SAVE_TAG);
}

// A handler that waits for the work pool lets paints through: a listing while
// the pool reads the folder and the trailers, a sort while it sorts the keys, a
// save while it writes the trailers.
struct LongAction {
    const char* name;
    Step before;  // in c:\, the window started
    Step act;
    std::vector<std::string> rows;  // what the list shows after it
};

const LongAction kListing{"Listing", &Nothing, &OpenMusic, {"..", "a.mp3", "b.mp3", "c.mp3"}};
const LongAction kSort{"Sort", &OpenMusic, &SortByTitle, {"..", "c.mp3", "b.mp3", "a.mp3"}};
const LongAction kSave{
    "Save", &OpenMusicAndSelectAll, &SaveNewAlbum, {"..", "a.mp3", "b.mp3", "c.mp3"}};

class SystemMenuWhileWaitingTest : public WaitingTest,
                                   public testing::WithParamInterface<LongAction> {};

// The item was chosen while the handler waited; the command runs once the
// handler is done.
TEST_P(SystemMenuWhileWaitingTest, TheChosenCommandRunsOnceTheHandlerIsDone) {
    const LongAction& action = GetParam();
    AboutRecorder application;
    action.before(*this);
    m_driver.WhileNextWorkWaits([&] {
        m_driver.SystemMenu(IDM_ABOUTBOX);
        EXPECT_EQ(application.abouts, 0);
    });
    action.act(*this);
    EXPECT_EQ(application.abouts, 1);
    EXPECT_EQ(application.aboutsWhileWaiting, 0);
    EXPECT_EQ(Names(), action.rows);
}

INSTANTIATE_TEST_SUITE_P(LongActions, SystemMenuWhileWaitingTest,
                         testing::Values(kListing, kSort, kSave),
                         [](const testing::TestParamInfo<LongAction>& info) {
                             return std::string(info.param.name);
                         });

// A call that the program did not post itself runs inside the wait; when it
// would change what the work reads, the program ends, naming what.
struct ChangeCase {
    const char* name;
    LongAction action;
    Step change;
    const char* refused;
};

class WaitRuleDeathTest : public WaitingTest, public testing::WithParamInterface<ChangeCase> {};

TEST_P(WaitRuleDeathTest, AChangeOfWhatTheWorkReadsEndsTheProgram) {
    if (!platform::kWaitsChecked) GTEST_SKIP() << "a Release build does not check";
    // The pool's threads do not live on in a forked child: the child starts anew.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const ChangeCase& row = GetParam();
    row.action.before(*this);
    const test_support::ChildFixturesInside childFixtures;
    EXPECT_DEATH(
        {
            m_driver.WhileNextWorkWaits([&] { row.change(*this); });
            row.action.act(*this);
        },
        std::string(row.refused) + " changed while its thread waits for the work pool");
}

void Close(WaitingTest& test) {
    test.m_window->SendMessage(WM_CLOSE);
}
void RemoveTags(WaitingTest& test) {
    test.m_window->SendMessage(WM_COMMAND, IDC_REMOVE_TAG);
}

const ChangeCase kChangeCases[] = {
    {"CloseWhileListing", kListing, &Close, "the record list"},
    {"CloseWhileSorting", kSort, &Close, "the record list"},
    {"CloseWhileSaving", kSave, &Close, "the record list"},
    {"RemoveTagsWhileSorting",
     {"Sort", &OpenMusicAndSelectAll, &SortByTitle, {}},
     &RemoveTags,
     "the list's rows"},
};

INSTANTIATE_TEST_SUITE_P(Changes, WaitRuleDeathTest, testing::ValuesIn(kChangeCases),
                         [](const testing::TestParamInfo<ChangeCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
