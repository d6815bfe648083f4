#pragma once

#include <string>
#include <vector>

#include "tag/TagRecord.h"

// The least the program's work needs, as plain loops of system calls: what each
// workload's time is divided by.
namespace bench {

// readdir; per .mp3 file open, fstat, pread of the last 128 bytes, close.
// Returns how many files end in a trailer.
int ReadTrailers(const std::string& realFolder);

// Per file open, fstat, pread of the last 128 bytes, pwrite of 128 bytes (the
// same ones, so nothing changes), close.
void RewriteTrailers(const std::string& realFolder, const std::vector<std::string>& names);

// readdir recursion that does not enter dot-folders; returns the folders seen.
int WalkFolders(const std::string& realRoot);

// std::stable_sort by artist ascending, then by title descending: what two
// column clicks in a row ask for.
void SortByArtistThenTitle(std::vector<const TagRecord*>& records);

}  // namespace bench
