/*
 * Drives the main window through the actions the reliability tests share and states what each
 * should leave behind. Act works on the rows the test has already selected and sends Rename and
 * Copy through Transfer, which fills in the modal dialog and may open the folder picker inside it.
 * The expected texts and the sorted folder listing are then compared with the message boxes and
 * the disk.
 */
#include "tests/reliability/ReliabilityFixture.h"

#include <algorithm>
#include <filesystem>

std::string NameOf(Action action) {
    switch (action) {
        case Action::Save:
            return "Save";
        case Action::Remove:
            return "Remove";
        case Action::Cut:
            return "Cut";
        case Action::Rename:
            return "Rename";
        case Action::Copy:
            return "Copy";
    }
    return "";
}

void PrintTo(Action action, std::ostream* out) {
    *out << NameOf(action);
}

const TestTag ReliabilityFixture::kTag{"Title", "Artist", "Album", "1999", "Comment", 17};
// Differs from kTag in the title alone, the one field Act changes before it saves.
const TestTag ReliabilityFixture::kSavedTag{"Saved", "Artist", "Album", "1999", "Comment", 17};

namespace {

// The number makes every new name differ from the old one, tagged or not.
constexpr const char* kTransferFormat = "%2 %8";

}  // namespace

void ReliabilityFixture::Act(Action action) {
    switch (action) {
        case Action::Save:
            m_driver.SetText(IDC_TITLE, kSavedTag.title);
            m_driver.Click(IDC_SAVE_TAG);
            return;
        case Action::Remove:
            m_driver.Click(IDC_REMOVE_TAG);
            return;
        case Action::Cut:
            m_driver.ChooseMenu(ID_TAG_CUT);
            return;
        case Action::Rename:
            Transfer(ID_FILE_RENAME_BY_TAG, kTransferFormat);
            return;
        case Action::Copy:
            Transfer(ID_FILE_COPY_BY_TAG_FIELDS, kTransferFormat);
            return;
    }
}

// The handler is set before the menu command, since the command opens the dialog it answers. It
// holds references to locals here, and "opened" stays false if no dialog or another one came up.
void ReliabilityFixture::Transfer(int command, const std::string& format,
                                  const std::vector<std::string>& destination) {
    bool opened = false;
    m_driver.InNextModal([&] {
        opened = m_driver.TopmostTemplateId() == IDD_RENAME_BY_TAGS;
        m_driver.Type(IDC_FORMAT, format);
        if (!destination.empty()) PickDestination(destination);
        m_driver.Click(IDOK);
    });
    m_driver.ChooseMenu(command);
    EXPECT_TRUE(opened);
}

// Runs inside Transfer's handler, while the rename dialog is open, and sets a second handler for
// the picker before Browse opens it.
void ReliabilityFixture::PickDestination(const std::vector<std::string>& treePath) {
    bool picked = false;
    m_driver.InNextModal([&] {
        picked = m_driver.TopmostTemplateId() == IDD_SELECT_DIR;
        m_driver.SelectTreeItem(IDC_DIR_TREE, treePath);
        m_driver.Click(IDOK);
    });
    m_driver.Click(IDC_BROWSE);
    EXPECT_TRUE(picked);
}

// The transfer texts fit only one selected file that failed; Save, Remove and Cut ignore the
// reason.
std::string ReliabilityFixture::FailureText(Action action, const std::string& programPath,
                                            const std::string& transferReason) {
    switch (action) {
        case Action::Save:
            return "Unable to write tag to " + programPath;
        case Action::Remove:
        case Action::Cut:
            return "Access denied to " + programPath;
        case Action::Rename:
            return "1 of 1 files could not be moved:\n" + programPath + ": " + transferReason;
        case Action::Copy:
            return "1 of 1 files could not be copied:\n" + programPath + ": " + transferReason;
    }
    return "";
}

void ReliabilityFixture::ExpectOnlyBox(const std::string& text) const {
    // Stops here when there is no box to index, but the calling test goes on.
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, text);
}

std::vector<std::string> ReliabilityFixture::Entries(const std::string& folder) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(C().Real(folder)))
        names.push_back(entry.path().filename().string());
    // The directory is read in no set order. Sorting is by byte, so "SONG.MP3" comes before
    // "Song01.mp3".
    std::sort(names.begin(), names.end());
    return names;
}
