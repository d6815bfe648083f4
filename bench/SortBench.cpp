#include <algorithm>
#include <cstring>
#include <vector>

#include "bench/Baselines.h"
#include "bench/MainWindowSession.h"
#include "bench/Measure.h"
#include "bench/Workloads.h"
#include "res/ResourceIds.h"

namespace bench {

namespace {

constexpr double kMaxRatio = 1.5;
constexpr int kHugeRuns = 3;
constexpr int kTitleColumn = 1;
constexpr int kArtistColumn = 2;

// The listing's own records in the order of its rows (by their lower-cased
// names), so that the baseline compares the same keys where they are, in the
// same order.
std::vector<const TagRecord*> RecordsOf(const MainWindowSession& session) {
    std::vector<const TagRecord*> records;
    for (const TagRecord* record = session.FirstRecord(); record != nullptr; record = record->next)
        records.push_back(record);
    std::sort(records.begin(), records.end(), [](const TagRecord* a, const TagRecord* b) {
        return std::strcmp(a->path, b->path) < 0;
    });
    return records;
}

}  // namespace

// Two header clicks: the first sorts by Artist ascending, the second by Title
// descending, as the direction flips with every click. The baseline sorts its
// rows the same way, starting from where its last sort left them, as the list does.
void BenchSort(BenchContext& context) {
    const SongSet& set = context.folders.Huge();
    MainWindowSession session(context.driver, context.folders.HugeRoot());
    session.Enter(session.FolderRow(set.rowText));
    std::vector<const TagRecord*> records = RecordsOf(session);
    uitest::Driver& driver = context.driver;
    const PairedMedians sort = MeasurePair(
        std::min(context.runs, kHugeRuns),
        [&] {
            return SecondsOf([&] {
                driver.ClickColumnHeader(IDC_FILE_LIST, kArtistColumn);
                driver.ClickColumnHeader(IDC_FILE_LIST, kTitleColumn);
            });
        },
        [&] { return SecondsOf([&] { SortByArtistThenTitle(records); }); });
    session.Leave();
    context.rows.push_back(
        RatioRow("sort " + Count(set.Files()) + " rows by Artist, then by Title", sort, kMaxRatio));
}

}  // namespace bench
