#include "tag/TagRecord.h"

#include <cstdint>
#include <string>

#include "platform/MessageBox.h"
#include "platform/ResourceString.h"
#include "platform/fs/File.h"
#include "res/ResourceIds.h"
#include "tag/Trailer.h"

namespace {

constexpr std::int64_t kTrailerSize = trailer::kSize;

enum class Ending { NoTrailer, Trailer, Error };

// Positions count from the length that Open found a moment ago: seeking from
// the end would ask the file system again, a system call per file.
bool SeekTrailer(CFile& file, std::uint64_t length) {
    return file.Seek(static_cast<std::int64_t>(length) - kTrailerSize, CFile::begin);
}

// What the file ends in now, read through one seek and one read of 128 bytes.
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

// A write that stops part-way puts the old trailer back, so that the file does
// not end in a mix of the old and the new tag.
bool OverwriteTrailer(CFile& file, std::uint64_t length, const TrailerBytes& bytes,
                      const TrailerBytes& old) {
    if (SeekTrailer(file, length) && file.Write(bytes, sizeof bytes)) return true;
    if (SeekTrailer(file, length)) file.Write(old, sizeof old);
    return false;
}

// A failed or short append is cut back, so no half trailer stays behind.
bool AppendTrailer(CFile& file, std::uint64_t length, const TrailerBytes& bytes) {
    if (file.Seek(static_cast<std::int64_t>(length), CFile::begin) &&
        file.Write(bytes, sizeof bytes))
        return true;
    file.SetLength(length);
    return false;
}

// Opens the file the record was read from; a path that another program has
// turned into a link or given to another file since then is refused.
bool OpenRecordFile(CFile& file, const TagRecord& record) {
    return file.Open(record.path, CFile::modeReadWrite, record.identity);
}

// Overwrites the trailer that the file ends in now, or appends one: another
// program's change since the listing never costs an audio byte or leaves two.
bool WriteTrailerToFile(const TagRecord& record) {
    CFile file;
    if (!OpenRecordFile(file, record)) return false;
    std::uint64_t length = 0;
    TrailerBytes current;
    const Ending ending = ReadEnding(file, length, current);
    if (ending == Ending::Error) return false;
    TrailerBytes bytes;
    RenderTrailer(record, bytes);
    if (ending == Ending::Trailer) RestoreUnchangedFields(current, bytes);
    const bool written = ending == Ending::Trailer ? OverwriteTrailer(file, length, bytes, current)
                                                   : AppendTrailer(file, length, bytes);
    return file.Close() && written;
}

// Cuts only a trailer that is there now.
bool CutTrailerFromFile(const TagRecord& record) {
    CFile file;
    if (!OpenRecordFile(file, record)) return false;
    std::uint64_t length = 0;
    TrailerBytes current;
    if (ReadEnding(file, length, current) != Ending::Trailer) return false;
    return file.SetLength(length - trailer::kSize) && file.Close();
}

void ReportWriteFailure(const char* path) {
    MessageBox(nullptr, (LoadString(IDS_UNABLE_TO_WRITE_TAG) + path).c_str());
}

// A trailer gives every field, so only a file without one is given the
// untagged state.
template <typename OpenFile>
void Load(TagRecord& record, OpenFile openFile) {
    record.next = nullptr;
    CFile file;
    const bool opened = openFile(file);
    record.identity = opened ? file.Identity() : FileIdentity{};
    std::uint64_t length = 0;
    TrailerBytes bytes;
    const Ending ending = opened ? ReadEnding(file, length, bytes) : Ending::Error;
    if (ending == Ending::Trailer)
        ParseTrailer(bytes, record);
    else
        MakeUntagged(record);
    record.unreadable = ending == Ending::Error;
    // Nothing was changed, so a failed close of a file opened for reading loses nothing.
    file.Close();
}

}  // namespace

// The platform refuses paths of 260 characters and more, so every path it
// opens fits.
void TagRecord::SetPath(std::string_view folder, std::string_view name) {
    std::size_t length = folder.copy(path, kTagPathSize - 1);
    length += name.copy(path + length, kTagPathSize - 1 - length);
    path[length] = '\0';
}

void TagRecord::LoadTag() {
    Load(*this, [this](CFile& file) { return file.Open(path, CFile::modeRead); });
}

void TagRecord::LoadTag(const platform::EntryView& where) {
    Load(*this, [&where](CFile& file) { return file.Open(where, CFile::modeRead); });
}

void TagRecord::LoadTag(const char* fullPath) {
    SetPath(fullPath, {});
    LoadTag();
}

bool TagRecord::WriteTag() {
    // An unreadable record stays refused until the folder is listed again.
    if (unreadable || !WriteTrailerToFile(*this)) {
        ReportWriteFailure(path);
        return false;
    }
    hasTag = true;
    track = TrackKept(*this);
    return true;
}

bool TagRecord::RemoveTag() {
    if (!CutTrailerFromFile(*this)) return false;
    ClearTagFields(*this);
    hasTag = false;
    return true;
}
