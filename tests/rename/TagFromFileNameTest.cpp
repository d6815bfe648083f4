/*
 * Tests the dialog that fills tag fields from file names by a typed format. A test writes files to
 * the temporary drive, starts the main window, selects rows in its list and hands RunDialog the
 * steps to carry out while the dialog is open. Those steps look at the preview and at the number
 * of files on the button. Afterwards the test compares the files' bytes, the main list and the
 * message boxes that came up. The selection has to be made before RunDialog, because the dialog
 * works on the selected files.
 */
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tests/mainwnd/MainWindowFixture.h"

namespace {

using Texts = std::vector<std::string>;

// The main list and the dialog's preview share these numbers, with column 0 of the preview holding
// the file name. The note column is read from the preview only.
constexpr int kTitleColumn = 1;
constexpr int kArtistColumn = 2;
constexpr int kAlbumColumn = 3;
constexpr int kYearColumn = 4;
constexpr int kCommentColumn = 5;
constexpr int kGenreColumn = 6;
constexpr int kNoteColumn = 7;

// A trailer as other programs write it: the album padded with zero bytes, and an
// ID3v1.1 track number after a zero in the comment's byte 28.
std::string TrackTrailer(const std::string& title, const std::string& artist) {
    // The parts add up to the 128 bytes of an ID3v1 tag: 3 + 30 + 30 + 30 + 4 + 30 + 1. The
    // comment's 30 bytes are a field of 28, a zero and the track number 7; the last byte is the
    // genre, 13. The zeros are added as characters, since a "\0" literal would append nothing.
    return "TAG" + fixture::Field(title, 30) + fixture::Field(artist, 30) + "Coastlines" +
           std::string(20, '\0') + "1998" + fixture::Field("snapshot", 28) + '\0' + '\x07' + '\x0D';
}

class TagFromFileNameTest : public MainWindowFixture {
  protected:
    void WriteUntagged(const std::string& name) const { WriteFile(name, fixture::kAudio); }

    // Opens the dialog by its menu command and runs steps inside it.
    void RunDialog(const std::function<void()>& steps) {
        // Each caller's steps end with a click on IDOK or IDCANCEL, which closes the modal dialog.
        RunModalDialog(ID_FILE_TAG_FROM_FILE_NAME, IDD_TAG_FROM_FILE_NAME, steps);
    }
    int PreviewRows() const { return m_driver.RowCount(IDC_FILL_LIST); }
    Texts PreviewColumn(int column) const {
        Texts texts;
        for (int row = 0; row < PreviewRows(); ++row)
            texts.push_back(m_driver.CellText(IDC_FILL_LIST, row, column));
        return texts;
    }
};

// Three files without a tag and one with, named "Artist - Title".
TEST_F(TagFromFileNameTest, FillsTheSelectedFilesButTheExcludedOne) {
    WriteUntagged("AC-DC - Back in Black.mp3");
    WriteUntagged("Ada Vale - Night Train.MP3");
    WriteFile("Old Name - Tagged Song.mp3", fixture::kAudio + TrackTrailer("Old", "Someone"));
    WriteUntagged("The Harbour Lights - Morning Tide.mp3");
    WriteUntagged("unselected - song.mp3");
    StartWindow();
    SelectNames({"ac-dc - back in black.mp3", "ada vale - night train.mp3",
                 "old name - tagged song.mp3", "the harbour lights - morning tide.mp3"});

    RunDialog([&] {
        EXPECT_EQ(m_driver.Caption(), "Tag from file name");
        EXPECT_EQ(m_driver.FocusedControl(), IDC_FORMAT);
        EXPECT_EQ(m_driver.Text(IDOK), "Write\n0 files");
        EXPECT_EQ(PreviewColumn(0),
                  (Texts{"AC-DC - Back in Black.mp3", "Ada Vale - Night Train.MP3",
                         "Old Name - Tagged Song.mp3", "The Harbour Lights - Morning Tide.mp3"}));
        // %1 takes the artist and %2 the title. The name is split at " - " with its spaces, so the
        // bare hyphen in "AC-DC" stays in the artist.
        m_driver.Type(IDC_FORMAT, "%1 - %2");
        EXPECT_EQ(PreviewColumn(kTitleColumn),
                  (Texts{"Back in Black", "Night Train", "Tagged Song", "Morning Tide"}));
        EXPECT_EQ(PreviewColumn(kArtistColumn),
                  (Texts{"AC-DC", "Ada Vale", "Old Name", "The Harbour Lights"}));
        EXPECT_EQ(PreviewColumn(kNoteColumn), Texts(4, ""));
        EXPECT_EQ(m_driver.Text(IDOK), "Write\n4 files");
        // Clicking the row takes the Ada Vale file out of the writing, so the button's number
        // drops from 4 to 3.
        m_driver.ClickRow(IDC_FILL_LIST, 1);
        EXPECT_EQ(m_driver.Text(IDOK), "Write\n3 files");
        m_driver.Click(IDOK);
    });

    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(ReadFile("AC-DC - Back in Black.mp3"),
              fixture::Tagged({.title = "Back in Black", .artist = "AC-DC"}));
    EXPECT_EQ(ReadFile("Ada Vale - Night Train.MP3"), fixture::kAudio);
    // The format names neither album, year, comment, track nor genre, so the zero padding, track
    // number 7 and genre 13 have to survive the write byte for byte.
    EXPECT_EQ(ReadFile("Old Name - Tagged Song.mp3"),
              fixture::kAudio + TrackTrailer("Tagged Song", "Old Name"));
    EXPECT_EQ(ReadFile("The Harbour Lights - Morning Tide.mp3"),
              fixture::Tagged({.title = "Morning Tide", .artist = "The Harbour Lights"}));
    EXPECT_EQ(ReadFile("unselected - song.mp3"), fixture::kAudio);
    EXPECT_EQ(Column(kTitleColumn),
              (Texts{"Back in Black", "", "Tagged Song", "Morning Tide", ""}));
    EXPECT_EQ(Column(kArtistColumn), (Texts{"AC-DC", "", "Old Name", "The Harbour Lights", ""}));
    EXPECT_EQ(Column(kAlbumColumn), (Texts{"", "", "Coastlines", "", ""}));
    // Rows 0, 2 and 3 now have a tag and show image 2; the excluded file in row 1 and the
    // unselected one in row 4 still show image 1.
    EXPECT_EQ(Images(), (std::vector<int>{2, 1, 2, 2, 1}));
    // The editor shows what the selection has in common now.
    EXPECT_EQ(m_driver.SelectedRows(IDC_FILE_LIST), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(EditorTexts(), Texts(5, ""));
}

TEST_F(TagFromFileNameTest, AFileMadeReadOnlyMeanwhileIsReportedAndTheOthersWritten) {
    WriteUntagged("a - one.mp3");
    WriteUntagged("b - two.mp3");
    WriteUntagged("c - three.mp3");
    StartWindow();
    m_driver.SelectAll(IDC_FILE_LIST);
    RunDialog([&] {
        m_driver.Type(IDC_FORMAT, "%1 - %2");
        // The file changes after the format has been typed, so the refusal comes when OK writes
        // it, and c - three.mp3 must still be written after that.
        MakeReadOnly("b - two.mp3");
        m_driver.Click(IDOK);
    });
    // ASSERT ends the test here on a wrong count, since Boxes()[0] below must not index an empty
    // list.
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Unable to write tag to c:\\b - two.mp3");
    EXPECT_EQ(ReadFile("a - one.mp3"), fixture::Tagged({.title = "one", .artist = "a"}));
    EXPECT_EQ(ReadFile("b - two.mp3"), fixture::kAudio);
    EXPECT_EQ(ReadFile("c - three.mp3"), fixture::Tagged({.title = "three", .artist = "c"}));
    EXPECT_EQ(Column(kTitleColumn), (Texts{"one", "", "three"}));
}

// What each name gives, and what the preview says of it.
TEST_F(TagFromFileNameTest, PreviewShowsWhatIsWrittenAndSaysWhatIsNot) {
    // An ID3v1 title has 30 bytes, so this one is cut to "A Title Of Exactly Thirty-Five".
    const std::string longTitle = "A Title Of Exactly Thirty-Five Chars";
    WriteUntagged("01 - Ada Vale - " + longTitle + " - jazz.mp3");
    WriteUntagged("02 - \u00c9dith Piaf - Hymne - Sea Shanty.mp3");
    WriteUntagged("no number - here - x.mp3");
    WriteUntagged("03 - gone - soon - pop.mp3");
    StartWindow();
    m_driver.SelectAll(IDC_FILE_LIST);
    // The file goes away after the window has listed and selected it, so its row still reaches the
    // dialog and has its note there before a format is typed.
    ASSERT_EQ(std::remove(C().Real("03 - gone - soon - pop.mp3").c_str()), 0);
    RunDialog([&] {
        EXPECT_EQ(PreviewColumn(kNoteColumn), (Texts{"", "", "File not found", ""}));
        // The format has three separators. The name starting with "01" fills all four parts, while
        // "no number - here - x" has only two separators and cannot match. The number that %8
        // takes has no part in the tags expected below.
        m_driver.Type(IDC_FORMAT, "%8 - %1 - %2 - %6");
        // The file name holds the accented letter as a Unicode character, the preview and the tag
        // as the single byte C9. The literal is split after \xC9 because the following d is a hex
        // digit and would be read as part of the escape.
        EXPECT_EQ(PreviewColumn(kArtistColumn), (Texts{"Ada Vale",
                                                       "\xC9"
                                                       "dith Piaf",
                                                       "", ""}));
        EXPECT_EQ(PreviewColumn(kTitleColumn), (Texts{longTitle.substr(0, 30), "Hymne", "", ""}));
        EXPECT_EQ(PreviewColumn(kGenreColumn), (Texts{"Jazz", "", "", ""}));
        EXPECT_EQ(PreviewColumn(kNoteColumn),
                  (Texts{"Cut: Title", "No such genre, the genre stays: Sea Shanty",
                         "File not found", "Does not match the format"}));
        // Only the named fields have their column open.
        EXPECT_GT(m_driver.ColumnWidth(IDC_FILL_LIST, kArtistColumn), 0);
        EXPECT_EQ(m_driver.ColumnWidth(IDC_FILL_LIST, kAlbumColumn), 0);
        EXPECT_EQ(m_driver.ColumnWidth(IDC_FILL_LIST, kYearColumn), 0);
        EXPECT_EQ(m_driver.ColumnWidth(IDC_FILL_LIST, kCommentColumn), 0);
        // A cut title or an unknown genre does not keep a file from being written, so rows 0 and 1
        // count; the missing file and the name that does not match do not.
        EXPECT_EQ(m_driver.Text(IDOK), "Write\n2 files");
        // The click takes row 0 out, which also turns the button's text to the singular. The
        // Ctrl+click puts it back, so both files are written in the end.
        m_driver.ClickRow(IDC_FILL_LIST, 0);
        EXPECT_EQ(m_driver.Text(IDOK), "Write\n1 file");
        m_driver.CtrlClickRow(IDC_FILL_LIST, 0);
        m_driver.Click(IDOK);
    });
    EXPECT_TRUE(Boxes().empty());
    // Genre 8 is Jazz in the ID3v1 list, found although the name has it in lower case.
    EXPECT_EQ(ReadFile("01 - Ada Vale - " + longTitle + " - jazz.mp3"),
              fixture::Tagged({.title = longTitle, .artist = "Ada Vale", .genre = 8}));
    EXPECT_EQ(ReadFile("02 - \u00c9dith Piaf - Hymne - Sea Shanty.mp3"),
              fixture::Tagged({.title = "Hymne",
                               .artist = "\xC9"
                                         "dith Piaf"}));
    EXPECT_EQ(ReadFile("no number - here - x.mp3"), fixture::kAudio);
}

TEST_F(TagFromFileNameTest, EmptyFormatAndCancelWriteNothing) {
    WriteUntagged("a - one.mp3");
    StartWindow();
    m_driver.SelectAll(IDC_FILE_LIST);
    RunDialog([&] {
        EXPECT_EQ(PreviewColumn(kNoteColumn), Texts{""});
        m_driver.Click(IDOK);
    });
    RunDialog([&] {
        m_driver.Type(IDC_FORMAT, "%1 - %2");
        m_driver.Click(IDCANCEL);
    });
    RunDialog([&] {
        // The format typed before Cancel is not carried over to the next opening.
        EXPECT_EQ(m_driver.Text(IDC_FORMAT), "");
        // The space in "a - one" would leave text for %2, but %8 does not take "a" as it took "01"
        // in the test above, so nothing matches and OK writes nothing.
        m_driver.Type(IDC_FORMAT, "%8 %2");
        EXPECT_EQ(m_driver.Text(IDOK), "Write\n0 files");
        m_driver.Click(IDOK);
    });
    EXPECT_EQ(ReadFile("a - one.mp3"), fixture::kAudio);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(TagFromFileNameTest, WithoutSelectedFilesTheWarningShowsAndNoDialog) {
    MakeFolder("Sub");
    WriteUntagged("a - one.mp3");
    StartWindow();
    SelectNames({"Sub"});
    // The command is chosen directly, not through RunDialog, because the dialog must not open. The
    // selection is not empty, but a folder does not count as a file to tag.
    m_driver.ChooseMenu(ID_FILE_TAG_FROM_FILE_NAME);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text,
              "There are no selected .mp3 files to tag.\n"
              "Select one or more .mp3 files and try again.");
    EXPECT_EQ(Boxes()[0].caption, "Error: no files");
    // The one dialog that is open is the main window itself.
    EXPECT_EQ(m_driver.OpenDialogCount(), 1);
    EXPECT_EQ(ReadFile("a - one.mp3"), fixture::kAudio);
}

// The refusal's box has no owner, so the user may list another folder while it
// is open; the rest of the names then reach none of that folder's files.
TEST_F(TagFromFileNameTest, UserLeavingTheFolderDuringAMessageStopsTheWrites) {
    MakeFolder("sub");
    WriteUntagged("sub/c - three.mp3");
    WriteUntagged("sub/d - four.mp3");
    WriteUntagged("a - one.mp3");
    WriteUntagged("b - two.mp3");
    // The read-only file is written first, so its box comes up while b - two.mp3 is still waiting.
    MakeReadOnly("a - one.mp3");
    StartWindow();
    SelectNames({"a - one.mp3", "b - two.mp3"});
    // This has to be set up before RunDialog, since the box appears inside it, when IDOK is
    // clicked.
    m_driver.WhileNextMessageBoxOpen([&] { Open("Sub"); });
    RunDialog([&] {
        m_driver.Type(IDC_FORMAT, "%1 - %2");
        m_driver.Click(IDOK);
    });
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Names(), (Texts{"..", "c - three.mp3", "d - four.mp3"}));
    EXPECT_EQ(ReadFile("b - two.mp3"), fixture::kAudio);
    // The files in sub match the format too, so a write that went by row number after the change
    // of folder would show in their bytes.
    EXPECT_EQ(ReadFile("sub/c - three.mp3"), fixture::kAudio);
    EXPECT_EQ(ReadFile("sub/d - four.mp3"), fixture::kAudio);
    EXPECT_EQ(Column(kTitleColumn), Texts(3, ""));
}

// A sort while the refusal's box is open moves the rows; the other files are
// written all the same, wherever their rows went.
TEST_F(TagFromFileNameTest, SortingTheListDuringAMessageStillWritesTheOthers) {
    // The titles run against the names, so sorting by title turns the rows a, b, c into c, b, a.
    // Going by old row numbers, the third write would find a - zulu.mp3 in row 2 and leave c -
    // xray.mp3 unwritten.
    WriteTagged("a - zulu.mp3", {.title = "C"});
    WriteTagged("b - yankee.mp3", {.title = "B"});
    WriteTagged("c - xray.mp3", {.title = "A"});
    MakeReadOnly("a - zulu.mp3");
    StartWindow();
    m_driver.SelectAll(IDC_FILE_LIST);
    m_driver.WhileNextMessageBoxOpen(
        [&] { m_driver.ClickColumnHeader(IDC_FILE_LIST, kTitleColumn); });
    RunDialog([&] {
        m_driver.Type(IDC_FORMAT, "%1 - %2");
        m_driver.Click(IDOK);
    });
    ASSERT_EQ(Boxes().size(), 1u);
    // The rows stay where the sort put them, although the titles are now xray, yankee and C.
    EXPECT_EQ(Names(), (Texts{"c - xray.mp3", "b - yankee.mp3", "a - zulu.mp3"}));
    EXPECT_EQ(ReadFile("a - zulu.mp3"), fixture::Tagged({.title = "C"}));
    EXPECT_EQ(ReadFile("b - yankee.mp3"), fixture::Tagged({.title = "yankee", .artist = "b"}));
    EXPECT_EQ(ReadFile("c - xray.mp3"), fixture::Tagged({.title = "xray", .artist = "c"}));
    EXPECT_EQ(Column(kTitleColumn), (Texts{"xray", "yankee", "C"}));
}

}  // namespace
