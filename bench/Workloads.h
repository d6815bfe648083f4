#pragma once

#include <vector>

#include "bench/BenchFolders.h"
#include "bench/Report.h"
#include "platform/test/Driver.h"

// The workloads of the closing table, each through the program's real code and
// next to its baseline; every one appends its rows.
namespace bench {

struct BenchContext {
    uitest::Driver& driver;
    const BenchFolders& folders;
    int runs;
    std::vector<ReportRow>& rows;
};

void BenchListing(BenchContext& context);
void BenchHugeListing(BenchContext& context);
void BenchSelectAll(BenchContext& context);
void BenchSaveTag(BenchContext& context);
void BenchSort(BenchContext& context);
void BenchRenamePlan(BenchContext& context);
void BenchFolderPicker(BenchContext& context);
void BenchMoves(BenchContext& context);
// The program started as a process under a display of the benchmark's own, as a
// user starts it, timed by an observer outside it: its start and listings, a
// home of a million files, "Save tag" from the keys.
void BenchRealStart(BenchContext& context);
void BenchRealStartHuge(BenchContext& context);
void BenchRealStartSave(BenchContext& context);

}  // namespace bench
