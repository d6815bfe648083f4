#include "tag/TrailerChange.h"

#include <cstring>

#include "platform/fs/File.h"
#include "platform/fs/FileOps.h"
#include "tag/TrailerFile.h"

namespace {

// Another program's change since, even one that kept the file's length, shows
// in a trailer other than the one written.
bool EndsAsChangeLeftIt(const TrailerChange& change, std::uint64_t length, Ending ending,
                        const TrailerBytes& current) {
    if (length != change.lengthAfter) return false;
    if (!change.trailerAfter) return true;
    return ending == Ending::Trailer && std::memcmp(current, change.after, sizeof current) == 0;
}

bool PutBackEnding(CFile& file, const TrailerChange& change, std::uint64_t length,
                   const TrailerBytes& current) {
    if (!change.trailerBefore) return file.SetLength(change.lengthBefore);
    if (change.trailerAfter) return OverwriteTrailer(file, length, change.before, current);
    return AppendTrailer(file, length, change.before);
}

}  // namespace

TransferResult RestoreTrailer(const char* path, const TrailerChange& change) {
    CFile file;
    if (!file.Open(path, CFile::modeReadWrite, change.identity))
        return {WhyNotOpened(path, change.identity)};
    std::uint64_t length = 0;
    TrailerBytes current;
    const Ending ending = ReadEnding(file, length, current);
    if (ending == Ending::Error) return {TransferError::ReadWriteError};
    if (!EndsAsChangeLeftIt(change, length, ending, current)) return {TransferError::Changed};
    if (!PutBackEnding(file, change, length, current)) return {TransferError::ReadWriteError};
    // A drive that holds no times keeps the bytes put back all the same.
    file.SetModifiedTime(change.modifiedBefore);
    return {file.Close() ? TransferError::None : TransferError::ReadWriteError};
}
