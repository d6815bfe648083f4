#include "platform/fs/FolderIndexCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/CodePage.h"
#include "platform/WorkPool.h"
#include "platform/fs/FolderReader.h"

namespace platform {

namespace {

constexpr std::size_t kCachedFolders = 64;
constexpr const char* kWhat = "the folder cache";

}  // namespace

FolderIndexCache& FolderIndexCache::Instance() {
    static FolderIndexCache cache;
    return cache;
}

const FolderIndex* FolderIndexCache::Current(const std::string& realFolder, bool& fresh) {
    std::lock_guard lock(m_mutex);
    fresh = true;
    const auto it = m_slots.find(realFolder);
    if (it != m_slots.end() && IsTrusted(it->second)) {
        fresh = it->second.readIn == m_trust;
        return Use(it->second);
    }
    FolderStamp now{};
    if (!StampFolder(realFolder, now)) return nullptr;
    if (!Holds(realFolder, now)) return Rescan(realFolder);
    fresh = false;
    return Use(it->second);
}

const FolderIndex* FolderIndexCache::Checked(const std::string& realFolder) {
    std::lock_guard lock(m_mutex);
    FolderStamp now{};
    if (!StampFolder(realFolder, now)) return nullptr;
    DrainWatches();
    const auto it = m_slots.find(realFolder);
    if (it != m_slots.end() && StillCurrent(it->second, now)) return Use(it->second);
    return ReadWatched(realFolder, now);
}

// A watched index has learned every change, as long as the path still leads to
// the folder watched.
bool FolderIndexCache::StillCurrent(const Slot& slot, const FolderStamp& now) const {
    const FolderStamp& read = slot.index.Stamp();
    if (slot.watch >= 0) return read.SameFolder(now) && !slot.index.Worn();
    return read.SameFolderState(now) && !read.ChangedWhileRead();
}

// The watch comes first, so that no change falls between the reading and it.
const FolderIndex* FolderIndexCache::ReadWatched(const std::string& realFolder,
                                                 const FolderStamp& before) {
    int watch = m_watching ? m_watches.Add(realFolder) : -1;
    std::optional<FolderIndex> index = Read(realFolder);
    if (!index || !index->Stamp().SameFolder(before)) {
        m_watches.Remove(watch);
        watch = -1;
    }
    if (!index) return nullptr;
    return Keep(realFolder, std::move(*index), watch);
}

void FolderIndexCache::DrainWatches() {
    m_watches.Drain([this](const FolderChange& change) {
        for (auto& [folder, slot] : m_slots)
            if (slot.watch >= 0 && (change.watch == -1 || change.watch == slot.watch))
                Learn(slot, change);
    });
}

// A change may reach an index twice, once told by the program and once by the
// watch, or before and after the reading: either way it ends as the folder is.
void FolderIndexCache::Learn(Slot& slot, const FolderChange& change) {
    switch (change.kind) {
        case FolderChange::Kind::Added:
            slot.index.Add(change.name, FromUtf8(change.name));
            break;
        case FolderChange::Kind::Removed:
            slot.index.Remove(change.name, FromUtf8(change.name));
            break;
        case FolderChange::Kind::Lost:
            m_watches.Remove(slot.watch);
            slot.watch = -1;
            break;
    }
}

void FolderIndexCache::WatchFolders(bool watch) {
    std::lock_guard lock(m_mutex);
    m_watching = watch;
    if (watch) return;
    for (auto& [folder, slot] : m_slots) Learn(slot, {slot.watch, FolderChange::Kind::Lost, {}});
}

bool FolderIndexCache::Holds(const std::string& realFolder, const FolderStamp& stamp) const {
    std::lock_guard lock(m_mutex);
    const auto it = m_slots.find(realFolder);
    return it != m_slots.end() && it->second.index.Stamp().SameFolderState(stamp) &&
           !it->second.index.Stamp().ChangedWhileRead();
}

// A slot checked or read while folders are trusted stays trusted until then.
const FolderIndex* FolderIndexCache::Use(Slot& slot) {
    slot.lastUse = ++m_useCounter;
    if (m_trustDepth > 0 && slot.trustedIn != m_trust) {
        slot.folder.reset();
        slot.trustedIn = m_trust;
    }
    return &slot.index;
}

bool FolderIndexCache::IsTrusted(const Slot& slot) const {
    return m_trustDepth > 0 && slot.trustedIn == m_trust;
}

// The folder's watch, if any, was set up before this reading: it goes on.
const FolderIndex* FolderIndexCache::Rescan(const std::string& realFolder) {
    std::lock_guard lock(m_mutex);
    std::optional<FolderIndex> index = Read(realFolder);
    if (!index) return nullptr;
    const auto it = m_slots.find(realFolder);
    int watch = -1;
    if (it != m_slots.end() && it->second.index.Stamp().SameFolder(index->Stamp()))
        watch = std::exchange(it->second.watch, -1);
    return Keep(realFolder, std::move(*index), watch);
}

std::optional<FolderIndex> FolderIndexCache::Read(const std::string& realFolder) {
    FolderReader reader;
    if (!reader.Open(realFolder)) return std::nullopt;
    ++m_readings;
    FolderIndex index(reader.Stamp());
    RawEntry entry{};
    ReadResult result;
    while ((result = reader.Next(entry)) == ReadResult::Entry)
        index.Add(entry.name, FromUtf8(entry.name));
    if (result == ReadResult::Failed) return std::nullopt;
    return index;
}

// A reading made elsewhere may have begun before the folder's watch: it ends.
const FolderIndex* FolderIndexCache::Store(const std::string& realFolder, FolderIndex index) {
    std::lock_guard lock(m_mutex);
    return Keep(realFolder, std::move(index), -1);
}

const FolderIndex* FolderIndexCache::Keep(const std::string& realFolder, FolderIndex index,
                                          int watch) {
    const auto it = m_slots.find(realFolder);
    if (it != m_slots.end()) {
        AssertNotWaitingForWork(kWhat);
        m_watches.Remove(it->second.watch);
    } else if (m_slots.size() >= kCachedFolders) {
        Drop(std::min_element(m_slots.begin(), m_slots.end(), [](auto& a, auto& b) {
            return a.second.lastUse < b.second.lastUse;
        }));
    }
    const std::uint64_t readIn = m_trustDepth > 0 ? m_trust : 0;
    Slot& slot =
        m_slots.insert_or_assign(realFolder, Slot{std::move(index), 0, 0, readIn, {}, watch})
            .first->second;
    ++m_trustState;
    return Use(slot);
}

void FolderIndexCache::Forget(const std::string& realFolder) {
    std::lock_guard lock(m_mutex);
    const auto it = m_slots.find(realFolder);
    if (it != m_slots.end()) Drop(it);
    ++m_trustState;
}

void FolderIndexCache::Drop(SlotIterator slot) {
    AssertNotWaitingForWork(kWhat);
    m_watches.Remove(slot->second.watch);
    m_slots.erase(slot);
}

void FolderIndexCache::Moved(const std::string& fromFolder, std::string_view fromName,
                             const std::string& toFolder, std::string_view toName) {
    std::lock_guard lock(m_mutex);
    FolderIndex* from = fromFolder.empty() ? nullptr : TrustedIndex(fromFolder);
    FolderIndex* to = TrustedIndex(toFolder);
    if ((from == nullptr && !fromFolder.empty()) || to == nullptr) {
        if (!fromFolder.empty()) Forget(fromFolder);
        Forget(toFolder);
        return;
    }
    if (from != nullptr) from->Remove(fromName, FromUtf8(fromName));
    to->Add(toName, FromUtf8(toName));
}

FolderIndex* FolderIndexCache::TrustedIndex(const std::string& realFolder) {
    const auto it = m_slots.find(realFolder);
    return it != m_slots.end() && IsTrusted(it->second) ? &it->second.index : nullptr;
}

void FolderIndexCache::BeginTrust() {
    std::lock_guard lock(m_mutex);
    if (m_trustDepth++ > 0) return;
    ++m_trust;
    ++m_trustState;
}

void FolderIndexCache::EndTrust() {
    std::lock_guard lock(m_mutex);
    if (--m_trustDepth == 0) CloseFolders();
}

int FolderIndexCache::SuspendTrust() {
    std::lock_guard lock(m_mutex);
    const int depth = m_trustDepth;
    m_trustDepth = 0;
    CloseFolders();
    return depth;
}

void FolderIndexCache::ResumeTrust(int suspendedDepth) {
    std::lock_guard lock(m_mutex);
    if (suspendedDepth == 0) return;
    m_trustDepth = suspendedDepth;
    ++m_trust;
    ++m_trustState;
}

// Open folders would keep their file systems from being unmounted, so none
// stays open past the trust.
void FolderIndexCache::CloseFolders() {
    for (auto& [folder, slot] : m_slots) slot.folder.reset();
}

// Opened on first use, and used only when it is the folder that was indexed.
std::shared_ptr<const FolderIndexCache::OpenFolder> FolderIndexCache::TrustedFolder(
    const std::string& realFolder) {
    std::lock_guard lock(m_mutex);
    const auto it = m_slots.find(realFolder);
    if (it == m_slots.end() || !IsTrusted(it->second)) return nullptr;
    Slot& slot = it->second;
    if (slot.folder) return slot.folder;
    const int fd = open(realFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || fstat(fd, &info) != 0 || !StampOf(info).SameFolderState(slot.index.Stamp())) {
        if (fd >= 0) close(fd);
        return nullptr;
    }
    slot.folder = std::make_shared<const OpenFolder>(fd);
    return slot.folder;
}

FolderIndexCache::OpenFolder::~OpenFolder() {
    close(m_fd);
}

}  // namespace platform
