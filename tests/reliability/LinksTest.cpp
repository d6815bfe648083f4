// Entries named like songs that lead elsewhere: links out of the drive, to a
// device, to a song in another folder, and a link put in a listed file's place
// after the listing. Only a link to a song is followed; what the others lead to
// is never read, written, moved or copied, and the user is told.
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <tuple>
#include <vector>

#include "tests/reliability/ReliabilityFixture.h"

namespace {

constexpr int kTagged = 2;
constexpr int kUnreadable = 3;

using Texts = std::vector<std::string>;

const std::string kProfile = "export PATH=/usr/bin\n";
const std::string kOutsideSong = fixture::kAudio + "outside";
const TestTag kListedTag{.title = "Listed"};

// What the link leads to lies outside drive c:.
class Outside {
  public:
    Outside() {
        test_support::WriteBytes(Path("profile"), kProfile);
        test_support::WriteBytes(Path("song.mp3"), fixture::Tagged({.title = "Elsewhere"}));
        test_support::WriteBytes(Path("victim.mp3"), kOutsideSong);
    }
    std::string Path(const std::string& name) const { return m_folder.PathOf(name); }

  private:
    test_support::TempFolder m_folder;
};

struct LinkCase {
    const char* name;
    // Makes Music/entry.mp3 before the listing (real path of it, the outside folder).
    void (*before)(const std::string& entry, const Outside& outside);
    // Changes it after the listing; may be null.
    void (*after)(const std::string& entry, const Outside& outside);
    int image;                        // as listed
    bool follows;                     // the link is a song's and the actions reach the song
    const char* transferReason = "";  // what a move or a copy tells when refused
};

void LinkTo(const std::string& target, const std::string& entry) {
    ASSERT_EQ(symlink(target.c_str(), entry.c_str()), 0) << entry;
}

const LinkCase kCases[] = {
    {"LinkOutOfTheDriveToAFileNotNamedLikeASong",
     [](const std::string& entry, const Outside& out) { LinkTo(out.Path("profile"), entry); },
     nullptr, kUnreadable, false, "not a song file"},
    {"LinkToTheNullDevice",
     [](const std::string& entry, const Outside&) { LinkTo("/dev/null", entry); }, nullptr,
     kUnreadable, false, "not a song file"},
    {"Fifo",
     [](const std::string& entry, const Outside&) { ASSERT_EQ(mkfifo(entry.c_str(), 0644), 0); },
     nullptr, kUnreadable, false, "not a song file"},
    {"LinkPutInPlaceOfTheListedFile",
     [](const std::string& entry, const Outside&) {
         test_support::WriteBytes(entry, fixture::Tagged(kListedTag));
     },
     [](const std::string& entry, const Outside& out) {
         ASSERT_EQ(unlink(entry.c_str()), 0);
         LinkTo(out.Path("victim.mp3"), entry);
     },
     kTagged, false, "changed since it was listed"},
    {"LinkToASongInAnotherFolder",
     [](const std::string& entry, const Outside& out) { LinkTo(out.Path("song.mp3"), entry); },
     nullptr, kTagged, true},
};

void PrintTo(const LinkCase& row, std::ostream* out) {
    *out << row.name;
}

class LinksTest : public ReliabilityFixture,
                  public testing::WithParamInterface<std::tuple<LinkCase, Action>> {
  protected:
    std::string Entry() const { return C().Real("Music/entry.mp3"); }
    static std::string LinkTarget(const std::string& path) {
        char target[4096];
        const ssize_t length = readlink(path.c_str(), target, sizeof target);
        return length < 0 ? "" : std::string(target, static_cast<std::size_t>(length));
    }
    mode_t KindOfEntry() const {
        struct stat info {};
        EXPECT_EQ(lstat(Entry().c_str(), &info), 0);
        return info.st_mode & S_IFMT;
    }
    // The outside files and the entry as they were made.
    void ExpectUntouched(const Outside& outside, mode_t kind) const {
        EXPECT_EQ(test_support::ReadBytes(outside.Path("profile")), kProfile);
        EXPECT_EQ(test_support::ReadBytes(outside.Path("victim.mp3")), kOutsideSong);
        EXPECT_EQ(test_support::ReadBytes(outside.Path("song.mp3")),
                  fixture::Tagged({.title = "Elsewhere"}));
        EXPECT_EQ(Entries("Music"), Texts{"entry.mp3"});
        EXPECT_EQ(KindOfEntry(), kind);
        struct stat null {};
        ASSERT_EQ(stat("/dev/null", &null), 0);
        EXPECT_TRUE(S_ISCHR(null.st_mode));
    }
    void ExpectToldAbout(Action action, const LinkCase& row) const {
        const bool tagAction = action == Action::Remove || action == Action::Cut;
        // Remove and Cut pass over files listed without a tag: their rows tell.
        if (tagAction && row.image == kUnreadable) {
            EXPECT_TRUE(Boxes().empty());
            return;
        }
        ExpectOnlyBox(FailureText(action, "c:\\Music\\entry.mp3", row.transferReason));
    }
    void ExpectSongReached(Action action, const Outside& outside) const {
        const std::string song = outside.Path("song.mp3");
        EXPECT_TRUE(Boxes().empty());
        switch (action) {
            case Action::Save:
                EXPECT_EQ(test_support::ReadBytes(song),
                          fixture::Tagged({.title = kSavedTag.title}));
                return;
            case Action::Remove:
            case Action::Cut:
                EXPECT_EQ(test_support::ReadBytes(song), fixture::kAudio);
                return;
            case Action::Rename:
                ASSERT_EQ(Entries("Music"), Texts{"Elsewhere 01.mp3"});
                EXPECT_EQ(LinkTarget(C().Real("Music/Elsewhere 01.mp3")), song);
                EXPECT_EQ(test_support::ReadBytes(song), fixture::Tagged({.title = "Elsewhere"}));
                return;
            case Action::Copy:
                ASSERT_EQ(Entries("Music"), (Texts{"Elsewhere 01.mp3", "entry.mp3"}));
                EXPECT_EQ(ReadFile("Music/Elsewhere 01.mp3"),
                          fixture::Tagged({.title = "Elsewhere"}));
                EXPECT_EQ(LinkTarget(C().Real("Music/Elsewhere 01.mp3")), "");
                return;
        }
    }
};

TEST_P(LinksTest, OnlyALinkToASongIsFollowed) {
    const auto& [row, action] = GetParam();
    const Outside outside;
    MakeFolder("Music");
    row.before(Entry(), outside);
    StartWindow();
    Open("Music");
    ASSERT_EQ(m_driver.RowImage(IDC_FILE_LIST, Row("entry.mp3")), row.image);
    if (row.after != nullptr) row.after(Entry(), outside);
    const mode_t kind = KindOfEntry();
    m_driver.ClickRow(IDC_FILE_LIST, Row("entry.mp3"));
    Act(action);
    if (row.follows) {
        ExpectSongReached(action, outside);
        return;
    }
    ExpectUntouched(outside, kind);
    ExpectToldAbout(action, row);
}

INSTANTIATE_TEST_SUITE_P(Links, LinksTest,
                         testing::Combine(testing::ValuesIn(kCases),
                                          testing::Values(Action::Save, Action::Remove, Action::Cut,
                                                          Action::Rename, Action::Copy)),
                         CaseAndActionName<testing::TestParamInfo<LinksTest::ParamType>>);

}  // namespace
