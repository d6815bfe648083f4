#include <cstdio>
#include <memory>
#include <vector>

#include "bench/Baselines.h"
#include "bench/MainWindowSession.h"
#include "bench/Measure.h"
#include "bench/Workloads.h"
#include "res/ResourceIds.h"

namespace bench {

namespace {

constexpr double kMaxRatio = 3.0;
constexpr int kTitleColumn = 1;
constexpr int kArtistColumn = 2;

// The keys of the sort as the records hold them, one record per file in the
// order of the listing; a file without a tag has empty keys.
std::vector<SortKeys> KeysOf(const SongSet& set) {
    std::vector<SortKeys> keys(set.songs.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const SongKeys& song = set.songs[i];
        std::snprintf(keys[i].title, sizeof keys[i].title, "%s",
                      song.tagged ? song.title.c_str() : "");
        std::snprintf(keys[i].artist, sizeof keys[i].artist, "%s",
                      song.tagged ? song.artist.c_str() : "");
    }
    return keys;
}

}  // namespace

// Two header clicks: the first sorts by Artist ascending, the second by Title
// descending, as the direction flips with every click. The baseline sorts its
// rows the same way, starting from where its last sort left them, as the list does.
void BenchSort(BenchContext& context) {
    const SongSet& set = context.folders.Large();
    MainWindowSession session(context.driver, context.folders.SongsRoot());
    session.Enter(session.FolderRow(set.rowText));
    const std::vector<SortKeys> keys = KeysOf(set);
    std::vector<const SortKeys*> rows;
    for (const SortKeys& key : keys) rows.push_back(&key);
    uitest::Driver& driver = context.driver;
    const PairedMedians sort = MeasurePair(
        context.runs,
        [&] {
            return SecondsOf([&] {
                driver.ClickColumnHeader(IDC_FILE_LIST, kArtistColumn);
                driver.ClickColumnHeader(IDC_FILE_LIST, kTitleColumn);
            });
        },
        [&] { return SecondsOf([&] { SortByArtistThenTitle(rows); }); });
    session.Leave();
    context.rows.push_back(
        RatioRow("sort " + Count(set.Files()) + " rows by Artist, then by Title", sort, kMaxRatio));
}

}  // namespace bench
