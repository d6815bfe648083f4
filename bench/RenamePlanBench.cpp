#include "bench/MainWindowSession.h"
#include "bench/Measure.h"
#include "bench/Workloads.h"
#include "res/ResourceIds.h"

namespace bench {

namespace {

constexpr double kMaxSeconds = 0.050;
constexpr double kMaxGrowth = 15;

// Keystrokes into the format of "Rename by tag" over the whole folder. "%1" first,
// then one more letter per run: every file gets its artist's name, so that
// nearly all names are equal and numbered.
double MeasureKeystroke(MainWindowSession& session, const SongSet& set, int runs) {
    uitest::Driver& driver = session.Driver();
    double seconds = 0;
    session.RenameAllByTag(set.rowText, [&] {
        driver.Type(IDC_FORMAT, "%1");
        seconds =
            MeasureAlone(runs, [&] { return SecondsOf([&] { driver.Type(IDC_FORMAT, "x"); }); });
        driver.PressEscape();
    });
    return seconds;
}

}  // namespace

void BenchRenamePlan(BenchContext& context) {
    const SongSet& small = context.folders.Small();
    const SongSet& medium = context.folders.Medium();
    MainWindowSession session(context.driver, context.folders.SongsRoot());
    const double smallTime = MeasureKeystroke(session, small, context.runs);
    const double mediumTime = MeasureKeystroke(session, medium, context.runs);
    context.rows.push_back(
        TimeRow("rebuild the rename plan for " + Count(medium.Files()) +
                    " selected files after one keystroke",
                mediumTime, kMaxSeconds,
                {medium.Files(), small.Files(), mediumTime / smallTime, kMaxGrowth}));
}

}  // namespace bench
