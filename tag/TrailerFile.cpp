#include "tag/TrailerFile.h"

#include "platform/fs/File.h"

namespace {

constexpr std::int64_t kTrailerSize = trailer::kSize;

// Positions count from the length that Open found a moment ago: seeking from
// the end would ask the file system again, a system call per file.
bool SeekTrailer(CFile& file, std::uint64_t length) {
    return file.Seek(static_cast<std::int64_t>(length) - kTrailerSize, CFile::begin);
}

}  // namespace

Ending ReadEnding(CFile& file, std::uint64_t& length, TrailerBytes& bytes) {
    if (!file.GetLength(length)) return Ending::Error;
    if (length < trailer::kSize) return Ending::NoTrailer;
    std::size_t bytesRead = 0;
    if (!SeekTrailer(file, length) || !file.Read(bytes, sizeof bytes, bytesRead) ||
        bytesRead != sizeof bytes) {
        return Ending::Error;
    }
    return IsTrailer(bytes) ? Ending::Trailer : Ending::NoTrailer;
}

// So that the file does not end in a mix of the old and the new tag.
bool OverwriteTrailer(CFile& file, std::uint64_t length, const TrailerBytes& bytes,
                      const TrailerBytes& old) {
    if (SeekTrailer(file, length) && file.Write(bytes, sizeof bytes)) return true;
    if (SeekTrailer(file, length)) file.Write(old, sizeof old);
    return false;
}

// So that no half trailer stays behind.
bool AppendTrailer(CFile& file, std::uint64_t length, const TrailerBytes& bytes) {
    if (file.Seek(static_cast<std::int64_t>(length), CFile::begin) &&
        file.Write(bytes, sizeof bytes))
        return true;
    file.SetLength(length);
    return false;
}
