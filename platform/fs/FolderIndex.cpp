#include "platform/fs/FolderIndex.h"

#include <algorithm>

#include "platform/AsciiCase.h"
#include "platform/CodePage.h"
#include "platform/fs/FolderReader.h"

namespace platform {

namespace {

constexpr std::size_t kCachedFolders = 64;

}  // namespace

void FolderIndex::Add(std::string_view name, std::string_view programName) {
    if (programName.find('\\') != std::string_view::npos) return;
    m_byKey.emplace(LowerAscii(programName), name);
}

const std::string* FolderIndex::Find(std::string_view programName) const {
    const auto [first, last] = m_byKey.equal_range(LowerAscii(programName));
    if (first == last) return nullptr;
    const std::string exactName = ToUtf8(programName);
    for (auto it = first; it != last; ++it)
        if (it->second == exactName) return &it->second;
    return std::next(first) == last ? &first->second : nullptr;
}

bool FolderIndex::HoldsOtherThan(std::string_view programName, std::string_view exceptName) const {
    const auto [first, last] = m_byKey.equal_range(LowerAscii(programName));
    return std::any_of(first, last,
                       [exceptName](const auto& entry) { return entry.second != exceptName; });
}

FolderIndexCache& FolderIndexCache::Instance() {
    static FolderIndexCache cache;
    return cache;
}

const FolderIndex* FolderIndexCache::Current(const std::string& realFolder, bool& fromCache) {
    fromCache = false;
    FolderStamp now{};
    if (!StampFolder(realFolder, now)) return nullptr;
    const auto it = m_slots.find(realFolder);
    const bool trusted = it != m_slots.end() && it->second.index.Stamp().SameFolderState(now) &&
                         !it->second.index.Stamp().ChangedWhileRead();
    if (!trusted) return Rescan(realFolder);
    fromCache = true;
    it->second.lastUse = ++m_useCounter;
    return &it->second.index;
}

const FolderIndex* FolderIndexCache::Rescan(const std::string& realFolder) {
    FolderReader reader;
    if (!reader.Open(realFolder)) return nullptr;
    FolderIndex index(reader.Stamp());
    RawEntry entry{};
    ReadResult result;
    while ((result = reader.Next(entry)) == ReadResult::Entry)
        index.Add(entry.name, FromUtf8(entry.name));
    if (result == ReadResult::Failed) return nullptr;
    return Store(realFolder, std::move(index));
}

const FolderIndex* FolderIndexCache::Store(const std::string& realFolder, FolderIndex index) {
    if (m_slots.size() >= kCachedFolders && !m_slots.contains(realFolder)) {
        const auto oldest = std::min_element(m_slots.begin(), m_slots.end(), [](auto& a, auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        m_slots.erase(oldest);
    }
    Slot& slot =
        m_slots.insert_or_assign(realFolder, Slot{std::move(index), ++m_useCounter}).first->second;
    return &slot.index;
}

}  // namespace platform
