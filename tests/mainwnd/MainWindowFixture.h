#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "mainwnd/TagMainDlg.h"
#include "platform/test/Driver.h"
#include "res/ResourceIds.h"
#include "tag/TagRecord.h"
#include "tests/support/Files.h"
#include "tests/support/TempDrive.h"

// The fields of an ID3v1 tag, for building fixture files.
struct TestTag {
    std::string title = {};
    std::string artist = {};
    std::string album = {};
    std::string year = {};
    std::string comment = {};
    unsigned char genre = 255;
};

namespace fixture {

// Stands for a file's audio data, which no operation may touch.
inline const std::string kAudio = "\xFF\xFB audio frames";

inline std::string Field(const std::string& text, std::size_t width) {
    std::string field = text.substr(0, width);
    field.resize(width, ' ');
    return field;
}

inline std::string Trailer(const TestTag& tag) {
    return "TAG" + Field(tag.title, 30) + Field(tag.artist, 30) + Field(tag.album, 30) +
           Field(tag.year, 4) + Field(tag.comment, 30) +
           std::string(1, static_cast<char>(tag.genre));
}

inline std::string Tagged(const TestTag& tag) {
    return kAudio + Trailer(tag);
}

// Rows of a table of cases print by their name, not by their bytes.
template <class Row>
requires requires(const Row& row) {
    row.name;
}
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

}  // namespace fixture

// The main window on a fresh temporary folder mapped as c: (more drives on
// request), driven as a user would. Names of files use '/' between UTF-8 names.
class MainWindowFixture : public testing::Test {
  protected:
    void TearDown() override { EndWindow(); }

    test_support::TempDrive& AddDrive(char letter, unsigned type = DRIVE_FIXED) {
        return *m_moreDrives.emplace_back(
            std::make_unique<test_support::TempDrive>(letter, "/tmp", type));
    }
    const test_support::TempDrive& C() const { return m_c; }

    void WriteFile(const std::string& name, const std::string& bytes) const {
        m_c.Write(name, bytes);
    }
    void WriteTagged(const std::string& name, const TestTag& tag) const {
        WriteFile(name, fixture::Tagged(tag));
    }
    std::string ReadFile(const std::string& name) const { return m_c.Read(name); }
    void MakeFolder(const std::string& name) const { m_c.MakeFolder(name); }
    void MakeReadOnly(const std::string& name) const {
        test_support::SetMode(m_c.Real(name), 0444);
    }

    void StartWindow() {
        m_window = std::make_unique<CTagMainDlg>();
        m_driver.Start(*m_window);
    }
    bool WindowOpen() const { return m_window && m_driver.IsOpen(*m_window); }
    void EndWindow() {
        if (WindowOpen()) m_driver.PressEscape();
    }

    int RowCount() const { return m_driver.RowCount(IDC_FILE_LIST); }
    std::vector<std::string> Column(int column) const {
        std::vector<std::string> texts;
        for (int row = 0; row < RowCount(); ++row)
            texts.push_back(m_driver.CellText(IDC_FILE_LIST, row, column));
        return texts;
    }
    std::vector<std::string> Names() const { return Column(0); }
    std::vector<int> Images() const {
        std::vector<int> images;
        for (int row = 0; row < RowCount(); ++row)
            images.push_back(m_driver.RowImage(IDC_FILE_LIST, row));
        return images;
    }
    // The first row that shows the name; fails the test when there is none.
    int Row(const std::string& name) const {
        const std::vector<std::string> names = Names();
        const auto found = std::find(names.begin(), names.end(), name);
        EXPECT_NE(found, names.end()) << "no row " << name;
        return static_cast<int>(found - names.begin());
    }

    // Chooses a menu command that opens a modal dialog, and runs the steps
    // inside that dialog; the main window stays open.
    void RunModalDialog(int command, int templateId, const std::function<void()>& steps) {
        bool ran = false;
        m_driver.InNextModal([&] {
            ran = true;
            EXPECT_EQ(m_driver.TopmostTemplateId(), templateId);
            steps();
        });
        m_driver.ChooseMenu(command);
        EXPECT_TRUE(ran);
        EXPECT_TRUE(WindowOpen());
    }

    // Clicks the first row and Ctrl+clicks the others.
    void SelectRows(const std::vector<int>& rows) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (i == 0)
                m_driver.ClickRow(IDC_FILE_LIST, rows[i]);
            else
                m_driver.CtrlClickRow(IDC_FILE_LIST, rows[i]);
        }
    }
    void SelectNames(const std::vector<std::string>& names) {
        std::vector<int> rows;
        for (const std::string& name : names) rows.push_back(Row(name));
        SelectRows(rows);
    }
    void Open(const std::string& rowName) { m_driver.DoubleClickRow(IDC_FILE_LIST, Row(rowName)); }

    std::vector<std::string> EditorTexts() const {
        std::vector<std::string> texts;
        for (int edit : {IDC_TITLE, IDC_ARTIST, IDC_ALBUM, IDC_YEAR, IDC_COMMENT})
            texts.push_back(m_driver.Text(edit));
        return texts;
    }
    std::string GenreShown() const { return m_driver.Text(IDC_GENRE); }
    std::string Caption() const { return m_driver.Text(IDC_PATH_FRAME); }
    const std::vector<uitest::MessageBoxRecord>& Boxes() const { return m_driver.MessageBoxes(); }

    // Declared before the driver, so the window object outlives it.
    std::unique_ptr<CTagMainDlg> m_window;
    uitest::Driver m_driver;

  private:
    test_support::TempDrive m_c{'c'};
    std::vector<std::unique_ptr<test_support::TempDrive>> m_moreDrives;
};
