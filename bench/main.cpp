// Benchmarks of the program's real work next to the system calls that the same
// work needs at the least, on folders generated in /tmp. Prints one table.
//   sonvella_bench [--small] [--instructions-per-file N] [workload...]
//   sonvella_bench --count-listing FILES
// --small takes a tenth of the sizes, for a quick look; naming workloads (listing,
// huge, select, save, sort, rename, picker, moves, start,
// start-huge, start-save) runs only those, e.g. under a profiler.
// --instructions-per-file adds the row of a count that bench/count-instructions.sh
// made with --count-listing, which lists one folder on one thread and nothing else.
#include <algorithm>
#include <exception>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchFolders.h"
#include "bench/InstructionCount.h"
#include "bench/Workloads.h"
#include "platform/test/Driver.h"
#include "platform/test/Offscreen.h"

namespace {

constexpr int kRuns = 7;
constexpr double kMaxInstructionsPerFile = 5000;

struct Workload {
    const char* name;
    void (*run)(bench::BenchContext&);
};

constexpr Workload kWorkloads[] = {
    {"listing", bench::BenchListing},     {"huge", bench::BenchHugeListing},
    {"select", bench::BenchSelectAll},    {"save", bench::BenchSaveTag},
    {"sort", bench::BenchSort},           {"rename", bench::BenchRenamePlan},
    {"picker", bench::BenchFolderPicker}, {"moves", bench::BenchMoves},
    {"start", bench::BenchRealStart},     {"start-huge", bench::BenchRealStartHuge},
    {"start-save", bench::BenchRealStartSave},
};

struct Options {
    bench::BenchSizes sizes{1000, 10000, 100000, 1000000, 100000};
    std::vector<std::string> only;
    std::optional<double> instructionsPerFile;
    int countListing = 0;  // files to list for a count of instructions; 0: none

    bool Runs(const Workload& workload) const {
        return only.empty() || std::find(only.begin(), only.end(), workload.name) != only.end();
    }
};

Options OptionsOf(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if ((argument == "--instructions-per-file" || argument == "--count-listing") &&
            i + 1 < argc) {
            const std::string value = argv[++i];
            if (argument == "--count-listing")
                options.countListing = std::stoi(value);
            else
                options.instructionsPerFile = std::stod(value);
            continue;
        }
        if (argument != "--small") {
            options.only.push_back(argument);
            continue;
        }
        bench::BenchSizes& sizes = options.sizes;
        sizes = {sizes.small / 10, sizes.medium / 10, sizes.large / 10, sizes.huge / 10,
                 sizes.treeFolders / 10};
    }
    return options;
}

// The machine's load average over 1, 5 and 15 minutes.
std::string LoadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

int RunBenchmarks(const Options& options) {
    std::cout << "Load average " << LoadAverage() << ". Generating the folders in /tmp..."
              << std::endl;
    const bench::BenchFolders folders(options.sizes);
    std::vector<bench::ReportRow> rows;
    uitest::Driver driver;
    bench::BenchContext context{driver, folders, kRuns, rows};
    for (const Workload& workload : kWorkloads) {
        if (options.Runs(workload)) workload.run(context);
    }
    if (options.only.empty()) {
        rows.push_back(
            bench::CountRow("user-space instructions per listed file (one thread, callgrind)",
                            options.instructionsPerFile.value_or(kMaxInstructionsPerFile + 1),
                            kMaxInstructionsPerFile));
        if (!options.instructionsPerFile) rows.back().figure = "not counted";
    }
    std::cout << "\nMedians of " << kRuns
              << " runs (fewer for a million files) after a warm-up run, program and baseline"
              << " taking turns; " << std::thread::hardware_concurrency() << " cores; load average "
              << LoadAverage() << " at the end.\n\n";
    bench::PrintReport(std::cout, rows);
    return bench::AllMet(rows) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = OptionsOf(argc, argv);
    return uitest::RunOffscreen(argc, argv, [&] {
        try {
            if (options.countListing > 0) {
                uitest::Driver driver;
                bench::ListForCounting(driver, options.countListing);
                return 0;
            }
            return RunBenchmarks(options);
        } catch (const std::exception& error) {
            std::cerr << "sonvella_bench: " << error.what() << '\n';
            return 2;
        }
    });
}
