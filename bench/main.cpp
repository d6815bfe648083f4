// Benchmarks of the program's real work next to the system calls that the same
// work needs at the least, on folders generated in /tmp. Prints one table.
//   sonvella_bench [--small] [workload...]
// --small takes a tenth of the sizes, for a quick look; naming workloads (listing,
// select, save, sort, rename, picker) runs only those, e.g. under a profiler.
#include <algorithm>
#include <exception>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchFolders.h"
#include "bench/Workloads.h"
#include "platform/test/Driver.h"
#include "platform/test/Offscreen.h"

namespace {

constexpr int kRuns = 7;

struct Workload {
    const char* name;
    void (*run)(bench::BenchContext&);
};

constexpr Workload kWorkloads[] = {
    {"listing", bench::BenchListing},   {"select", bench::BenchSelectAll},
    {"save", bench::BenchSaveTag},      {"sort", bench::BenchSort},
    {"rename", bench::BenchRenamePlan}, {"picker", bench::BenchFolderPicker},
};

struct Options {
    bench::BenchSizes sizes{1000, 10000, 100000, 100000};
    std::vector<std::string> only;

    bool Runs(const Workload& workload) const {
        return only.empty() || std::find(only.begin(), only.end(), workload.name) != only.end();
    }
};

Options OptionsOf(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument != "--small") {
            options.only.push_back(argument);
            continue;
        }
        bench::BenchSizes& sizes = options.sizes;
        sizes = {sizes.small / 10, sizes.medium / 10, sizes.large / 10, sizes.treeFolders / 10};
    }
    return options;
}

int RunBenchmarks(const Options& options) {
    std::cout << "Generating the folders in /tmp..." << std::endl;
    const bench::BenchFolders folders(options.sizes);
    std::vector<bench::ReportRow> rows;
    uitest::Driver driver;
    bench::BenchContext context{driver, folders, kRuns, rows};
    for (const Workload& workload : kWorkloads) {
        if (options.Runs(workload)) workload.run(context);
    }
    std::cout << "\nMedians of " << kRuns << " runs after a warm-up run; "
              << std::thread::hardware_concurrency() << " cores.\n\n";
    bench::PrintReport(std::cout, rows);
    return bench::AllMet(rows) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = OptionsOf(argc, argv);
    return uitest::RunOffscreen(argc, argv, [&] {
        try {
            return RunBenchmarks(options);
        } catch (const std::exception& error) {
            std::cerr << "sonvella_bench: " << error.what() << '\n';
            return 2;
        }
    });
}
