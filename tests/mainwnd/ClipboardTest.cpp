/*
 * Checks how Copy, Cut and Paste carry tag fields between files by way of the main window's
 * clipboard fields. Each test writes its files first, so that the first listing holds them, then
 * starts the window, works through the list and the commands, and compares the texts on screen and
 * the bytes on disk. Paste fills the editor, and Save tag then writes the editor into the selected
 * files.
 */
#include <string>
#include <vector>

#include "tests/mainwnd/MainWindowFixture.h"

namespace {

// kSource and kTarget differ in every field, so a field that was not carried, or was carried by
// mistake, shows in a comparison.
const TestTag kSource{"Source title", "Source artist",  "Source album",
                      "1999",         "Source comment", 17};
const TestTag kTarget{"Target title", "Target artist", "Target album", "2005", "Target comment", 8};

// In the order of EditorTexts, which it is compared with. The genre is left out because the window
// shows it as a name, not as its byte.
std::vector<std::string> TextsOf(const TestTag& tag) {
    return {tag.title, tag.artist, tag.album, tag.year, tag.comment};
}

TestTag WithGenre(TestTag tag, unsigned char genre) {
    tag.genre = genre;
    return tag;
}

class ClipboardTest : public MainWindowFixture {
  protected:
    // Title, Artist, Album, Year, Comment, then the genre's text.
    std::vector<std::string> ClipboardTexts() const {
        std::vector<std::string> texts;
        for (int field : {IDC_CLIP_TITLE, IDC_CLIP_ARTIST, IDC_CLIP_ALBUM, IDC_CLIP_YEAR,
                          IDC_CLIP_COMMENT, IDC_CLIP_GENRE})
            texts.push_back(m_driver.Text(field));
        return texts;
    }
    // What ClipboardTexts should return for a tag. The genre's text is passed in, since a byte
    // such as 200 has no name and shows as empty.
    static std::vector<std::string> ClipboardOf(const TestTag& tag, const std::string& genre) {
        std::vector<std::string> texts = TextsOf(tag);
        texts.push_back(genre);
        return texts;
    }
    void CopyFrom(const std::string& name) {
        SelectNames({name});
        m_driver.Click(ID_TAG_COPY);
    }
    // The selection has to come first: selecting loads the editor from the files and would replace
    // the pasted texts.
    void PasteAndSaveInto(const std::vector<std::string>& names) {
        SelectNames(names);
        m_driver.Click(ID_TAG_PASTE);
        m_driver.Click(IDC_SAVE_TAG);
    }
};

TEST_F(ClipboardTest, PasteBeforeAnyCopyLeavesTheEditorAndTheGenreAlone) {
    WriteTagged("a.mp3", kTarget);
    StartWindow();
    SelectNames({"a.mp3"});
    m_driver.SetText(IDC_TITLE, "Typed");
    // Both the menu and the button are tried, and neither may overwrite the typed title.
    m_driver.ChooseMenu(ID_TAG_PASTE);
    m_driver.Click(ID_TAG_PASTE);

    std::vector<std::string> expected = TextsOf(kTarget);
    expected[0] = "Typed";
    EXPECT_EQ(EditorTexts(), expected);
    EXPECT_EQ(GenreShown(), "Jazz");
    m_driver.Click(IDC_SAVE_TAG);
    TestTag saved = kTarget;
    saved.title = "Typed";
    EXPECT_EQ(ReadFile("a.mp3"), fixture::Tagged(saved));
}

// Copy and Paste carry every character that the field holds.
TEST_F(ClipboardTest, CopyCarriesTheWholeWidthOfEveryField) {
    // 26 letters and 4 digits fill the 30 characters of an ID3v1 text field. The other fields
    // change only the first letter, so swapped fields would be noticed too.
    const std::string thirty = "abcdefghijklmnopqrstuvwxyz0123";
    const TestTag full{thirty, "A" + thirty.substr(1), "B" + thirty.substr(1),
                       "2024", "C" + thirty.substr(1), 17};
    WriteTagged("a.mp3", full);
    WriteTagged("b.mp3", kTarget);
    StartWindow();
    CopyFrom("a.mp3");
    EXPECT_EQ(ClipboardTexts(), ClipboardOf(full, "Rock"));
    PasteAndSaveInto({"b.mp3"});

    EXPECT_EQ(EditorTexts(), TextsOf(full));
    EXPECT_EQ(ReadFile("b.mp3"), fixture::Tagged(full));
    EXPECT_EQ(m_driver.CellText(IDC_FILE_LIST, Row("b.mp3"), 1), thirty);
}

// A genre byte without an entry (148..254) leaves the drop-down without a
// selection; that copies as -1, which "Save tag" stores as genre byte 255.
TEST_F(ClipboardTest, CopyWithNoGenreSelectedPastesNoneAndSavesGenre255) {
    WriteTagged("a.mp3", WithGenre(kSource, 200));
    WriteTagged("b.mp3", kTarget);
    StartWindow();
    CopyFrom("a.mp3");
    EXPECT_EQ(ClipboardTexts(), ClipboardOf(kSource, ""));

    PasteAndSaveInto({"b.mp3"});
    // Here no entry at all is selected. A copied genre of 255 instead selects the empty entry, at
    // index 0, as the next test shows.
    EXPECT_EQ(m_driver.DropDownSelection(IDC_GENRE), -1);
    EXPECT_EQ(ReadFile("b.mp3"), fixture::Tagged(WithGenre(kSource, 255)));
    EXPECT_EQ(m_driver.CellText(IDC_FILE_LIST, Row("b.mp3"), 6), "");
}

TEST_F(ClipboardTest, PasteReplacesOnlyNonEmptyTextsButAlwaysTheGenre) {
    const TestTag titleOnly{"Only title", "", "", "", "", 255};
    WriteTagged("a.mp3", titleOnly);
    WriteTagged("b.mp3", kTarget);
    StartWindow();
    CopyFrom("a.mp3");
    EXPECT_EQ(ClipboardTexts(), ClipboardOf(titleOnly, ""));

    PasteAndSaveInto({"b.mp3"});
    // Only the title and the genre come from a.mp3: the four empty texts leave the target's own,
    // while genre 255 replaces 8.
    TestTag expected = WithGenre(kTarget, 255);
    expected.title = titleOnly.title;
    EXPECT_EQ(EditorTexts(), TextsOf(expected));
    EXPECT_EQ(m_driver.DropDownSelection(IDC_GENRE), 0);  // the empty entry sorts first
    EXPECT_EQ(ReadFile("b.mp3"), fixture::Tagged(expected));
}

// The copy is made before the tags go; a file that cannot lose its tag is
// reported and left as it was.
TEST_F(ClipboardTest, CutCopiesThenRemovesTheTagsOfTheSelectedTaggedFiles) {
    // One file for each outcome: a.mp3 loses its tag, b.mp3 has none, c.mp3 refuses the cut and
    // d.mp3 is not selected.
    WriteTagged("a.mp3", kSource);
    WriteFile("b.mp3", fixture::kAudio);
    WriteTagged("c.mp3", kSource);
    WriteTagged("d.mp3", kTarget);
    MakeReadOnly("c.mp3");
    StartWindow();
    SelectNames({"a.mp3", "b.mp3", "c.mp3"});
    m_driver.ChooseMenu(ID_TAG_CUT);

    EXPECT_EQ(ClipboardTexts(), ClipboardOf(kSource, ""));  // the untagged file: no common genre
    EXPECT_EQ(EditorTexts(), TextsOf(kSource));
    EXPECT_EQ(ReadFile("a.mp3"), fixture::kAudio);
    EXPECT_EQ(ReadFile("b.mp3"), fixture::kAudio);
    EXPECT_EQ(ReadFile("c.mp3"), fixture::Tagged(kSource));
    EXPECT_EQ(ReadFile("d.mp3"), fixture::Tagged(kTarget));
    // In the order a, b, c, d: image 1 marks the rows without a tag, and 2 the refused and the
    // unselected file.
    EXPECT_EQ(Images(), (std::vector<int>{1, 1, 2, 2}));
    EXPECT_EQ(m_driver.CellText(IDC_FILE_LIST, Row("a.mp3"), 1), "");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Access denied to " + C().Program("c.mp3"));

    // The cut selection had no common genre, so d.mp3 gets all of the source's texts but 255
    // instead of 17.
    PasteAndSaveInto({"d.mp3"});
    EXPECT_EQ(ReadFile("d.mp3"), fixture::Tagged(WithGenre(kSource, 255)));
}

// The clipboard carries tags to files in other folders and on other drives.
TEST_F(ClipboardTest, CopyInOneFolderPasteAndSaveInAnotherFolderAndDrive) {
    const test_support::TempDrive& d = AddDrive('d');
    WriteTagged("a.mp3", kSource);
    MakeFolder("Other");
    WriteTagged("Other/x.mp3", kTarget);
    WriteFile("Other/y.mp3", fixture::kAudio);
    d.Write("z.mp3", fixture::Tagged(kTarget));
    StartWindow();
    CopyFrom("a.mp3");

    Open("Other");
    EXPECT_EQ(ClipboardTexts(), ClipboardOf(kSource, "Rock"));
    // Changing the folder empties the editor but not the clipboard, so the texts saved next can
    // only come from the paste.
    EXPECT_EQ(EditorTexts(), TextsOf(TestTag{}));
    PasteAndSaveInto({"x.mp3", "y.mp3"});
    EXPECT_EQ(ReadFile("Other/x.mp3"), fixture::Tagged(kSource));
    EXPECT_EQ(ReadFile("Other/y.mp3"), fixture::Tagged(kSource));

    m_driver.SelectDropDown(IDC_DRIVE, "d:");
    EXPECT_EQ(ClipboardTexts(), ClipboardOf(kSource, "Rock"));
    PasteAndSaveInto({"z.mp3"});
    EXPECT_EQ(d.Read("z.mp3"), fixture::Tagged(kSource));
    EXPECT_EQ(ReadFile("a.mp3"), fixture::Tagged(kSource));
}

}  // namespace
