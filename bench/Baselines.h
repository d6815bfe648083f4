#pragma once

#include <string>
#include <vector>

#include "tag/TagRecord.h"

// The least the program's work needs, as plain loops of system calls: what each
// workload's time is divided by.
namespace bench {

// readdir; in name order per .mp3 file openat, fstat, pread of the last 128
// bytes, close. Returns how many files end in a trailer.
int ReadTrailers(const std::string& realFolder);

// readdir; then the per-file work of ReadTrailers on `threads` threads, each
// taking the next few names in the folder's order: what reading the trailers
// takes at the least on this machine. Returns how many files end in a trailer.
int ReadTrailersInParallel(const std::string& realFolder, unsigned threads);

// Writes back and drops from memory the pages of the folder's files, so that
// the next reading comes from the disk (fsync, POSIX_FADV_DONTNEED).
void EvictPages(const std::string& realFolder);

// Adds and removes an entry, so that the next visit finds the folder changed
// and reuses nothing it cached of it before.
void ChangeFolder(const std::string& realFolder);

// Per file open, fstat, pread of the last 128 bytes, pwrite of 128 bytes (the
// same ones, so nothing changes), close.
void RewriteTrailers(const std::string& realFolder, const std::vector<std::string>& names);

// The names on disk of a folder's .mp3 files, in name order.
std::vector<std::string> SongNames(const std::string& realFolder);

// Per name renameat2 with RENAME_NOREPLACE within the folder, the name getting
// suffix before its extension.
void RenameEach(const std::string& realFolder, const std::vector<std::string>& names,
                const std::string& suffix);

// readdir recursion in name order that does not enter dot-folders; returns
// the folders seen.
int WalkFolders(const std::string& realRoot);

// std::stable_sort by artist ascending, then by title descending: what two
// column clicks in a row ask for.
void SortByArtistThenTitle(std::vector<const TagRecord*>& records);

}  // namespace bench
