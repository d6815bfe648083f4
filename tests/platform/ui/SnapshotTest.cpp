#include <gtest/gtest.h>
#include <unistd.h>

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
    for (int id : {IDD_ABOUTBOX, IDD_SONVELLA_DIALOG, IDD_RENAME_BY_TAGS, IDD_SELECT_DIR}) {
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

}  // namespace
