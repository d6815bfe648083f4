// snapshot FOLDER: opens every dialog of the program offscreen over a small sample
// folder and saves each as FOLDER/<name>.png: the main window, the About box, the help
// window, the rename/copy dialog, the folder picker, the progress window, the
// dialog of tags from file names and the progress window of Undo.
// snapshot --readme FILE: saves the README's picture of the main window as FILE.
// snapshot --check FILE: ends with 0 when FILE shows the window as it is now (see
// ReadmePicture.h).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ReadmePicture.h"
#include "SampleFolder.h"
#include "mainwnd/TagMainDlg.h"
#include "platform/ResourceString.h"
#include "platform/test/Driver.h"
#include "platform/ui/qt/DeferredIconStyle.h"
#include "rename/ProgressWindow.h"
#include "res/ResourceIds.h"

namespace {

class Snapshots {
  public:
    Snapshots(const QString& folder, uitest::Driver& driver) : m_folder(folder), m_driver(driver) {}

    void Save(const std::string& name) { Check(m_driver.SaveAsPng(PathOf(name)), name); }
    void Save(const CDialog& dialog, const std::string& name) {
        Check(m_driver.SaveAsPng(dialog, PathOf(name)), name);
    }
    bool AllSaved() const { return m_allSaved; }
    uitest::Driver& Driver() { return m_driver; }

  private:
    std::string PathOf(const std::string& name) const {
        return QDir(m_folder).filePath(QString::fromStdString(name + ".png")).toStdString();
    }
    void Check(bool saved, const std::string& name) {
        if (!saved) std::fprintf(stderr, "snapshot: cannot save %s\n", PathOf(name).c_str());
        m_allSaved = m_allSaved && saved;
    }

    QString m_folder;
    uitest::Driver& m_driver;
    bool m_allSaved = true;
};

std::vector<int> FileRows(const uitest::Driver& driver) {
    std::vector<int> rows;
    for (int row = 0; row < driver.RowCount(IDC_FILE_LIST); ++row) {
        if (driver.CellText(IDC_FILE_LIST, row, 0).ends_with(".mp3")) rows.push_back(row);
    }
    return rows;
}

void SelectEveryFile(uitest::Driver& driver) {
    const std::vector<int> rows = FileRows(driver);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i == 0)
            driver.ClickRow(IDC_FILE_LIST, rows[i]);
        else
            driver.CtrlClickRow(IDC_FILE_LIST, rows[i]);
    }
}

// A box that the menu opens and its OK closes: the About box, the help window.
void SaveBoxOfMenu(Snapshots& shots, int command, const std::string& name) {
    uitest::Driver& driver = shots.Driver();
    driver.InNextModal([&] {
        shots.Save(name);
        driver.Click(IDOK);
    });
    driver.ChooseMenu(command);
}

// The progress window exists only while files are moved, so it is made here from
// its template, over the rename dialog as the dialog makes it.
void SaveProgress(Snapshots& shots) {
    uitest::Driver& driver = shots.Driver();
    CDialog progress;
    progress.Create(IDD_PROGRESS, driver.Topmost());
    progress.SetDlgItemText(IDC_PROGRESS_FROM, "c:\\01 - morning tide.mp3");
    progress.SetDlgItemText(IDC_PROGRESS_TO, "c:\\target\\The Harbour Lights - Morning Tide.mp3");
    shots.Save(progress, "progress");
    shots.Save("rename-with-progress");
    progress.DestroyWindow();
}

void SavePicker(Snapshots& shots) {
    uitest::Driver& driver = shots.Driver();
    driver.InNextModal([&] {
        driver.SelectTreeItem(IDC_DIR_TREE, {"c:", "live", "bootlegs"});
        shots.Save("picker");
        driver.Click(IDCANCEL);
    });
    driver.Click(IDC_BROWSE);
}

void SaveRename(Snapshots& shots) {
    uitest::Driver& driver = shots.Driver();
    SelectEveryFile(driver);
    driver.InNextModal([&] {
        driver.Type(IDC_FORMAT, "%1 - %2");
        driver.ToggleListBoxItem(IDC_PLAN_LIST, 1);
        shots.Save("rename");
        SaveProgress(shots);
        SavePicker(shots);
        driver.Click(IDCANCEL);
    });
    driver.ChooseMenu(ID_FILE_RENAME_BY_TAG);
}

void SaveTagFromFileName(Snapshots& shots) {
    uitest::Driver& driver = shots.Driver();
    SelectEveryFile(driver);
    driver.InNextModal([&] {
        driver.Type(IDC_FORMAT, "%8 - %2");
        driver.ClickRow(IDC_FILL_LIST, 2);
        shots.Save("tag-from-file-name");
        driver.Click(IDCANCEL);
    });
    driver.ChooseMenu(ID_FILE_TAG_FROM_FILE_NAME);
}

// Undo shows the progress window over the main window, with texts of its own.
void SaveUndoProgress(Snapshots& shots) {
    CProgressWindow progress(shots.Driver().Topmost());
    progress.SetLabels(LoadString(IDS_UNDO_PROGRESS).c_str(),
                       LoadString(IDS_UNDO_PROGRESS_TO).c_str());
    progress.Show("c:\\The Harbour Lights - Morning Tide.mp3", "c:\\01 - morning tide.mp3");
    shots.Save("undo-progress");
}

void SaveEveryDialog(Snapshots& shots) {
    uitest::Driver& driver = shots.Driver();
    CTagMainDlg window;
    driver.Start(window);
    driver.ClickRow(IDC_FILE_LIST, FileRows(driver).front());
    driver.Click(ID_TAG_COPY);  // the clipboard fields show texts too
    shots.Save("main");
    SaveBoxOfMenu(shots, ID_HELP_ABOUT, "about");
    SaveBoxOfMenu(shots, ID_HELP_INDEX, "help");
    SaveRename(shots);
    SaveTagFromFileName(shots);
    SaveUndoProgress(shots);
    driver.PressEscape();
}

int SaveEveryDialog(const QString& folder, uitest::Driver& driver) {
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "snapshot: cannot make %s\n", qUtf8Printable(folder));
        return 1;
    }
    Snapshots shots(folder, driver);
    SaveEveryDialog(shots);
    return shots.AllSaved() ? 0 : 1;
}

int Usage(const char* program) {
    std::fprintf(stderr, "usage: %s FOLDER | --readme FILE | --check FILE\n", program);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 3 ? argv[1] : "";
    if (argc != 2 && mode != "--readme" && mode != "--check") return Usage(argv[0]);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The README's picture is drawn as a screen of ordinary density shows it.
    if (!mode.empty()) setenv("QT_SCALE_FACTOR", "1", 1);
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    platform::ui::UseDeferredIconStyle();  // the program's style
    const SampleFolder sample;
    if (!sample.IsValid()) {
        std::fprintf(stderr, "snapshot: cannot prepare the sample folder\n");
        return 1;
    }
    const QString target = QString::fromLocal8Bit(argv[argc - 1]);
    uitest::Driver driver;
    const int result = mode == "--readme"  ? SaveReadmePicture(driver, target)
                       : mode == "--check" ? CheckReadmePicture(driver, target)
                                           : SaveEveryDialog(target, driver);
    const bool driverFailed = testing::UnitTest::GetInstance()->ad_hoc_test_result().Failed();
    return driverFailed ? 1 : result;
}
