#include "platform/fs/FolderIndex.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

#include "platform/AsciiCase.h"
#include "platform/CodePage.h"
#include "platform/fs/FolderReader.h"

namespace platform {

namespace {

constexpr std::size_t kCachedFolders = 64;

std::uint32_t FoldedHash(std::string_view name) {
    std::uint64_t hash = 14695981039346656037u;  // FNV-1a
    for (const char c : name)
        hash = (hash ^ static_cast<unsigned char>(LowerAscii(c))) * 1099511628211u;
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

bool FoldedEqual(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return LowerAscii(x) == LowerAscii(y);
           });
}

}  // namespace

template <typename Visit>
void FolderIndex::ForEachMatch(std::string_view programName, std::uint32_t hash,
                               Visit visit) const {
    if (m_places.empty()) return;
    const std::size_t mask = m_places.size() - 1;
    for (std::size_t at = hash & mask; m_places[at] != 0; at = (at + 1) & mask) {
        if (m_places[at] >> 32 != hash) continue;
        const std::size_t entry = (m_places[at] & 0xFFFFFFFFu) - 1;
        if (FoldedEqual(m_entries[entry].ProgramName(), programName)) visit(entry);
    }
}

void FolderIndex::Add(std::string_view name, std::string_view programName) {
    if (programName.find('\\') != std::string_view::npos) return;
    const std::uint32_t hash = FoldedHash(programName);
    bool shared = false;
    ForEachMatch(programName, hash, [&](std::size_t entry) {
        m_entries[entry].shared = true;
        shared = true;
    });
    m_entries.push_back(Entry{std::string(name),
                              programName == name ? std::string() : std::string(programName), hash,
                              shared});
    if (m_entries.size() * 2 > m_places.size()) {
        Grow();
    } else {
        Place(hash, m_entries.size() - 1);
    }
}

void FolderIndex::Place(std::uint32_t hash, std::size_t entry) {
    const std::size_t mask = m_places.size() - 1;
    std::size_t at = hash & mask;
    while (m_places[at] != 0) at = (at + 1) & mask;
    m_places[at] = (static_cast<std::uint64_t>(hash) << 32) | (entry + 1);
}

// Keeps at least half of the places free, so that a search ends soon.
void FolderIndex::Grow() {
    m_places.assign(std::max<std::size_t>(16, m_places.size() * 2), 0);
    for (std::size_t entry = 0; entry < m_entries.size(); ++entry)
        Place(m_entries[entry].hash, entry);
}

// The one candidate is the answer whatever its case; among several only the
// exact name is.
const std::string* FolderIndex::Find(std::string_view programName) const {
    if (m_next < m_entries.size()) {
        const Entry& next = m_entries[m_next];
        if (!next.shared && FoldedEqual(next.ProgramName(), programName)) {
            ++m_next;
            return &next.name;
        }
    }
    const std::uint32_t hash = FoldedHash(programName);
    std::size_t first = m_entries.size();
    bool several = false;
    ForEachMatch(programName, hash, [&](std::size_t entry) {
        several = first != m_entries.size();
        if (!several) first = entry;
    });
    if (first == m_entries.size()) return nullptr;
    if (several) return FindExact(programName, hash);
    m_next = first + 1;
    return &m_entries[first].name;
}

const std::string* FolderIndex::FindExact(std::string_view programName, std::uint32_t hash) const {
    const std::string exactName = ToUtf8(programName);
    const std::string* found = nullptr;
    ForEachMatch(programName, hash, [&](std::size_t entry) {
        if (m_entries[entry].name == exactName) found = &m_entries[entry].name;
    });
    return found;
}

bool FolderIndex::HoldsOtherThan(std::string_view programName, std::string_view exceptName) const {
    bool holds = false;
    ForEachMatch(programName, FoldedHash(programName),
                 [&](std::size_t entry) { holds = holds || m_entries[entry].name != exceptName; });
    return holds;
}

FolderIndexCache& FolderIndexCache::Instance() {
    static FolderIndexCache cache;
    return cache;
}

const FolderIndex* FolderIndexCache::Current(const std::string& realFolder, bool& fromCache) {
    fromCache = false;
    const auto it = m_slots.find(realFolder);
    if (it != m_slots.end() && IsTrusted(it->second)) {
        fromCache = true;
        return Use(it->second);
    }
    FolderStamp now{};
    if (!StampFolder(realFolder, now)) return nullptr;
    if (!Holds(realFolder, now)) return Rescan(realFolder);
    fromCache = true;
    return Use(it->second);
}

bool FolderIndexCache::Holds(const std::string& realFolder, const FolderStamp& stamp) const {
    const auto it = m_slots.find(realFolder);
    return it != m_slots.end() && it->second.index.Stamp().SameFolderState(stamp) &&
           !it->second.index.Stamp().ChangedWhileRead();
}

// A slot checked or read while folders are trusted stays trusted until then.
const FolderIndex* FolderIndexCache::Use(Slot& slot) {
    slot.lastUse = ++m_useCounter;
    if (m_trustDepth > 0 && slot.trustedIn != m_trust) {
        slot.folder.Close();
        slot.trustedIn = m_trust;
    }
    return &slot.index;
}

bool FolderIndexCache::IsTrusted(const Slot& slot) const {
    return m_trustDepth > 0 && slot.trustedIn == m_trust;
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
        m_slots.insert_or_assign(realFolder, Slot{std::move(index), 0, 0, {}}).first->second;
    ++m_trustState;
    return Use(slot);
}

void FolderIndexCache::Forget(const std::string& realFolder) {
    m_slots.erase(realFolder);
    ++m_trustState;
}

void FolderIndexCache::BeginTrust() {
    if (m_trustDepth++ > 0) return;
    ++m_trust;
    ++m_trustState;
}

void FolderIndexCache::EndTrust() {
    if (--m_trustDepth == 0) CloseFolders();
}

void FolderIndexCache::ForgetTrust() {
    ++m_trust;
    ++m_trustState;
    CloseFolders();
}

// Open folders would keep their file systems from being unmounted, so none
// stays open past the trust.
void FolderIndexCache::CloseFolders() {
    for (auto& [folder, slot] : m_slots) slot.folder.Close();
}

// Opened on first use, and used only when it is the folder that was indexed.
int FolderIndexCache::TrustedFolder(const std::string& realFolder) {
    const auto it = m_slots.find(realFolder);
    if (it == m_slots.end() || !IsTrusted(it->second)) return -1;
    Slot& slot = it->second;
    if (slot.folder.fd >= 0) return slot.folder.fd;
    const int fd = open(realFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || fstat(fd, &info) != 0 || !StampOf(info).SameFolderState(slot.index.Stamp())) {
        if (fd >= 0) close(fd);
        return -1;
    }
    slot.folder.fd = fd;
    return fd;
}

FolderIndexCache::FolderHandle::FolderHandle(FolderHandle&& other) noexcept
    : fd(std::exchange(other.fd, -1)) {}

FolderIndexCache::FolderHandle& FolderIndexCache::FolderHandle::operator=(
    FolderHandle&& other) noexcept {
    if (this != &other) {
        Close();
        fd = std::exchange(other.fd, -1);
    }
    return *this;
}

FolderIndexCache::FolderHandle::~FolderHandle() {
    Close();
}

void FolderIndexCache::FolderHandle::Close() {
    if (fd >= 0) close(fd);
    fd = -1;
}

}  // namespace platform
