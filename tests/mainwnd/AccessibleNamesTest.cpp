#include <string>

#include "tests/mainwnd/MainWindowFixture.h"

namespace {

class AccessibleNamesTest : public MainWindowFixture {
  protected:
    // The path box and the list inside it are both heard as the folder shown.
    void ExpectNamedBy(const std::string& path) const {
        EXPECT_EQ(Caption(), path);
        EXPECT_EQ(m_driver.AccessibleName(IDC_PATH_FRAME), path);
        EXPECT_EQ(m_driver.AccessibleName(IDC_FILE_LIST), path);
    }
};

TEST_F(AccessibleNamesTest, TheFileListIsNamedByTheFolderItShows) {
    MakeFolder("music");
    MakeFolder("music/rock");
    StartWindow();
    ExpectNamedBy("c:\\");
    Open("Music");
    ExpectNamedBy("c:\\Music\\");
    Open("Rock");
    ExpectNamedBy("c:\\Music\\Rock\\");
    Open("..");
    ExpectNamedBy("c:\\Music\\");
}

// "&" in a folder's name is shown and heard as itself, not as a mnemonic mark.
TEST_F(AccessibleNamesTest, AnAmpersandInTheFolderNameIsKept) {
    MakeFolder("rock & roll");
    StartWindow();
    Open("Rock & roll");
    EXPECT_EQ(m_driver.AccessibleName(IDC_PATH_FRAME), "c:\\Rock & roll\\");
    EXPECT_EQ(m_driver.AccessibleName(IDC_FILE_LIST), "c:\\Rock & roll\\");
}

// A long path is shortened in the caption, and heard as it is shown.
TEST_F(AccessibleNamesTest, ALongPathIsHeardAsItsCaptionShowsIt) {
    const std::string outer(30, 'o');
    const std::string inner(30, 'i');
    MakeFolder(outer);
    MakeFolder(outer + "/" + inner);
    StartWindow();
    Open(std::string("O").append(outer, 1));
    Open(std::string("I").append(inner, 1));
    const std::string caption = Caption();
    EXPECT_EQ(caption.size(), 55u);
    EXPECT_EQ(m_driver.AccessibleName(IDC_FILE_LIST), caption);
}

// The clipboard fields keep the names of their labels whatever they hold.
TEST_F(AccessibleNamesTest, FieldsKeepTheirLabelsWhenTheirTextsChange) {
    WriteTagged("a.mp3", {.title = "Song", .artist = "Band", .genre = 17});
    StartWindow();
    m_driver.ClickRow(IDC_FILE_LIST, Row("a.mp3"));
    m_driver.Click(ID_TAG_COPY);
    EXPECT_EQ(m_driver.Text(IDC_CLIP_TITLE), "Song");
    EXPECT_EQ(m_driver.AccessibleName(IDC_CLIP_TITLE), "Title:");
    EXPECT_EQ(m_driver.AccessibleName(IDC_TITLE), "Title:");
    EXPECT_EQ(m_driver.AccessibleName(IDC_CLIP_GENRE), "Genre:");
}

// The genre drop-down is heard by its label, as the edits are, not by the genre it shows;
// that genre is its value.
TEST_F(AccessibleNamesTest, TheGenreDropDownIsNamedByItsLabel) {
    WriteTagged("a.mp3", {.title = "Song", .genre = 17});
    StartWindow();
    EXPECT_EQ(m_driver.AccessibleName(IDC_GENRE), "Genre:");
    m_driver.ClickRow(IDC_FILE_LIST, Row("a.mp3"));
    ASSERT_EQ(GenreShown(), "Rock");
    EXPECT_EQ(m_driver.AccessibleName(IDC_GENRE), "Genre:");
    EXPECT_EQ(m_driver.AccessibleValue(IDC_GENRE), "Rock");
    EXPECT_EQ(m_driver.AccessibleName(IDC_DRIVE), m_driver.AccessibleName(IDC_PATH_FRAME));
}

}  // namespace
