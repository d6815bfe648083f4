// Plan entries whose final names clash: names equal but for case are not
// numbered apart, and a base name can equal another's numbered name. The later
// entry finds its name taken; nothing is replaced.
#include <string>
#include <vector>

#include "tests/reliability/ReliabilityFixture.h"

namespace {

using Texts = std::vector<std::string>;

// File i + 1 carries the artist at index i. "Pop" and "POP" differ only in case, the two equal "x"
// become x01 and x02, and the literal "x01" then meets the first of those.
const Texts kArtists = {"Pop", "POP", "x", "x", "x01"};

class SameFinalNameTest : public ReliabilityFixture, public testing::WithParamInterface<Action> {
  protected:
    static std::string Song(std::size_t i) { return std::to_string(i + 1) + ".mp3"; }
    // The title is the file's own name, so no two files hold the same bytes and the checks below
    // can tell which source landed under a name.
    static std::string Bytes(std::size_t i) {
        return fixture::Tagged({.title = Song(i), .artist = kArtists[i]});
    }
};

TEST_P(SameFinalNameTest, LaterEntryWithATakenNameIsLeftAlone) {
    MakeFolder("Dest");
    for (std::size_t i = 0; i < kArtists.size(); ++i) WriteFile(Song(i), Bytes(i));
    StartWindow();
    m_driver.SelectAll(IDC_FILE_LIST);
    // Set only inside the inner dialog's handler, so the assertion after the menu call proves that
    // both dialogs really ran.
    bool picked = false;
    m_driver.InNextModal([&] {
        m_driver.Type(IDC_FORMAT, "%1");
        EXPECT_EQ(m_driver.ListBoxItems(IDC_PLAN_LIST),
                  (Texts{"1.mp3\tPop.mp3", "2.mp3\tPOP.mp3", "3.mp3\tx01.mp3", "4.mp3\tx02.mp3",
                         "5.mp3\tx01.mp3"}));
        // The handler is registered before the click on IDC_BROWSE that opens the dialog it
        // serves.
        m_driver.InNextModal([&] {
            m_driver.SelectTreeItem(IDC_DIR_TREE, {"c:", "dest"});
            m_driver.Click(IDOK);
            picked = true;
        });
        m_driver.Click(IDC_BROWSE);
        m_driver.Click(IDOK);
    });
    m_driver.ChooseMenu(GetParam() == Action::Rename ? ID_FILE_RENAME_BY_TAG
                                                     : ID_FILE_COPY_BY_TAG_FIELDS);
    ASSERT_TRUE(picked);

    EXPECT_EQ(Entries("Dest"), (Texts{"Pop.mp3", "x01.mp3", "x02.mp3"}));
    EXPECT_EQ(ReadFile("Dest/Pop.mp3"), Bytes(0));
    EXPECT_EQ(ReadFile("Dest/x01.mp3"), Bytes(2));
    EXPECT_EQ(ReadFile("Dest/x02.mp3"), Bytes(3));
    // Entries 2 and 5 lost their names to entries 1 and 3, so their sources stay put, even when
    // renaming.
    EXPECT_EQ(ReadFile("2.mp3"), Bytes(1));
    EXPECT_EQ(ReadFile("5.mp3"), Bytes(4));
    const std::string done = GetParam() == Action::Rename ? "moved" : "copied";
    ExpectOnlyBox("2 of 5 files could not be " + done +
                  ":\nc:\\2.mp3: name taken\nc:\\5.mp3: name taken");
}

INSTANTIATE_TEST_SUITE_P(Modes, SameFinalNameTest, testing::Values(Action::Rename, Action::Copy),
                         [](const auto& info) { return NameOf(info.param); });

}  // namespace
