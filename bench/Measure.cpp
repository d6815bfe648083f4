/*
 * Times workloads as medians of repeated runs and reads this process's memory from the kernel and
 * the allocator. Warm-up times are dropped. PeakResidentBytes covers just one stretch of work only
 * if RestartPeakMemory ran right before it.
 */
#include "bench/Measure.h"

#include <malloc.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace bench {

namespace {

// A "Vm...: n kB" line of /proc/self/status, in bytes.
std::int64_t StatusBytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The colon keeps a longer key from matching; stoll stops before the unit, so "VmRSS: 2048
        // kB" gives 2097152.
        if (line.rfind(key + ":", 0) == 0) return std::stoll(line.substr(key.size() + 1)) * 1024;
    }
    return 0;
}

}  // namespace

double Median(std::vector<double> seconds) {
    std::sort(seconds.begin(), seconds.end());
    const std::size_t middle = seconds.size() / 2;
    // Needs at least one time; of four, those at 1 and 2 are averaged.
    return seconds.size() % 2 ? seconds[middle] : (seconds[middle - 1] + seconds[middle]) / 2;
}

PairedMedians MeasurePair(int runs, const TimedRun& program, const TimedRun& baseline) {
    baseline();
    program();
    std::vector<double> programTimes;
    std::vector<double> baselineTimes;
    for (int run = 0; run < runs; ++run) {
        baselineTimes.push_back(baseline());
        programTimes.push_back(program());
    }
    return {Median(programTimes), Median(baselineTimes)};
}

double MeasureAlone(int runs, const TimedRun& program) {
    program();
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) times.push_back(program());
    return Median(times);
}

std::int64_t ResidentBytes() {
    return StatusBytes("VmRSS");
}

std::int64_t PeakResidentBytes() {
    return StatusBytes("VmHWM");
}

std::int64_t HeapBytesInUse() {
    const struct mallinfo2 heap = mallinfo2();
    // Blocks that malloc maps separately count in hblkhd, not in uordblks.
    return static_cast<std::int64_t>(heap.uordblks + heap.hblkhd);
}

void RestartPeakMemory() {
    // Trimmed first, or the new peak would start with freed memory in it.
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

}  // namespace bench
