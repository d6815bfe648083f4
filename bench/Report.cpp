/*
 * Turns measured values into table rows and prints them. Each row builder formats the value and
 * its limit as text for the reader, but sets met from the unrounded numbers, so a figure can print
 * equal to its target and still miss it. RatioRow and TimeRow send their row through WithGrowth,
 * which can add a second condition; PrintReport writes the rows as given and lets AllMet choose
 * the closing line.
 */
#include "bench/Report.h"

#include <algorithm>
#include <cstdio>

namespace bench {

namespace {

// format must take exactly one double. Text beyond 31 characters is cut off, still with its
// terminating null.
std::string Formatted(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string Milliseconds(double seconds) {
    return Formatted("%.1f ms", seconds * 1000);
}

std::string Kilobytes(double bytes) {
    return Formatted("%.2f KB", bytes / 1024);
}

std::string GrowthText(const Growth& growth) {
    return "time(" + Count(growth.more) + ") / time(" + Count(growth.fewer) + ") " +
           Formatted("%.2f", growth.factor);
}

// Adds the growth's figure and target to a row.
ReportRow WithGrowth(ReportRow row, const std::optional<Growth>& growth) {
    if (!growth) return row;
    row.figure += "; " + GrowthText(*growth);
    row.target += "; ≤ " + Formatted("%g", growth->limit);
    // Growth can only turn a met row into a missed one. A factor of 12.004 against a limit of 12
    // prints as 12.00 and still misses.
    row.met = row.met && growth->factor <= growth->limit;
    return row;
}

}  // namespace

std::string Count(int value) {
    const std::string digits = std::to_string(value);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when the digits from there to the end are a multiple of
        // three: in 1234567 at i = 1 (6 left) and i = 4 (3 left), which gives 1,234,567. Without i
        // > 0, 100000 would begin with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

ReportRow RatioRow(const std::string& workload, const PairedMedians& medians, double maxRatio,
                   const std::optional<Growth>& growth) {
    return WithGrowth({workload, Milliseconds(medians.program), Milliseconds(medians.baseline),
                       "ratio " + Formatted("%.2f", medians.Ratio()),
                       "≤ " + Formatted("%g", maxRatio), medians.Ratio() <= maxRatio},
                      growth);
}

ReportRow TimeRow(const std::string& workload, double seconds, double maxSeconds,
                  const Growth& growth) {
    return WithGrowth(SecondsRow(workload, seconds, maxSeconds), growth);
}

ReportRow SecondsRow(const std::string& workload, double seconds, double maxSeconds) {
    return {workload,
            Milliseconds(seconds),
            "—",
            Milliseconds(seconds),
            "≤ " + Formatted("%g ms", maxSeconds * 1000),
            seconds <= maxSeconds};
}

ReportRow MemoryRow(const std::string& workload, double bytesPerFile, double maxBytesPerFile) {
    // One KB is 1024 bytes here, for the figure and the limit alike, while met compares plain
    // bytes.
    return {workload,
            Kilobytes(bytesPerFile),
            "—",
            Kilobytes(bytesPerFile),
            "≤ " + Formatted("%g KB", maxBytesPerFile / 1024),
            bytesPerFile <= maxBytesPerFile};
}

ReportRow CountRow(const std::string& workload, double count, double maxCount) {
    const std::string figure = Formatted("%.0f", count);
    return {workload, figure, "—", figure, "≤ " + Formatted("%.0f", maxCount), count <= maxCount};
}

void PrintReport(std::ostream& out, const std::vector<ReportRow>& rows) {
    out << "| workload | Sonvella | baseline | figure | target | met |\n"
        << "|---|---|---|---|---|---|\n";
    for (const ReportRow& row : rows) {
        out << "| " << row.workload << " | " << row.program << " | " << row.baseline << " | "
            << row.figure << " | " << row.target << " | " << (row.met ? "yes" : "NO") << " |\n";
    }
    out << (AllMet(rows) ? "\nEvery target met.\n" : "\nSome targets NOT met.\n");
}

bool AllMet(const std::vector<ReportRow>& rows) {
    // With no rows this is true, so an empty table closes with "Every target met."
    return std::all_of(rows.begin(), rows.end(), [](const ReportRow& row) { return row.met; });
}

}  // namespace bench
