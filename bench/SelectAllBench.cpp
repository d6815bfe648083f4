/*
 * Times how long selecting all rows takes in two folders of different size, one after the other in
 * the same window session. The larger folder's time is held to a limit, and its ratio to the
 * smaller one's to another.
 */
#include "bench/MainWindowSession.h"
#include "bench/Measure.h"
#include "bench/Workloads.h"

namespace bench {

namespace {

constexpr double kMaxSeconds = 0.050;
constexpr double kMaxGrowth = 12;

// Ctrl+A in the list until the editor shows what the selected files share.
double MeasureSelectAll(MainWindowSession& session, const SongSet& set, int runs) {
    session.Enter(session.FolderRow(set.rowText));
    const double seconds = MeasureAlone(runs, [&] {
        const double selecting = SecondsOf([&] { session.SelectAll(); });
        // Clearing the selection stays outside SecondsOf, so it adds nothing to the time, yet the
        // next run again starts with nothing selected.
        session.SelectNone();
        return selecting;
    });
    session.Leave();
    return seconds;
}

}  // namespace

void BenchSelectAll(BenchContext& context) {
    const SongSet& medium = context.folders.Medium();
    const SongSet& large = context.folders.Large();
    MainWindowSession session(context.driver, context.folders.SongsRoot());
    const double mediumTime = MeasureSelectAll(session, medium, context.runs);
    const double largeTime = MeasureSelectAll(session, large, context.runs);
    context.rows.push_back(TimeRow(
        "select all " + Count(large.Files()) + " rows until the editor shows the merge", largeTime,
        kMaxSeconds, {large.Files(), medium.Files(), largeTime / mediumTime, kMaxGrowth}));
}

}  // namespace bench
