#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "bench/Measure.h"

namespace bench {

// One line of the closing table: what was measured, the figure that the target
// speaks of, and whether it was met.
struct ReportRow {
    std::string workload;
    std::string program;   // median time or memory of the program
    std::string baseline;  // median time of the baseline, or "—"
    std::string figure;    // ratio, time or bytes, as the target states it
    std::string target;
    bool met;
};

// How the program's time grew with the work: time(more) / time(fewer).
struct Growth {
    int more;
    int fewer;
    double factor;
    double limit;
};

std::string Count(int value);  // 100000 as "100,000"

ReportRow RatioRow(const std::string& workload, const PairedMedians& medians, double maxRatio,
                   const std::optional<Growth>& growth = std::nullopt);
ReportRow TimeRow(const std::string& workload, double seconds, double maxSeconds,
                  const Growth& growth);
ReportRow SecondsRow(const std::string& workload, double seconds, double maxSeconds);
ReportRow MemoryRow(const std::string& workload, double bytesPerFile, double maxBytesPerFile);
ReportRow CountRow(const std::string& workload, double count, double maxCount);

// A Markdown table, and a last line that says whether every target was met.
void PrintReport(std::ostream& out, const std::vector<ReportRow>& rows);
bool AllMet(const std::vector<ReportRow>& rows);

}  // namespace bench
