#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "RecordingDialog.h"
#include "platform/test/Driver.h"
#include "res/ResourceIds.h"

namespace {

using uitest::Driver;

// A fresh folder under the system's temporary folder, removed with its files.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "/tmp");
        pattern += "/sonvella-png-XXXXXX";
        m_path = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    }
    ~TempFolder() {
        for (const std::string& file : m_files) std::remove(file.c_str());
        if (!m_path.empty()) rmdir(m_path.c_str());
    }
    std::string File(const std::string& name) {
        m_files.push_back(m_path + "/" + name);
        return m_files.back();
    }

  private:
    std::string m_path;
    std::vector<std::string> m_files;
};

bool IsPng(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::string head((std::istreambuf_iterator<char>(file)), {});
    return head.size() > 8 && head.compare(0, 8, "\x89PNG\r\n\x1A\n") == 0;
}

TEST(Snapshot, EveryTemplateSavesAsPng) {
    TempFolder folder;
    for (int id : {IDD_ABOUTBOX, IDD_SONVELLA_DIALOG, IDD_RENAME_BY_TAGS, IDD_SELECT_DIR,
                   IDD_TAG_FROM_FILE_NAME}) {
        SCOPED_TRACE(id);
        Driver driver;
        RecordingDialog dialog(id);
        driver.Start(dialog);
        const std::string path = folder.File(std::to_string(id) + ".png");
        ASSERT_TRUE(driver.SaveAsPng(path));
        EXPECT_TRUE(IsPng(path));
        driver.PressEscape();
    }
}

TEST(Snapshot, AChildWindowIsPartOfItsParentsPicture) {
    TempFolder folder;
    Driver driver;
    RecordingDialog rename(IDD_RENAME_BY_TAGS);
    driver.Start(rename);
    CDialog progress;
    ASSERT_TRUE(progress.Create(IDD_PROGRESS, &rename));
    const std::string path = folder.File("progress.png");
    EXPECT_TRUE(driver.SaveAsPng(rename, path));
    EXPECT_TRUE(IsPng(path));
    EXPECT_FALSE(driver.SaveAsPng(folder.File("missing/none.png")));
    progress.DestroyWindow();
    driver.PressEscape();
}

// The dialog's own colour, where a transparent label shows no text: the bottom
// right corner of "Title:".
std::uint32_t DialogColour(const Driver& driver) {
    const uitest::Picture label = driver.Grab(IDC_TITLE_LABEL);
    return label.At(label.width - 1, label.height - 1);
}

// Read-only fields with a static edge and no border look like static fields,
// not like the white fields that take typing.
TEST(Snapshot, ClipboardFieldsAreDrawnOnTheDialogsColourInsideAThinEdge) {
    Driver driver;
    RecordingDialog dialog(IDD_SONVELLA_DIALOG);
    driver.Start(dialog);
    const std::uint32_t background = DialogColour(driver);
    for (int field : {IDC_CLIP_TITLE, IDC_CLIP_ARTIST, IDC_CLIP_ALBUM, IDC_CLIP_YEAR,
                      IDC_CLIP_COMMENT, IDC_CLIP_GENRE}) {
        SCOPED_TRACE(field);
        const uitest::Picture picture = driver.Grab(field);
        ASSERT_GT(picture.width, 4);
        const int middle = picture.height / 2;
        EXPECT_EQ(picture.At(picture.width - 3, middle), background);
        EXPECT_NE(picture.At(0, middle), background);  // the edge
        EXPECT_EQ(picture.At(1, middle), background);  // one line only
    }
    const uitest::Picture editable = driver.Grab(IDC_TITLE);
    EXPECT_NE(editable.At(editable.width - 4, editable.height / 2), background);
    driver.PressEscape();
}

// The frame line runs through the title's line of text, so that it passes above
// the first field inside, as the template placed them.
TEST(Snapshot, GroupBoxTitlesSitOnTheFrameLine) {
    Driver driver;
    RecordingDialog dialog(IDD_SONVELLA_DIALOG);
    driver.Start(dialog);
    const int lineHeight = driver.Grab(IDC_TITLE_LABEL).height;  // a label of one line
    const uitest::Picture frame = driver.Grab(IDC_TAG_FRAME);
    ASSERT_GT(frame.height, lineHeight);
    const int x = frame.width / 2;  // right of the title
    int line = 0;
    while (line < frame.height && frame.At(x, line) == frame.At(x, 0)) ++line;
    EXPECT_LT(line, lineHeight);
    driver.PressEscape();
}

}  // namespace
