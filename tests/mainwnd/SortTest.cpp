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
    // The folder rows keep their place and their order above the files.
    static NameList BelowFolders(const NameList& files) {
        NameList rows{"..", "Sub"};
        rows.insert(rows.end(), files.begin(), files.end());
        return rows;
    }
};

struct ColumnCase {
    const char* name;
    int column;
    NameList ascending;
    NameList descending;  // after the ascending sort, which equal keys keep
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
    {"Name",
     kName,
     {"a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3"},
     {"e.mp3", "d.mp3", "c.mp3", "b.mp3", "a.mp3"}},
    {"Title",
     kTitle,
     {"a.mp3", "c.mp3", "d.mp3", "b.mp3", "e.mp3"},
     {"e.mp3", "b.mp3", "d.mp3", "c.mp3", "a.mp3"}},
    {"Artist",
     kArtist,
     {"a.mp3", "d.mp3", "b.mp3", "c.mp3", "e.mp3"},
     {"e.mp3", "b.mp3", "c.mp3", "d.mp3", "a.mp3"}},
    {"Year",
     kYear,
     {"a.mp3", "d.mp3", "e.mp3", "b.mp3", "c.mp3"},
     {"c.mp3", "b.mp3", "e.mp3", "d.mp3", "a.mp3"}},
    {"CommentEmptyOnTaggedAndUntagged",
     kComment,
     {"a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3"},
     {"e.mp3", "d.mp3", "c.mp3", "a.mp3", "b.mp3"}},
    {"GenreByName",
     kGenre,
     {"a.mp3", "c.mp3", "d.mp3", "e.mp3", "b.mp3"},
     {"b.mp3", "e.mp3", "d.mp3", "c.mp3", "a.mp3"}},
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
    EXPECT_EQ(Names(), BelowFolders({"e.mp3", "c.mp3", "b.mp3", "d.mp3", "a.mp3"}));
    ClickColumn(kTitle);
    EXPECT_EQ(Names(), BelowFolders({"a.mp3", "c.mp3", "d.mp3", "b.mp3", "e.mp3"}));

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
    EXPECT_EQ(Names(), BelowFolders({"a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3"}));
    ClickColumn(kTitle);
    EXPECT_EQ(Names(), BelowFolders({"e.mp3", "b.mp3", "d.mp3", "c.mp3", "a.mp3"}));

    Open("..");
    Open("Music");
    ClickColumn(kTitle);
    EXPECT_EQ(Names(), BelowFolders({"a.mp3", "c.mp3", "d.mp3", "b.mp3", "e.mp3"}));
}

}  // namespace
