#pragma once

#include <cstdint>

#include "platform/fs/FileStamp.h"
#include "platform/fs/TransferResult.h"
#include "tag/Trailer.h"

// What a write or a cut of a file's trailer changed, enough to take it back: the
// file written, its ending before, and the trailer written.
struct TrailerChange {
    FileIdentity identity;
    FileTime modifiedBefore;
    std::uint64_t lengthBefore = 0;
    std::uint64_t lengthAfter = 0;
    bool trailerBefore = false;  // the file ended in the trailer `before`
    bool trailerAfter = false;   // `after` was written; false for a cut
    TrailerBytes before = {};
    TrailerBytes after = {};
};

// Gives the file at path the ending it had before the change, and its
// modification time, while it is still the file changed and ends as the change
// left it: the trailer written, or the length the cut left. Else, or when it
// cannot be opened, the file stays as it is and the result says why.
TransferResult RestoreTrailer(const char* path, const TrailerChange& change);
