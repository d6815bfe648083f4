#include <string>
#include <vector>

#include "bench/Baselines.h"
#include "bench/MainWindowSession.h"
#include "bench/Measure.h"
#include "bench/Workloads.h"
#include "res/ResourceIds.h"

namespace bench {

namespace {

constexpr double kMaxRatio = 1.3;

std::vector<std::string> NamesOf(const SongSet& set) {
    std::vector<std::string> names;
    for (const SongKeys& song : set.songs) names.push_back(song.name);
    return names;
}

}  // namespace

// "Save tag" with every file of the folder selected; the first, untimed run gives
// the untagged half its trailer, so that every timed run overwrites trailers.
void BenchSaveTag(BenchContext& context) {
    const SongSet& set = context.folders.Saved();
    MainWindowSession session(context.driver, context.folders.SongsRoot());
    session.Enter(session.FolderRow(set.rowText));
    session.SelectAll();
    const std::vector<std::string> names = NamesOf(set);
    const PairedMedians save = MeasurePair(
        context.runs, [&] { return SecondsOf([&] { context.driver.Click(IDC_SAVE_TAG); }); },
        [&] { return SecondsOf([&] { RewriteTrailers(set.real, names); }); });
    session.Leave();
    context.rows.push_back(
        RatioRow("\"Save tag\" into " + Count(set.Files()) + " selected files", save, kMaxRatio));
}

}  // namespace bench
