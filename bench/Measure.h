#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

namespace bench {

// One run of a workload: it sets up what it needs and returns the seconds that
// its timed part took.
using TimedRun = std::function<double()>;

template <class Work>
double SecondsOf(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> seconds);

struct PairedMedians {
    double program;
    double baseline;
    double Ratio() const { return program / baseline; }
};

// One warm-up run of each, then runs of both taking turns, so that both see
// the same state of the machine; the median of each.
PairedMedians MeasurePair(int runs, const TimedRun& program, const TimedRun& baseline);
// The median of runs after one warm-up run.
double MeasureAlone(int runs, const TimedRun& program);

// What this process holds: resident memory from /proc/self/status, and the
// bytes allocated on the heap and not yet freed.
std::int64_t ResidentBytes();
std::int64_t PeakResidentBytes();
std::int64_t HeapBytesInUse();
// Hands freed memory back and restarts the peak at the present size.
void RestartPeakMemory();

}  // namespace bench
