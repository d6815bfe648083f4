#include <algorithm>
#include <cstdint>
#include <vector>

#include "bench/Baselines.h"
#include "bench/MainWindowSession.h"
#include "bench/Measure.h"
#include "bench/Workloads.h"
#include "platform/test/PaintProbe.h"
#include "res/ResourceIds.h"

namespace bench {

namespace {

constexpr double kMaxColdRatio = 0.35;
constexpr double kMaxWarmRatio = 0.8;
constexpr double kMaxGrowth = 11;
constexpr double kMaxBytesPerFile = 1536;
constexpr double kMaxSecondsUntilShown = 0.05;
constexpr double kMaxSecondsWithoutPaint = 0.05;
constexpr int kArtistColumn = 2;
constexpr int kHugeRuns = 3;

enum class Cache { Warm, Cold };

// Every timed run is a first visit: the folder changed just before, so nothing
// cached of it is reused; a cold run also finds none of its files in memory.
void PrepareVisit(const SongSet& set, Cache cache) {
    ChangeFolder(set.real);
    if (cache == Cache::Cold) EvictPages(set.real);
}

PairedMedians MeasureListing(MainWindowSession& session, const SongSet& set, int runs,
                             Cache cache) {
    const int row = session.FolderRow(set.rowText);
    const TimedRun program = [&] {
        PrepareVisit(set, cache);
        const double seconds = SecondsOf([&] { session.Enter(row); });
        session.Leave();
        return seconds;
    };
    const TimedRun baseline = [&] {
        PrepareVisit(set, cache);
        return SecondsOf([&] { ReadTrailers(set.real); });
    };
    return MeasurePair(runs, program, baseline);
}

// What listing the folder adds, the folder's index included: the larger of the
// growth of the resident memory up to its peak, and of the heap in use once the
// rows show (freed memory that the heap keeps could hide some of the first).
double ListingBytesPerFile(MainWindowSession& session, const SongSet& set) {
    const int row = session.FolderRow(set.rowText);
    PrepareVisit(set, Cache::Warm);
    RestartPeakMemory();
    const std::int64_t residentBefore = ResidentBytes();
    const std::int64_t heapBefore = HeapBytesInUse();
    session.Enter(row);
    const std::int64_t added =
        std::max(PeakResidentBytes() - residentBefore, HeapBytesInUse() - heapBefore);
    session.Leave();
    return static_cast<double>(added) / static_cast<double>(set.Files());
}

struct StartPainting {
    double shown;             // from the start until the window first painted
    double longestUnpainted;  // the longest time without a paint until the sorted rows showed
};

// The program starts with the folder as its home: its first listing lists it;
// then a click on a column's header sorts the rows, as a user sorts them.
StartPainting MeasureStart(uitest::Driver& driver, const SongSet& set) {
    PrepareVisit(set, Cache::Warm);
    const uitest::PaintProbe probe;
    const MainWindowSession session(driver, set.real);
    driver.ClickColumnHeader(IDC_FILE_LIST, kArtistColumn);
    const double listed = probe.SecondsSinceStart();
    std::vector<double> paints = probe.PaintTimes();
    paints.push_back(listed);
    double longest = 0;
    for (std::size_t i = 1; i < paints.size(); ++i)
        longest = std::max(longest, paints[i] - paints[i - 1]);
    return {paints.front(), longest};
}

}  // namespace

void BenchListing(BenchContext& context) {
    const SongSet& medium = context.folders.Medium();
    const SongSet& large = context.folders.Large();
    MainWindowSession session(context.driver, context.folders.SongsRoot());
    const PairedMedians cold = MeasureListing(session, medium, context.runs, Cache::Cold);
    const PairedMedians mediumTimes = MeasureListing(session, medium, context.runs, Cache::Warm);
    const PairedMedians largeTimes = MeasureListing(session, large, context.runs, Cache::Warm);
    const Growth growth{large.Files(), medium.Files(), largeTimes.program / mediumTimes.program,
                        kMaxGrowth};
    const double bytesPerFile = ListingBytesPerFile(session, large);
    const std::string files = " .mp3 files, a first visit";
    context.rows.push_back(
        RatioRow("list " + Count(medium.Files()) + files + ", cold (pages evicted before each run)",
                 cold, kMaxColdRatio));
    context.rows.push_back(
        RatioRow("list " + Count(medium.Files()) + files + ", warm", mediumTimes, kMaxWarmRatio));
    context.rows.push_back(RatioRow("list " + Count(large.Files()) + files + ", warm", largeTimes,
                                    kMaxWarmRatio, growth));
    context.rows.push_back(MemoryRow("memory of the listing of " + Count(large.Files()) +
                                         " files, the folder's index included, per file",
                                     bytesPerFile, kMaxBytesPerFile));
}

void BenchHugeListing(BenchContext& context) {
    const SongSet& huge = context.folders.Huge();
    PairedMedians times{};
    {
        MainWindowSession session(context.driver, context.folders.HugeRoot());
        times = MeasureListing(session, huge, std::min(context.runs, kHugeRuns), Cache::Warm);
    }
    const StartPainting start = MeasureStart(context.driver, huge);
    const std::string files = Count(huge.Files()) + " small .mp3 files";
    context.rows.push_back(
        RatioRow("list " + files + ", a first visit, warm", times, kMaxWarmRatio));
    context.rows.push_back(SecondsRow("start with a home of " + files + ": the window shows after",
                                      start.shown, kMaxSecondsUntilShown));
    context.rows.push_back(
        SecondsRow("the same start, then a sort by Artist: longest time without painting",
                   start.longestUnpainted, kMaxSecondsWithoutPaint));
}

}  // namespace bench
