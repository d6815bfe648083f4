#include <string>

#include "bench/Baselines.h"
#include "bench/MainWindowSession.h"
#include "bench/Measure.h"
#include "bench/Workloads.h"
#include "platform/fs/FolderIndexCache.h"
#include "res/ResourceIds.h"

namespace bench {

namespace {

constexpr double kMaxWatchedRatio = 2;
constexpr double kMaxUnwatchedRatio = 4;

// "Rename by tag" over every file of the folder, into that same folder: the
// format "%7" and one more letter renames each file after its own name, so
// that every run moves every file. Only the dialog's OK is timed.
double RenameAllByTag(MainWindowSession& session, const SongSet& set) {
    uitest::Driver& driver = session.Driver();
    double seconds = 0;
    session.RenameAllByTag(set.rowText, [&] {
        driver.Type(IDC_FORMAT, "%7x");
        seconds = SecondsOf([&] { driver.Click(IDOK); });
    });
    return seconds;
}

// The same renames as plain system calls, the names read beforehand.
double RenameAllPlainly(const SongSet& set) {
    const std::vector<std::string> names = SongNames(set.real);
    return SecondsOf([&] { RenameEach(set.real, names, "y"); });
}

PairedMedians MeasureMoves(MainWindowSession& session, const SongSet& set, int runs) {
    return MeasurePair(
        runs, [&] { return RenameAllByTag(session, set); }, [&] { return RenameAllPlainly(set); });
}

}  // namespace

// Without a watch the folder's index has only the folder's stamp to tell it
// that nothing but the program's own moves changed the folder.
void BenchMoves(BenchContext& context) {
    const SongSet& set = context.folders.Moved();
    MainWindowSession session(context.driver, context.folders.SongsRoot());
    platform::FolderIndexCache& cache = platform::FolderIndexCache::Instance();
    const PairedMedians watched = MeasureMoves(session, set, context.runs);
    cache.WatchFolders(false);
    const PairedMedians unwatched = MeasureMoves(session, set, context.runs);
    cache.WatchFolders(true);
    const std::string moves = "move " + Count(set.Files()) + " files into one folder";
    context.rows.push_back(
        RatioRow(moves + " (\"Rename by tag\"), watched", watched, kMaxWatchedRatio));
    context.rows.push_back(
        RatioRow(moves + ", the folder watch unavailable", unwatched, kMaxUnwatchedRatio));
}

}  // namespace bench
