#include <chrono>

#include "bench/Baselines.h"
#include "bench/MainWindowSession.h"
#include "bench/Measure.h"
#include "bench/Workloads.h"
#include "res/ResourceIds.h"

namespace bench {

namespace {

constexpr double kMaxRatio = 0.8;

// From the click on "..." in the rename dialog until the picker shows its tree.
double OpenPicker(uitest::Driver& driver) {
    const auto start = std::chrono::steady_clock::now();
    double shown = 0;
    driver.InNextModal([&] {
        shown = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        driver.PressEscape();
    });
    driver.Click(IDC_BROWSE);
    return shown;
}

}  // namespace

// c: holds a few songs and the folder tree, and no other drive is mapped, so
// the picker reads that tree and the baseline walks the same folders.
void BenchFolderPicker(BenchContext& context) {
    const BenchFolders& folders = context.folders;
    MainWindowSession session(context.driver, folders.PickerRoot());
    session.Enter(session.FolderRow(folders.PickerSongs().rowText));
    session.SelectAll();
    uitest::Driver& driver = context.driver;
    PairedMedians picker{};
    driver.InNextModal([&] {
        picker = MeasurePair(
            context.runs, [&] { return OpenPicker(driver); },
            [&] { return SecondsOf([&] { WalkFolders(folders.PickerRoot()); }); });
        driver.PressEscape();
    });
    driver.ChooseMenu(ID_FILE_RENAME_BY_TAG);
    session.Leave();
    context.rows.push_back(RatioRow(
        "open the folder picker over a tree of " + Count(folders.TreeFolders()) + " folders",
        picker, kMaxRatio));
}

}  // namespace bench
