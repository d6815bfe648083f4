/*
 * Checks the main window's tag editor: what a selection shows in the fields, what Save and Remove
 * do to the files, and how refusals are reported. A test writes its files, starts the window,
 * selects rows, edits and saves, then compares the files' bytes and the list's columns with the
 * expected tags. Selecting loads the fields, so edits come after it, and a field left empty on
 * saving keeps each file's own text. Refusals are provoked with files that are read-only, held
 * open, shortened or gone.
 */
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/fs/File.h"
#include "tests/mainwnd/MainWindowFixture.h"

namespace {

using fixture::PrintTo;

// Row images as the list reports them, by whether the file has a tag.
enum Image { kUntagged = 1, kTagged = 2 };

// Title, artist, album, year and comment; the genre is checked apart from these.
const std::vector<std::string> kEmptyFields(5, "");

class EditorTest : public MainWindowFixture {
  protected:
    // The shown genre's entry text; nullopt when the drop-down shows no entry.
    std::optional<std::string> GenreEntry() const {
        const int selection = m_driver.DropDownSelection(IDC_GENRE);
        // The empty text is itself an entry, the one for no genre, so having no selection needs a
        // value of its own.
        if (selection < 0) return std::nullopt;
        return m_driver.DropDownEntries(IDC_GENRE).at(static_cast<std::size_t>(selection));
    }
    // Fills the edits from the first on, and a shorter list leaves the rest alone. More than five
    // texts would index past `edits`.
    void SetFields(const std::vector<std::string>& texts) {
        const int edits[] = {IDC_TITLE, IDC_ARTIST, IDC_ALBUM, IDC_YEAR, IDC_COMMENT};
        for (std::size_t field = 0; field < texts.size(); ++field)
            m_driver.SetText(edits[field], texts[field]);
    }
    void Save() { m_driver.Click(IDC_SAVE_TAG); }
    void Remove() { m_driver.Click(IDC_REMOVE_TAG); }
};

// A file of a merge case: tagged, untagged (no tag) or held open elsewhere.
struct FileSpec {
    const char* name;
    std::optional<TestTag> tag;
    bool held = false;
};

// `fields` is in the order of EditorTexts. For `genre`, an empty text means the empty entry and
// nullopt means no selection.
struct MergeCase {
    const char* name;
    std::vector<FileSpec> files;
    std::vector<std::string> fields;
    std::optional<std::string> genre;
};

// Every text is filled and genre 130 has an entry, "Terror", so a field that gets lost is noticed.
const TestTag kFull{"Title", "Artist", "Album", "1999", "Comment", 130};

// Changes a copy, so the shared constants stay as they are. `change` is a plain function pointer:
// its lambdas cannot capture.
TestTag With(TestTag tag, void (*change)(TestTag&)) {
    change(tag);
    return tag;
}

class MergeTest : public EditorTest, public testing::WithParamInterface<MergeCase> {};

TEST_P(MergeTest, ShowsWhatTheSelectedFilesShare) {
    // Keeps the held files open until the test ends, so they are still held when the program lists
    // and selects them.
    std::vector<std::unique_ptr<CFile>> holders;
    for (const FileSpec& file : GetParam().files) {
        WriteFile(file.name, file.tag ? fixture::Tagged(*file.tag) : fixture::kAudio);
        if (!file.held) continue;
        holders.push_back(std::make_unique<CFile>());
        ASSERT_TRUE(holders.back()->Open(C().Program(file.name).c_str(), CFile::modeRead));
    }
    StartWindow();
    // Leaves something in the title for the selection to replace; without it, the cases that
    // expect an empty title would prove less.
    m_driver.Type(IDC_TITLE, "typed");
    m_driver.SelectAll(IDC_FILE_LIST);
    EXPECT_EQ(EditorTexts(), GetParam().fields);
    EXPECT_EQ(GenreEntry(), GetParam().genre);
}

const std::vector<std::string> kFullFields{"Title", "Artist", "Album", "1999", "Comment"};

// A text is shown only where the tagged files agree exactly, so "Title" and "TITLE" give an empty
// field. Untagged files do not count for the texts, but one of them beside a tagged file is enough
// to leave no common genre. Byte 200 has no entry and selects nothing, while 255 selects the empty
// one.
INSTANTIATE_TEST_SUITE_P(
    Selections, MergeTest,
    testing::Values(
        MergeCase{"OneTagged", {{"a.mp3", kFull}}, kFullFields, "Terror"},
        MergeCase{"YearDiffers",
                  {{"a.mp3", kFull}, {"b.mp3", With(kFull, [](TestTag& t) { t.year = "2000"; })}},
                  {"Title", "Artist", "Album", "", "Comment"},
                  "Terror"},
        MergeCase{"CaseDiffers",
                  {{"a.mp3", kFull}, {"b.mp3", With(kFull, [](TestTag& t) { t.title = "TITLE"; })}},
                  {"", "Artist", "Album", "1999", "Comment"},
                  "Terror"},
        MergeCase{"Genres130And17",
                  {{"a.mp3", kFull}, {"b.mp3", With(kFull, [](TestTag& t) { t.genre = 17; })}},
                  kFullFields,
                  ""},
        MergeCase{
            "TaggedAndUntagged", {{"a.mp3", kFull}, {"b.mp3", std::nullopt}}, kFullFields, ""},
        MergeCase{"Genre200WithoutEntry",
                  {{"a.mp3", With(kFull, [](TestTag& t) { t.genre = 200; })}},
                  kFullFields,
                  std::nullopt},
        MergeCase{"Genre255",
                  {{"a.mp3", With(kFull, [](TestTag& t) { t.genre = 255; })}},
                  kFullFields,
                  ""},
        MergeCase{
            "UntaggedOnly", {{"a.mp3", std::nullopt}, {"b.mp3", std::nullopt}}, kEmptyFields, ""},
        MergeCase{"Unreadable", {{"a.mp3", kFull, true}}, kEmptyFields, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorTest, ClickingAFolderRowKeepsTheFieldsAndReloadEmptiesThem) {
    MakeFolder("sub");
    WriteTagged("a.mp3", kFull);
    StartWindow();
    m_driver.ClickRow(IDC_FILE_LIST, Row("a.mp3"));
    // This leaves no file selected. The click itself keeps the old texts; only the reload below
    // goes by the new selection and empties them.
    m_driver.ClickRow(IDC_FILE_LIST, Row("Sub"));
    EXPECT_EQ(EditorTexts(), kFullFields);
    m_driver.Click(IDC_RELOAD_TAG);
    EXPECT_EQ(EditorTexts(), kEmptyFields);
    EXPECT_EQ(GenreEntry(), "");
}

// Select all, and a Shift range up to the folder row, each reach the files
// below the folder rows.
TEST_F(EditorTest, SelectionsOverFolderAndFileRowsShowTheMerge) {
    MakeFolder("sub");
    WriteTagged("a.mp3", kFull);
    WriteTagged("b.mp3", kFull);
    StartWindow();
    m_driver.SelectAll(IDC_FILE_LIST);
    EXPECT_EQ(EditorTexts(), kFullFields);
    m_driver.ClickRow(IDC_FILE_LIST, Row("b.mp3"));
    // Emptied first, so that the texts checked below can only come from the Shift selection.
    SetFields(kEmptyFields);
    // The range runs from b.mp3 up to the folder row and so takes in a.mp3 as well.
    m_driver.ShiftClickRow(IDC_FILE_LIST, Row("Sub"));
    EXPECT_EQ(EditorTexts(), kFullFields);
}

TEST_F(EditorTest, ReloadReplacesWhatWasTyped) {
    WriteTagged("a.mp3", kFull);
    StartWindow();
    m_driver.ClickRow(IDC_FILE_LIST, 0);
    SetFields({"typed", "typed", "typed", "2", "typed"});
    m_driver.SelectDropDown(IDC_GENRE, "Rock");
    m_driver.ChooseMenu(IDC_RELOAD_TAG);
    EXPECT_EQ(EditorTexts(), kFullFields);
    EXPECT_EQ(GenreEntry(), "Terror");
    // Reload only reads: what was typed must not have reached the file.
    EXPECT_EQ(ReadFile("a.mp3"), fixture::Tagged(kFull));
}

TEST_F(EditorTest, SaveIntoAnUntaggedFileAppendsTheTrailer) {
    WriteFile("new.mp3", fixture::kAudio);
    StartWindow();
    m_driver.ClickRow(IDC_FILE_LIST, 0);
    SetFields(kFullFields);
    m_driver.SelectDropDown(IDC_GENRE, "Terror");
    Save();
    EXPECT_EQ(ReadFile("new.mp3"), fixture::Tagged(kFull));
    EXPECT_EQ(m_driver.RowImage(IDC_FILE_LIST, 0), kTagged);
    // Columns 6 and 3 are the genre and the album. The row shows the saved tag without a reload.
    EXPECT_EQ(Column(6), std::vector<std::string>{"Terror"});
    EXPECT_EQ(Column(3), std::vector<std::string>{"Album"});
}

// Empty fields keep every file's texts; the genre is written into all of them.
TEST_F(EditorTest, SaveWithEmptyFieldsWritesOnlyTheGenre) {
    WriteTagged("a.mp3", kFull);
    WriteFile("b.mp3", fixture::kAudio);
    StartWindow();
    m_driver.SelectAll(IDC_FILE_LIST);
    SetFields(kEmptyFields);
    m_driver.SelectDropDown(IDC_GENRE, "Jazz");
    Save();
    EXPECT_EQ(ReadFile("a.mp3"), fixture::Tagged(With(kFull, [](TestTag& t) { t.genre = 8; })));
    // The untagged file gets a new tag with five empty texts, since there were none to keep, and
    // genre byte 8.
    EXPECT_EQ(ReadFile("b.mp3"), fixture::Tagged({.genre = 8}));
    EXPECT_EQ(Column(6), (std::vector<std::string>{"Jazz", "Jazz"}));
}

// No genre is common to both, so each keeps its own: the untagged file gets none.
TEST_F(EditorTest, SaveOverTaggedAndUntaggedGivesBothTheSharedTextsAndEachItsOwnGenre) {
    WriteTagged("a.mp3", kFull);
    WriteFile("b.mp3", fixture::kAudio);
    StartWindow();
    m_driver.ClickRow(IDC_FILE_LIST, Row("a.mp3"));
    m_driver.ShiftClickRow(IDC_FILE_LIST, Row("b.mp3"));
    // Nothing was edited: the fields hold the texts of a.mp3, the only tagged file, and the save
    // gives them to b.mp3.
    Save();
    EXPECT_EQ(ReadFile("a.mp3"), fixture::Tagged(kFull));
    EXPECT_EQ(ReadFile("b.mp3"), fixture::Tagged(With(kFull, [](TestTag& t) { t.genre = 255; })));
    EXPECT_EQ(Images(), (std::vector<int>{kTagged, kTagged}));
    EXPECT_EQ(Column(6), (std::vector<std::string>{"Terror", ""}));
}

// As another program writes ID3v1.1: the comment's last two bytes a zero and the track.
std::string TaggedWithTrack(const TestTag& tag, char track) {
    std::string bytes = fixture::Tagged(tag);
    bytes[bytes.size() - 3] = '\0';
    bytes[bytes.size() - 2] = track;
    return bytes;
}

// One choice in the genre drop-down, with the byte that each of the two files should hold after
// the save.
struct GenreChoice {
    const char* name;
    std::optional<std::string> picked;  // the entry chosen before the save, if any
    unsigned char rockFile;             // the genre bytes afterwards
    unsigned char popFile;
};

class GenreChoiceTest : public EditorTest, public testing::WithParamInterface<GenreChoice> {};

// A new album over files of different genres, each with its track number.
TEST_P(GenreChoiceTest, SaveWritesTheGenreOnlyWhenOneWasPicked) {
    // The two tags differ only in the genre, so no genre is common. The short comment leaves its
    // last two bytes free for the track number.
    const TestTag rock{.title = "One", .album = "Old", .comment = "Live", .genre = 17};
    const TestTag pop = With(rock, [](TestTag& t) { t.genre = 13; });
    WriteFile("a.mp3", TaggedWithTrack(rock, 7));
    WriteFile("b.mp3", TaggedWithTrack(pop, 12));
    StartWindow();
    m_driver.SelectAll(IDC_FILE_LIST);
    EXPECT_EQ(GenreEntry(), "");
    m_driver.SetText(IDC_ALBUM, "New");
    // The empty entry is already shown at this point, yet picking it counts: both files then get
    // 255. With no pick, the same entry on screen leaves them 17 and 13.
    if (GetParam().picked) m_driver.SelectDropDown(IDC_GENRE, *GetParam().picked);
    // Enter in an edit saves, just as the button does.
    m_driver.PressEnter(IDC_ALBUM);

    const auto saved = [](TestTag tag, unsigned char genre) {
        tag.album = "New";
        tag.genre = genre;
        return tag;
    };
    // The comment field shows the shared "Live" and is saved with the rest, and still the tracks 7
    // and 12 must survive in the comment's last bytes.
    EXPECT_EQ(ReadFile("a.mp3"), TaggedWithTrack(saved(rock, GetParam().rockFile), 7));
    EXPECT_EQ(ReadFile("b.mp3"), TaggedWithTrack(saved(pop, GetParam().popFile), 12));
    // Column 5 is the comment; the zero and the track number after it must not show in the text.
    EXPECT_EQ(Column(5), (std::vector<std::string>{"Live", "Live"}));
    EXPECT_TRUE(Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Picks, GenreChoiceTest,
                         testing::Values(GenreChoice{"NonePicked", std::nullopt, 17, 13},
                                         GenreChoice{"JazzPicked", "Jazz", 8, 8},
                                         GenreChoice{"EmptyEntryPicked", "", 255, 255}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorTest, GenreWithoutEntryIsWrittenBack) {
    // Both files hold byte 200, which selects nothing in the drop-down. As no genre is picked, the
    // save has to leave that byte in place.
    const TestTag tag = With(kFull, [](TestTag& t) { t.genre = 200; });
    WriteTagged("a.mp3", tag);
    WriteTagged("b.mp3", With(tag, [](TestTag& t) { t.title = "Other"; }));
    StartWindow();
    m_driver.SelectAll(IDC_FILE_LIST);
    m_driver.SetText(IDC_COMMENT, "new");
    Save();
    EXPECT_EQ(ReadFile("a.mp3"), fixture::Tagged(With(tag, [](TestTag& t) { t.comment = "new"; })));
    // A genre byte without a name shows as "#", unlike 255, which shows as an empty cell.
    EXPECT_EQ(Column(6), (std::vector<std::string>{"#", "#"}));
}

TEST_F(EditorTest, SaveReportsAReadOnlyFileAndWritesTheOthers) {
    WriteTagged("ro.mp3", kFull);
    WriteTagged("rw.mp3", kFull);
    MakeReadOnly("ro.mp3");
    StartWindow();
    m_driver.SelectAll(IDC_FILE_LIST);
    m_driver.SetText(IDC_ALBUM, "Changed");
    Save();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Unable to write tag to c:\\ro.mp3");
    EXPECT_FALSE(Boxes()[0].owned);
    EXPECT_EQ(ReadFile("ro.mp3"), fixture::Tagged(kFull));
    EXPECT_EQ(ReadFile("rw.mp3"),
              fixture::Tagged(With(kFull, [](TestTag& t) { t.album = "Changed"; })));
    // The rows are ro.mp3, then rw.mp3: the refused one still shows the album that its file holds.
    EXPECT_EQ(Column(3), (std::vector<std::string>{"Album", "Changed"}));
}

// The refused file's record keeps what the file holds, so a rename by title
// afterwards takes the old title.
TEST_F(EditorTest, SaveRefusedOnOneOfThreeLeavesThatRecordAsItWas) {
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3"})
        WriteTagged(name, With(kFull, [](TestTag& t) { t.title = "Old"; }));
    // Replaces the title that the loop gave b.mp3, so a record wrongly updated can be told from
    // one left alone.
    WriteTagged("b.mp3", With(kFull, [](TestTag& t) { t.title = "Kept"; }));
    MakeReadOnly("b.mp3");
    StartWindow();
    m_driver.SelectAll(IDC_FILE_LIST);
    m_driver.SetText(IDC_TITLE, "New");
    m_driver.SelectDropDown(IDC_GENRE, "Jazz");
    Save();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Unable to write tag to c:\\b.mp3");
    EXPECT_EQ(Column(1), (std::vector<std::string>{"New", "Kept", "New"}));

    m_driver.SelectAll(IDC_FILE_LIST);
    std::vector<std::string> preview;
    // Registered before the menu command that opens the dialog. It reads the planned names and
    // cancels, so nothing is renamed.
    m_driver.InNextModal([&] {
        m_driver.Type(IDC_FORMAT, "%7 %2 %6");
        preview = m_driver.ListBoxItems(IDC_PLAN_LIST);
        m_driver.Click(IDCANCEL);
    });
    m_driver.ChooseMenu(ID_FILE_RENAME_BY_TAG);
    // Each item is the old name, a tab and the new name. For b.mp3 the format gives "b", "Kept"
    // and "Terror", so neither the refused title nor the refused genre got into its record.
    EXPECT_EQ(preview,
              (std::vector<std::string>{"a.mp3\ta New Jazz.mp3", "b.mp3\tb Kept Terror.mp3",
                                        "c.mp3\tc New Jazz.mp3"}));
}

// More files than the work pool has threads, three of them refused: each refusal
// has its message, in row order, every other file is written and shows it, and
// Undo gives each written file its old trailer back.
TEST_F(EditorTest, SaveOverManyFilesReportsEachRefusalInOrderAndUndoTakesAllBack) {
    constexpr int kFiles = 40;
    // Row 39 is the last of the forty, so a refusal at the very end of the list is covered too.
    const std::vector<int> refused{3, 17, 39};
    const auto name = [](int file) {
        // Adding 100 keeps every number at three digits, f100 to f139, so the order by name is
        // also the order by number.
        return std::string("f").append(std::to_string(100 + file)).append(".mp3");
    };
    const auto isRefused = [&](int file) {
        return std::find(refused.begin(), refused.end(), file) != refused.end();
    };
    std::vector<std::string> boxes;
    std::vector<std::string> titles;
    // Builds the expected messages and titles in row order while it writes the files.
    for (int file = 0; file < kFiles; ++file) {
        WriteTagged(name(file), kFull);
        if (isRefused(file)) {
            MakeReadOnly(name(file));
            boxes.push_back("Unable to write tag to c:\\" + name(file));
        }
        titles.push_back(isRefused(file) ? "Title" : "New");
    }
    StartWindow();
    m_driver.SelectAll(IDC_FILE_LIST);
    m_driver.SetText(IDC_TITLE, "New");
    Save();
    std::vector<std::string> shown;
    for (const auto& box : Boxes()) shown.push_back(box.text);
    // Comparing whole lists checks the number of messages and their order, not just that each one
    // appeared.
    EXPECT_EQ(shown, boxes);
    EXPECT_EQ(Column(1), titles);
    const TestTag saved = With(kFull, [](TestTag& t) { t.title = "New"; });
    for (int file = 0; file < kFiles; ++file) {
        SCOPED_TRACE(name(file));
        EXPECT_EQ(ReadFile(name(file)), fixture::Tagged(isRefused(file) ? kFull : saved));
    }

    // One Undo covers the whole save. The refused files were never changed, so all forty should
    // hold the first tag again.
    m_driver.ChooseMenu(ID_FILE_UNDO);
    for (int file = 0; file < kFiles; ++file) {
        SCOPED_TRACE(name(file));
        EXPECT_EQ(ReadFile(name(file)), fixture::Tagged(kFull));
    }
}

// Names of one file (hard links) are written one after another, so that no
// write of it refuses another: no message, and every row shows the save.
TEST_F(EditorTest, SaveOverNamesOfOneFileWritesThemAll) {
    constexpr int kLinks = 16;
    WriteTagged("a.mp3", kFull);
    for (int link = 0; link < kLinks; ++link) {
        // By append: GCC 12 at -O3 falsely flags "l" + std::string (-Wrestrict).
        const std::string name = std::string("l").append(std::to_string(100 + link)).append(".mp3");
        // A hard link is a second name for the same file, not a copy, so a write through one name
        // changes what the others read.
        ASSERT_EQ(::link(C().Real("a.mp3").c_str(), C().Real(name).c_str()), 0);
    }
    StartWindow();
    m_driver.SelectAll(IDC_FILE_LIST);
    m_driver.SetText(IDC_TITLE, "New");
    Save();
    EXPECT_TRUE(Boxes().empty());
    // Sixteen links and a.mp3 itself make seventeen rows.
    EXPECT_EQ(Column(1), std::vector<std::string>(kLinks + 1, "New"));
    // Reading through one name is enough, since all of them share the same bytes.
    EXPECT_EQ(ReadFile("a.mp3"),
              fixture::Tagged(With(kFull, [](TestTag& t) { t.title = "New"; })));
}

// The refusal's box has no owner, so the user may list another folder while it
// is open; the other selected file was written before it, and none of the new
// list's files is touched.
TEST_F(EditorTest, SaveGoesOnSafelyWhenTheUserLeavesTheFolderDuringItsMessage) {
    MakeFolder("sub");
    WriteTagged("sub/c.mp3", kFull);
    WriteTagged("a.mp3", kFull);
    WriteTagged("b.mp3", kFull);
    MakeReadOnly("a.mp3");
    StartWindow();
    SelectNames({"a.mp3", "b.mp3"});
    m_driver.SetText(IDC_ALBUM, "Changed");
    // Set up before the save, because the message appears, and the folder changes, while Save is
    // still running.
    m_driver.WhileNextMessageBoxOpen([&] { Open("Sub"); });
    Save();
    ASSERT_EQ(Boxes().size(), 1u);
    // The save ends after the new folder is listed, and it must not put its results into these
    // rows: c.mp3 still shows "Album".
    EXPECT_EQ(Names(), (std::vector<std::string>{"..", "c.mp3"}));
    EXPECT_EQ(Column(3), (std::vector<std::string>{"", "Album"}));
    EXPECT_EQ(ReadFile("sub/c.mp3"), fixture::Tagged(kFull));
    EXPECT_EQ(ReadFile("a.mp3"), fixture::Tagged(kFull));
    EXPECT_EQ(ReadFile("b.mp3"),
              fixture::Tagged(With(kFull, [](TestTag& t) { t.album = "Changed"; })));
}

TEST_F(EditorTest, SaveReportsALockedFileAndLeavesItAsItWas) {
    WriteTagged("a.mp3", kFull);
    StartWindow();
    m_driver.ClickRow(IDC_FILE_LIST, 0);
    CFile holder;
    // Opened only after the row was selected, so listing and loading met a free file and just the
    // save meets the lock.
    ASSERT_TRUE(holder.Open(C().Program("a.mp3").c_str(), CFile::modeRead));
    m_driver.SetText(IDC_TITLE, "Changed");
    Save();
    ASSERT_EQ(Boxes().size(), 1u);
    holder.Close();
    EXPECT_EQ(ReadFile("a.mp3"), fixture::Tagged(kFull));
    // The list goes on showing the title that the file still holds, not the refused one.
    EXPECT_EQ(Column(1), std::vector<std::string>{"Title"});
}

TEST_F(EditorTest, SaveToAVanishedFileReportsItAndMakesNoFile) {
    WriteTagged("a.mp3", kFull);
    StartWindow();
    m_driver.ClickRow(IDC_FILE_LIST, 0);
    // Deleted behind the program's back, while the row and its loaded fields remain.
    test_support::RemoveTree(C().Real("a.mp3"));
    Save();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Unable to write tag to c:\\a.mp3");
    // A save that created the missing file would leave one holding nothing but a tag.
    EXPECT_FALSE(test_support::Exists(C().Real("a.mp3")));
}

// Another program cut the trailer after the listing: the new one is appended,
// so no audio byte is overwritten.
TEST_F(EditorTest, SaveAfterAnotherProgramCutTheTagKeepsTheAudio) {
    // With 200 more bytes the audio is longer than a 128-byte ID3v1 trailer, so a save that wrote
    // over the last 128 bytes would destroy audio and fail the comparison.
    const std::string audio = fixture::kAudio + std::string(200, 'a');
    WriteFile("a.mp3", audio + fixture::Trailer(kFull));
    StartWindow();
    m_driver.ClickRow(IDC_FILE_LIST, 0);
    WriteFile("a.mp3", audio);
    Save();
    EXPECT_EQ(ReadFile("a.mp3"), audio + fixture::Trailer(kFull));
}

TEST_F(EditorTest, RemoveReportsAReadOnlyFileAndCutsTheWritableOne) {
    WriteTagged("ro.mp3", kFull);
    WriteTagged("rw.mp3", kFull);
    MakeReadOnly("ro.mp3");
    StartWindow();
    m_driver.SelectAll(IDC_FILE_LIST);
    Remove();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Access denied to c:\\ro.mp3");
    EXPECT_EQ(Boxes()[0].caption, "Error");
    EXPECT_FALSE(Boxes()[0].owned);
    EXPECT_EQ(ReadFile("ro.mp3"), fixture::Tagged(kFull));
    EXPECT_EQ(ReadFile("rw.mp3"), fixture::kAudio);
    // The rows are ro.mp3, then rw.mp3: only the file that was really cut turns to untagged and
    // loses its title.
    EXPECT_EQ(Images(), (std::vector<int>{kTagged, kUntagged}));
    EXPECT_EQ(Column(1), (std::vector<std::string>{"Title", ""}));
    // These texts still fit the selection: ro.mp3 keeps its tag, and an untagged file does not
    // count in the merge.
    EXPECT_EQ(EditorTexts(), kFullFields);
}

TEST_F(EditorTest, RemoveOverUntaggedFilesDoesNothing) {
    WriteFile("a.mp3", fixture::kAudio);
    StartWindow();
    m_driver.SelectAll(IDC_FILE_LIST);
    m_driver.ChooseMenu(IDC_REMOVE_TAG);
    // Files without a tag are passed over; they are not reported as refusals.
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(ReadFile("a.mp3"), fixture::kAudio);
}

// A file shortened by another program has no trailer to cut: nothing is lost.
TEST_F(EditorTest, RemoveFromAShortenedFileReportsItAndKeepsTheBytes) {
    WriteTagged("a.mp3", kFull);
    StartWindow();
    m_driver.ClickRow(IDC_FILE_LIST, 0);
    // Four bytes are fewer than the 128 of a trailer, so a cut that trusted the earlier listing
    // would take away what is left.
    WriteFile("a.mp3", "tiny");
    Remove();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Access denied to c:\\a.mp3");
    EXPECT_EQ(ReadFile("a.mp3"), "tiny");
}

// Walk into a folder, pick three files, change the album, press Enter.
TEST_F(EditorTest, NewAlbumForThreeFilesByEnter) {
    MakeFolder("album");
    // Each title is the file's own name, so the album and the genre are common but the titles are
    // not. four.mp3 stays unselected to show that it is not touched.
    for (const char* name : {"one.mp3", "two.mp3", "three.mp3", "four.mp3"})
        WriteTagged(std::string("album/") + name, {.title = name, .album = "Old", .genre = 17});
    StartWindow();
    Open("Album");
    SelectNames({"one.mp3", "two.mp3", "three.mp3"});
    // The title is empty because the three differ; artist, year and comment are empty in all of
    // them.
    EXPECT_EQ(EditorTexts(), (std::vector<std::string>{"", "", "Old", "", ""}));
    m_driver.SetText(IDC_ALBUM, "New");
    m_driver.PressEnter(IDC_ALBUM);
    // The empty title field leaves each file its own title, and the genre stays 17 because none
    // was picked.
    for (const char* name : {"one.mp3", "two.mp3", "three.mp3"})
        EXPECT_EQ(ReadFile(std::string("album/") + name),
                  fixture::Tagged({.title = name, .album = "New", .genre = 17}));
    EXPECT_EQ(ReadFile("album/four.mp3"),
              fixture::Tagged({.title = "four.mp3", .album = "Old", .genre = 17}));
    // The ".." row comes first with an empty cell, then the files by name: four, one, three, two.
    EXPECT_EQ(Column(3), (std::vector<std::string>{"", "Old", "New", "New", "New"}));
    EXPECT_EQ(Column(1),
              (std::vector<std::string>{"", "four.mp3", "one.mp3", "three.mp3", "two.mp3"}));
    EXPECT_TRUE(Boxes().empty());
}

}  // namespace
