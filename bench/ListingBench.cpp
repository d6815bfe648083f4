#include <algorithm>
#include <cstdint>

#include "bench/Baselines.h"
#include "bench/MainWindowSession.h"
#include "bench/Measure.h"
#include "bench/Workloads.h"

namespace bench {

namespace {

constexpr double kMaxRatio = 1.5;
constexpr double kMaxGrowth = 12;
constexpr double kMaxBytesPerFile = 2048;

PairedMedians MeasureListing(MainWindowSession& session, const SongSet& set, int runs) {
    const int row = session.FolderRow(set.rowText);
    const TimedRun program = [&] {
        const double seconds = SecondsOf([&] { session.Enter(row); });
        session.Leave();
        return seconds;
    };
    const TimedRun baseline = [&] { return SecondsOf([&] { ReadTrailers(set.real); }); };
    return MeasurePair(runs, program, baseline);
}

// What listing the folder adds: the larger of the growth of the resident
// memory up to its peak, and of the heap in use once the rows show (freed memory
// that the heap keeps could hide some of the first).
double ListingBytesPerFile(MainWindowSession& session, const SongSet& set) {
    const int row = session.FolderRow(set.rowText);
    RestartPeakMemory();
    const std::int64_t residentBefore = ResidentBytes();
    const std::int64_t heapBefore = HeapBytesInUse();
    session.Enter(row);
    const std::int64_t added =
        std::max(PeakResidentBytes() - residentBefore, HeapBytesInUse() - heapBefore);
    session.Leave();
    return static_cast<double>(added) / static_cast<double>(set.Files());
}

}  // namespace

void BenchListing(BenchContext& context) {
    const SongSet& medium = context.folders.Medium();
    const SongSet& large = context.folders.Large();
    MainWindowSession session(context.driver, context.folders.SongsRoot());
    const PairedMedians mediumTimes = MeasureListing(session, medium, context.runs);
    const PairedMedians largeTimes = MeasureListing(session, large, context.runs);
    const Growth growth{large.Files(), medium.Files(), largeTimes.program / mediumTimes.program,
                        kMaxGrowth};
    const double bytesPerFile = ListingBytesPerFile(session, large);
    context.rows.push_back(
        RatioRow("list a folder of " + Count(medium.Files()) + " .mp3 files (rows visible)",
                 mediumTimes, kMaxRatio));
    context.rows.push_back(RatioRow("the same with " + Count(large.Files()) + " files", largeTimes,
                                    kMaxRatio, growth));
    context.rows.push_back(
        MemoryRow("peak memory of the listing of " + Count(large.Files()) + " files, per file",
                  bytesPerFile, kMaxBytesPerFile));
}

}  // namespace bench
