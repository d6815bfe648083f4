#include "platform/fs/FolderIndexCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

#include "platform/CodePage.h"
#include "platform/fs/FolderReader.h"

namespace platform {

namespace {

constexpr std::size_t kCachedFolders = 64;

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
    const auto it = m_slots.find(realFolder);
    if (it == m_slots.end() || !Holds(realFolder, now)) return Rescan(realFolder);
    return Use(it->second);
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

const FolderIndex* FolderIndexCache::Rescan(const std::string& realFolder) {
    std::lock_guard lock(m_mutex);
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
    std::lock_guard lock(m_mutex);
    if (m_slots.size() >= kCachedFolders && !m_slots.contains(realFolder)) {
        const auto oldest = std::min_element(m_slots.begin(), m_slots.end(), [](auto& a, auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        m_slots.erase(oldest);
    }
    const std::uint64_t readIn = m_trustDepth > 0 ? m_trust : 0;
    Slot& slot = m_slots.insert_or_assign(realFolder, Slot{std::move(index), 0, 0, readIn, {}})
                     .first->second;
    ++m_trustState;
    return Use(slot);
}

void FolderIndexCache::Forget(const std::string& realFolder) {
    std::lock_guard lock(m_mutex);
    m_slots.erase(realFolder);
    ++m_trustState;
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
