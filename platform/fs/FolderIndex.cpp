#include "platform/fs/FolderIndex.h"

#include <algorithm>

#include "platform/AsciiCase.h"
#include "platform/CodePage.h"
#include "platform/FetchAhead.h"
#include "platform/TextWords.h"

namespace platform {

namespace {

// Eight bytes at a time, the last eight ending the name (overlapping the word
// before when the length is not a multiple of eight). Setting each byte's 0x20
// bit makes ASCII capitals lower case, so names equal but for case hash alike;
// the few other bytes it merges only share a hash, never compare equal.
std::uint32_t FoldedHash(std::string_view name) {
    const auto mix = [](std::uint64_t hash, std::uint64_t word) {
        hash = (hash ^ (word | 0x2020202020202020u)) * 0x9E3779B97F4A7C15u;
        return hash ^ (hash >> 29);
    };
    std::uint64_t hash = name.size();
    if (name.size() <= 8) {
        hash = mix(hash, NativeEndianWord(name, 0));
    } else {
        for (std::size_t at = 0; at + 8 < name.size(); at += 8)
            hash = mix(hash, NativeEndianWord(name, at));
        hash = mix(hash, NativeEndianWord(name, name.size() - 8));
    }
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

// A record's first three bytes.
constexpr std::size_t kFlagsByte = 0;
constexpr char kShared = 1;
constexpr char kRemoved = 2;
constexpr std::size_t kProgramLengthByte = 1;
constexpr std::size_t kNameLengthByte = 2;
constexpr std::size_t kRecordHead = 3;

constexpr std::size_t kFewestPlaces = 16;

// At least half of the places stay free, so that a search ends soon.
std::size_t PlacesFor(std::size_t count) {
    std::size_t places = kFewestPlaces;
    while (places < count * 2) places *= 2;
    return places;
}

}  // namespace

FolderIndex::Record FolderIndex::RecordAt(std::size_t offset) const {
    const auto byte = [this, offset](std::size_t at) {
        return static_cast<unsigned char>(m_records[offset + at]);
    };
    const std::size_t programLength = byte(kProgramLengthByte);
    const std::size_t nameLength = byte(kNameLengthByte);
    const char* programName = m_records.data() + offset + kRecordHead;
    const char* name = nameLength == 0 ? programName : programName + programLength + 1;
    const std::size_t size =
        kRecordHead + programLength + 1 + (nameLength == 0 ? 0 : nameLength + 1);
    const unsigned flags = byte(kFlagsByte);
    return {(flags & kShared) != 0, (flags & kRemoved) != 0,
            std::string_view(programName, programLength), name, size};
}

template <typename Visit>
void FolderIndex::ForEachMatch(std::string_view programName, std::uint32_t hash,
                               Visit visit) const {
    if (m_places.empty()) return;
    const std::size_t mask = m_places.size() - 1;
    for (std::size_t at = hash & mask; m_places[at] != 0; at = (at + 1) & mask) {
        if (m_places[at] >> 32 != hash) continue;
        const std::size_t offset = (m_places[at] & 0xFFFFFFFFu) - 1;
        const Record record = RecordAt(offset);
        if (!record.removed && FoldedEqual(record.programName, programName)) visit(offset);
    }
}

// A name longer than a folder entry can be, or an index past 4 GB, is left out;
// so is a name held already.
void FolderIndex::Add(std::string_view name, std::string_view programName) {
    constexpr std::size_t kLongest = 255;
    if (programName.find('\\') != std::string_view::npos || programName.size() > kLongest ||
        name.size() > kLongest || m_records.size() > 0xFFFF0000u)
        return;
    const std::uint32_t hash = FoldedHash(programName);
    bool held = false;
    bool shared = false;
    ForEachMatch(programName, hash, [&](std::size_t offset) {
        held = held || name == RecordAt(offset).name;
        shared = true;
    });
    if (held) return;
    if (shared)
        ForEachMatch(programName, hash,
                     [&](std::size_t offset) { m_records[offset + kFlagsByte] |= kShared; });
    const std::size_t offset = m_records.size();
    const bool sameName = programName == name;
    const std::size_t size =
        kRecordHead + programName.size() + 1 + (sameName ? 0 : name.size() + 1);
    m_records.resize(offset + size);  // its zero bytes end the names
    char* const record = m_records.data() + offset;
    record[kFlagsByte] = shared ? kShared : 0;
    record[kProgramLengthByte] = static_cast<char>(programName.size());
    record[kNameLengthByte] = static_cast<char>(sameName ? 0 : name.size());
    char* const nameAt =
        std::copy(programName.begin(), programName.end(), record + kRecordHead) + 1;
    if (!sameName) std::copy(name.begin(), name.end(), nameAt);
    ++m_count;
    if (m_count * 2 > m_places.size()) Rehash(PlacesFor(m_count));
    Place(hash, offset);
}

void FolderIndex::Reserve(std::size_t count, std::size_t nameBytes) {
    m_records.reserve(m_records.size() + count * (kRecordHead + 2) + nameBytes);
    const std::size_t places = PlacesFor(m_count + count);
    if (places > m_places.size()) Rehash(places);
}

void FolderIndex::Prefetch(std::string_view programName) const {
    if (!m_places.empty())
        FetchAhead(&m_places[FoldedHash(programName) & (m_places.size() - 1)]);
}

// The record stays, marked: its place keeps the searches of the others whole.
void FolderIndex::Remove(std::string_view name, std::string_view programName) {
    ForEachMatch(programName, FoldedHash(programName), [&](std::size_t offset) {
        if (RecordAt(offset).name != name) return;
        m_records[offset + kFlagsByte] |= kRemoved;
        ++m_removed;
    });
}

void FolderIndex::Place(std::uint32_t hash, std::size_t offset) {
    const std::size_t mask = m_places.size() - 1;
    std::size_t at = hash & mask;
    while (m_places[at] != 0) at = (at + 1) & mask;
    m_places[at] = (static_cast<std::uint64_t>(hash) << 32) | (offset + 1);
}

// The places keep each record's hash, so the records are not read again.
void FolderIndex::Rehash(std::size_t places) {
    std::vector<std::uint64_t> old = std::move(m_places);
    m_places.assign(places, 0);
    for (const std::uint64_t place : old) {
        if (place != 0) Place(static_cast<std::uint32_t>(place >> 32), (place & 0xFFFFFFFFu) - 1);
    }
}

// The one candidate is the answer whatever its case; among several only the
// exact name is.
std::optional<EntryName> FolderIndex::Find(std::string_view programName) const {
    if (m_next < m_records.size()) {
        const Record next = RecordAt(m_next);
        if (!next.shared && !next.removed && FoldedEqual(next.programName, programName)) {
            m_next += next.size;
            return EntryName(next.name);
        }
    }
    const std::uint32_t hash = FoldedHash(programName);
    std::size_t first = m_records.size();
    bool several = false;
    ForEachMatch(programName, hash, [&](std::size_t offset) {
        several = first != m_records.size();
        if (!several) first = offset;
    });
    if (first == m_records.size()) return std::nullopt;
    if (several) return FindExact(programName, hash);
    const Record found = RecordAt(first);
    m_next = first + found.size;
    return EntryName(found.name);
}

std::optional<EntryName> FolderIndex::FindExact(std::string_view programName,
                                                std::uint32_t hash) const {
    const std::string exactName = ToUtf8(programName);
    std::optional<EntryName> found;
    ForEachMatch(programName, hash, [&](std::size_t offset) {
        const char* name = RecordAt(offset).name;
        if (exactName == name) found.emplace(name);
    });
    return found;
}

std::vector<std::string_view> FolderIndex::UnsureNames() const {
    std::vector<std::string_view> names;
    for (std::size_t offset = 0; offset < m_records.size();) {
        const Record record = RecordAt(offset);
        if (record.shared || record.removed) names.emplace_back(record.name);
        offset += record.size;
    }
    return names;
}

bool FolderIndex::HasOtherMatch(std::string_view programName, std::string_view exceptName) const {
    bool other = false;
    ForEachMatch(programName, FoldedHash(programName),
                 [&](std::size_t offset) { other = other || RecordAt(offset).name != exceptName; });
    return other;
}

}  // namespace platform
