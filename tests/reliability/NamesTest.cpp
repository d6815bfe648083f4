// Names on disk beyond ASCII: letters of the code page, bytes that are no
// UTF-8 at all, letters the code page cannot hold. Each row reaches its own
// file, and names made from tags arrive on disk as UTF-8.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/reliability/ReliabilityFixture.h"

namespace {

struct NamedFile {
    std::string onDisk;   // UTF-8, or any bytes
    std::string listed;   // the row's text, in Windows-1252
    std::string title;    // Windows-1252
    std::string movedTo;  // the name on disk after Rename by "%2"
};

const std::vector<NamedFile> kFiles = {
    {"Caf\u00e9.mp3", "caf\xe9.mp3", "\xc9t\xe9 1", "\u00c9t\u00e9 1.mp3"},
    {"\xe9t\xe9.mp3", "?t?.mp3", "\xc9t\xe9 2", "\u00c9t\u00e9 2.mp3"},
    {"\u0416\u0443\u043a.mp3", "???.mp3", "\x80 3", "\u20ac 3.mp3"},
};

class NamesTest : public ReliabilityFixture {};

TEST_F(NamesTest, EveryRowReachesItsOwnFileThroughSaveAndRename) {
    MakeFolder("Music");
    for (const NamedFile& file : kFiles) WriteTagged("Music/" + file.onDisk, {.title = file.title});
    StartWindow();
    Open("Music");
    std::vector<std::string> listed{".."};
    for (const NamedFile& file : kFiles) listed.push_back(file.listed);
    std::sort(listed.begin() + 1, listed.end());
    ASSERT_EQ(Names(), listed);

    m_driver.SelectAll(IDC_FILE_LIST);
    m_driver.SetText(IDC_COMMENT, "ok");
    m_driver.Click(IDC_SAVE_TAG);
    Transfer(ID_FILE_RENAME_BY_TAG, "%2");
    EXPECT_TRUE(Boxes().empty());
    std::vector<std::string> moved;
    for (const NamedFile& file : kFiles) {
        SCOPED_TRACE(file.listed);
        moved.push_back(file.movedTo);
        EXPECT_EQ(ReadFile("Music/" + file.movedTo),
                  fixture::Tagged({.title = file.title, .comment = "ok"}));
    }
    std::sort(moved.begin(), moved.end());
    EXPECT_EQ(Entries("Music"), moved);
}

}  // namespace
