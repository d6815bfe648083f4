// Entries named like songs that are no files: a FIFO, a socket, a link to a
// device, links that lead nowhere. Listing them waits for nothing, and no action
// reads, writes, moves or copies through them.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/reliability/ReliabilityFixture.h"

namespace {

constexpr int kUnreadable = 3;

// Kept in byte order, because the list rows and Entries are both compared with it as a sequence; a
// new name has to go in at its sorted place.
const std::vector<std::string> kSpecial = {"device.mp3", "fifo.mp3", "loop.mp3", "nowhere.mp3",
                                           "socket.mp3"};

class SpecialEntriesTest : public ReliabilityFixture, public testing::WithParamInterface<Action> {
  protected:
    void SetUp() override {
        MakeFolder("Music");
        ASSERT_EQ(mkfifo(Real("fifo.mp3").c_str(), 0644), 0);
        // Reading /dev/zero never reaches an end, so code that followed this link to read a whole
        // file would not return.
        ASSERT_EQ(symlink("/dev/zero", Real("device.mp3").c_str()), 0);
        ASSERT_EQ(symlink("loop.mp3", Real("loop.mp3").c_str()), 0);
        // The target is never created. A write that followed the link could create it, which the
        // last check of the test would catch.
        ASSERT_EQ(symlink("missing.mp3", Real("nowhere.mp3").c_str()), 0);
        BindSocket(Real("socket.mp3"));
    }
    void TearDown() override {
        // The descriptor is still -1 when SetUp failed before the socket was made.
        if (m_socket >= 0) close(m_socket);
        ReliabilityFixture::TearDown();
    }
    std::string Real(const std::string& name) const { return C().Real("Music/" + name); }

  private:
    void BindSocket(const std::string& path) {
        m_socket = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Strictly less, since the copy below also takes the terminating zero: with the 108 bytes
        // that Linux gives sun_path, a path of 107 characters still fits.
        ASSERT_LT(path.size(), sizeof address.sun_path);
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        ASSERT_EQ(bind(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    }
    int m_socket = -1;
};

TEST_P(SpecialEntriesTest, AreListedUnreadableAndNoActionGoesThroughThem) {
    StartWindow();
    Open("Music");
    std::vector<std::string> listed{".."};
    listed.insert(listed.end(), kSpecial.begin(), kSpecial.end());
    ASSERT_EQ(Names(), listed);
    for (const std::string& name : kSpecial)
        EXPECT_EQ(m_driver.RowImage(IDC_FILE_LIST, Row(name)), kUnreadable) << name;

    m_driver.SelectAll(IDC_FILE_LIST);
    Act(GetParam());
    // Save, Rename and Copy must report a failure, while Remove and Cut find no tag and stay
    // silent.
    const bool tagAction = GetParam() == Action::Save;
    const bool transfer = GetParam() == Action::Rename || GetParam() == Action::Copy;
    if (tagAction || transfer) {
        ASSERT_FALSE(Boxes().empty());
        EXPECT_NE(Boxes()[0].text.find("Music\\"), std::string::npos);
    } else {
        EXPECT_TRUE(Boxes().empty()) << "unreadable entries have no tag to remove";
    }
    EXPECT_EQ(Entries("Music"), kSpecial);
    // lstat looks at the entry itself. The name check above would also pass if a regular file had
    // replaced the FIFO or the socket, so their types are checked too.
    struct stat info {};
    ASSERT_EQ(lstat(Real("fifo.mp3").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    ASSERT_EQ(lstat(Real("socket.mp3").c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_FALSE(test_support::Exists(Real("missing.mp3")));
}

INSTANTIATE_TEST_SUITE_P(Actions, SpecialEntriesTest,
                         testing::Values(Action::Save, Action::Remove, Action::Cut, Action::Copy,
                                         Action::Rename),
                         [](const auto& info) { return NameOf(info.param); });

}  // namespace
