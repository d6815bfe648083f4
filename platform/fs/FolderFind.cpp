#include "platform/fs/FolderFind.h"

#include <new>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/CodePage.h"
#include "platform/fs/FolderIndex.h"
#include "platform/fs/FolderIndexCache.h"
#include "platform/fs/FolderReader.h"
#include "platform/fs/ProgramPath.h"

namespace {

constexpr std::string_view kAllEntries = "*.*";

FindEntry DotEntry(const char* name) {
    return FindEntry{name, true, false, {}, platform::EntryKind::Unsure};
}

// The room is made at once: grown twofold, a vector would take a large
// folder's entries as fresh memory twice, and copy them, on the one thread that
// reads (a million entries: 60 ms more). Where the system refuses that much
// room, as for a folder that once held many more entries, the vector grows.
void MakeRoom(std::vector<FindEntry>& entries, std::size_t likely) {
    try {
        entries.reserve(entries.size() + likely);
    } catch (const std::bad_alloc&) {
    }
}

}  // namespace

// The folder is read whole when the enumeration starts, and a reading that
// reaches the end also becomes the folder's index unless the cached one is
// current: so resolving the listed names, even those of the folders below
// while it is still being walked, does not read the folder again.
struct CFolderFind::State {
    std::vector<FindEntry> entries;
    std::size_t next = 0;
    bool failed = false;  // the reading stopped on an error after these entries

    bool Read(const std::string& realFolder, bool withDots) {
        platform::FolderReader reader;
        if (!reader.Open(realFolder)) return false;
        if (withDots) entries = {DotEntry("."), DotEntry("..")};
        const std::size_t firstRead = entries.size();
        platform::FolderIndexCache& cache = platform::FolderIndexCache::Instance();
        const bool indexed = cache.IsCurrent(realFolder, reader.Stamp());
        MakeRoom(entries, reader.LikelyEntries());
        failed = !ReadFoundEntries(reader, entries);
        if (!failed && !indexed)
            cache.Store(realFolder,
                        IndexOfEntries(reader.Stamp(), std::span(entries).subspan(firstRead)));
        return true;
    }
};

bool ReadFoundEntries(platform::FolderReader& reader, std::vector<FindEntry>& entries) {
    platform::RawEntry raw{};
    platform::ReadResult result;
    while ((result = reader.Next(raw)) == platform::ReadResult::Entry) {
        std::string name = platform::FromUtf8(raw.name);
        if (name.find('\\') != std::string::npos) continue;
        std::string diskName(raw.name != name ? raw.name : std::string_view());
        // Filled in place: clang has no parenthesised aggregate initialisation yet.
        FindEntry& entry = entries.emplace_back();
        entry.name = std::move(name);
        entry.isDirectory = raw.isDirectory;
        entry.isLink = raw.isLink;
        entry.diskName = std::move(diskName);
        entry.kind = raw.kind;
    }
    return result != platform::ReadResult::Failed;
}

platform::FolderIndex IndexOfEntries(const platform::FolderStamp& stamp,
                                     std::span<const FindEntry> entries) {
    std::size_t nameBytes = 0;
    for (const FindEntry& entry : entries) nameBytes += entry.name.size() + entry.diskName.size();
    platform::FolderIndex index(stamp);
    index.Reserve(entries.size(), nameBytes);
    // Each name's place in the index is a cache miss; a few are fetched at once.
    constexpr std::size_t kFetchAhead = 8;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i + kFetchAhead < entries.size()) index.Prefetch(entries[i + kFetchAhead].name);
        index.Add(entries[i].NameOnDisk(), entries[i].name);
    }
    return index;
}

CFolderFind::CFolderFind() = default;
CFolderFind::~CFolderFind() = default;

bool CFolderFind::FindFirst(const char* pattern, FindEntry& entry) {
    return Start(pattern) && FindNext(entry) == FindResult::Found;
}

bool CFolderFind::FindAll(const char* pattern, std::vector<FindEntry>& entries) {
    if (!Start(pattern)) return false;
    entries = std::move(m_state->entries);
    Close();
    return true;
}

bool CFolderFind::Start(const char* pattern) {
    Close();
    const std::string_view text = pattern != nullptr ? pattern : "";
    if (text.size() >= platform::kMaxProgramPath || !text.ends_with(kAllEntries)) return false;
    const std::string_view folder = text.substr(0, text.size() - kAllEntries.size());
    const std::optional<platform::ProgramPathParts> parts = platform::SplitProgramPath(folder);
    if (!parts || !folder.ends_with('\\')) return false;
    const std::optional<std::string> real = platform::ResolveProgramPath(*parts);
    auto state = std::make_unique<State>();
    if (!real || !state->Read(*real, !parts->components.empty())) return false;
    // A drive root without entries cannot be enumerated at all.
    if (state->entries.empty()) return false;
    m_state = std::move(state);
    return true;
}

FindResult CFolderFind::FindNext(FindEntry& entry) {
    if (!m_state) return FindResult::Failed;
    if (m_state->next < m_state->entries.size()) {
        entry = std::move(m_state->entries[m_state->next++]);
        return FindResult::Found;
    }
    return m_state->failed ? FindResult::Failed : FindResult::NoMoreFiles;
}

void CFolderFind::Close() {
    m_state.reset();
}
