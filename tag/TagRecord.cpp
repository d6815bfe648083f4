#include "tag/TagRecord.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/MessageBox.h"
#include "platform/ResourceString.h"
#include "platform/fs/File.h"
#include "res/ResourceIds.h"
#include "tag/Trailer.h"
#include "tag/TrailerChange.h"
#include "tag/TrailerFile.h"

namespace {

// Opens the file the record was read from; a path that another program has
// turned into a link or given to another file since then is refused.
bool OpenRecordFile(CFile& file, const TagRecord& record) {
    return file.Open(record.path, CFile::modeReadWrite, record.identity);
}

// What taking the change back needs, from what the write read and wrote anyway:
// no further access to the file.
void NoteChange(const CFile& file, std::uint64_t length, const TrailerBytes* old,
                const TrailerBytes* written, TrailerChange* change) {
    if (change == nullptr) return;
    change->identity = file.Identity();
    change->modifiedBefore = file.ModifiedTime();
    change->lengthBefore = length;
    change->lengthAfter = length;
    change->trailerBefore = old != nullptr;
    change->trailerAfter = written != nullptr;
    if (old != nullptr) std::memcpy(change->before, *old, sizeof change->before);
    if (written != nullptr) std::memcpy(change->after, *written, sizeof change->after);
    if (old == nullptr) change->lengthAfter += trailer::kSize;
    if (written == nullptr) change->lengthAfter -= trailer::kSize;
}

// Overwrites the trailer that the file ends in now, or appends one: another
// program's change since the listing never costs an audio byte or leaves two.
bool WriteTrailerToFile(const TagRecord& record, TrailerChange* change) {
    CFile file;
    if (!OpenRecordFile(file, record)) return false;
    std::uint64_t length = 0;
    TrailerBytes current;
    const Ending ending = ReadEnding(file, length, current);
    if (ending == Ending::Error) return false;
    TrailerBytes bytes;
    RenderTrailer(record, bytes);
    const bool tagged = ending == Ending::Trailer;
    if (tagged) RestoreUnchangedFields(current, bytes);
    const bool written = tagged ? OverwriteTrailer(file, length, bytes, current)
                                : AppendTrailer(file, length, bytes);
    if (!file.Close() || !written) return false;
    NoteChange(file, length, tagged ? &current : nullptr, &bytes, change);
    return true;
}

// Cuts only a trailer that is there now.
bool CutTrailerFromFile(const TagRecord& record, TrailerChange* change) {
    CFile file;
    if (!OpenRecordFile(file, record)) return false;
    std::uint64_t length = 0;
    TrailerBytes current;
    if (ReadEnding(file, length, current) != Ending::Trailer) return false;
    if (!file.SetLength(length - trailer::kSize) || !file.Close()) return false;
    NoteChange(file, length, &current, nullptr, change);
    return true;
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

bool TagRecord::WriteTag(TrailerChange* change) {
    if (WriteTagQuietly(change)) return true;
    ReportWriteFailure();
    return false;
}

bool TagRecord::WriteTagQuietly(TrailerChange* change) {
    // An unreadable record stays refused until the folder is listed again.
    if (unreadable || !WriteTrailerToFile(*this, change)) return false;
    hasTag = true;
    track = TrackKept(*this);
    return true;
}

void TagRecord::ReportWriteFailure() const {
    MessageBox(nullptr, (LoadString(IDS_UNABLE_TO_WRITE_TAG) + path).c_str());
}

bool TagRecord::RemoveTag(TrailerChange* change) {
    if (!CutTrailerFromFile(*this, change)) return false;
    ClearTagFields(*this);
    hasTag = false;
    return true;
}
