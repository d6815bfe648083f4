#include <ostream>
#include <string>
#include <vector>

#include "tests/mainwnd/MainWindowFixture.h"

namespace {

using NameList = std::vector<std::string>;

// Columns of the file list.
enum { kName, kTitle, kArtist, kAlbum, kYear, kComment, kGenre };

// c:\Music holds a folder and five files whose keys order differently in every
// column; a.mp3 has no tag. Genres: 17 Rock, 0 Blues, 80 Folk, 8 Jazz; 0xE9 is
// a letter of the code page above every ASCII byte.
class SortTest : public MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        MakeFolder("Music");
        MakeFolder("Music/Sub");
        WriteFile("Music/a.mp3", fixture::kAudio);
        WriteTagged("Music/b.mp3", {"beta", "Zed", "", "2000", "", 17});
        WriteTagged("Music/c.mp3", {"Alpha", "Zed", "", "21", "x", 0});
        WriteTagged("Music/d.mp3", {"alpha", "Amy", "", "1999", "y", 80});
        WriteTagged("Music/e.mp3", {"\xE9t\xE9", "amy", "", "200", "z", 8});
    }
    void StartInMusic() {
        StartWindow();
        Open("Music");
    }
    void ClickColumn(int column) { m_driver.ClickColumnHeader(IDC_FILE_LIST, column); }
    // The rows of the files named by their first letters, below the folder
    // rows, which keep their place and their order.
    static NameList BelowFolders(const std::string& files) {
        NameList rows{"..", "Sub"};
        for (char letter : files) rows.push_back(std::string(1, letter) + ".mp3");
        return rows;
    }
};

struct ColumnCase {
    const char* name;
    int column;
    const char* ascending;   // the files' first letters, in row order
    const char* descending;  // after the ascending sort, which equal keys keep
};

void PrintTo(const ColumnCase& row, std::ostream* out) {
    *out << row.name;
}

class SortByColumnTest : public SortTest, public testing::WithParamInterface<ColumnCase> {};

TEST_P(SortByColumnTest, FirstClickSortsAscendingAndTheSecondDescending) {
    const ColumnCase& row = GetParam();
    StartInMusic();
    ClickColumn(row.column);
    EXPECT_EQ(Names(), BelowFolders(row.ascending));
    ClickColumn(row.column);
    EXPECT_EQ(Names(), BelowFolders(row.descending));
}

// Byte-wise on unsigned bytes: capitals before small letters, 0xE9 after both,
// the empty key of an untagged file first; Year as text; Genre by name.
const ColumnCase kColumnCases[] = {
    {"Name", kName, "abcde", "edcba"},
    {"Title", kTitle, "acdbe", "ebdca"},
    {"Artist", kArtist, "adbce", "ebcda"},
    {"Year", kYear, "adebc", "cbeda"},
    {"CommentEmptyOnTaggedAndUntagged", kComment, "abcde", "edcab"},
    {"GenreByName", kGenre, "acdeb", "bedca"},
};

INSTANTIATE_TEST_SUITE_P(Columns, SortByColumnTest, testing::ValuesIn(kColumnCases),
                         [](const testing::TestParamInfo<ColumnCase>& info) {
                             return std::string(info.param.name);
                         });

// Artist right after Title (so descending): b and c share an artist and keep
// their title order.
TEST_F(SortTest, DirectionFlipsOnEveryClickAndEqualKeysKeepTheirOrder) {
    StartInMusic();
    ClickColumn(kTitle);
    ClickColumn(kArtist);
    EXPECT_EQ(Names(), BelowFolders("ecbda"));
    ClickColumn(kTitle);
    EXPECT_EQ(Names(), BelowFolders("acdbe"));

    // Rows keep their records: the editor shows the file's own tag.
    SelectNames({"c.mp3"});
    EXPECT_EQ(m_driver.Text(IDC_TITLE), "Alpha");
    EXPECT_EQ(m_driver.CellText(IDC_FILE_LIST, Row("c.mp3"), kYear), "21");
}

// A listing shows its own order and leaves the direction where the clicks put
// it, also after a click on a list of folders only.
TEST_F(SortTest, DirectionCarriesOverFolderChanges) {
    StartWindow();
    ClickColumn(kTitle);
    EXPECT_EQ(Names(), (NameList{"Music"}));

    Open("Music");
    EXPECT_EQ(Names(), BelowFolders("abcde"));
    ClickColumn(kTitle);
    EXPECT_EQ(Names(), BelowFolders("ebdca"));

    Open("..");
    Open("Music");
    ClickColumn(kTitle);
    EXPECT_EQ(Names(), BelowFolders("acdbe"));
}

}  // namespace
