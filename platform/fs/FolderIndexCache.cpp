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
    FolderStamp now{};
    if (!StampFolder(realFolder, now)) return nullptr;
    const auto it = m_slots.find(realFolder);
    if (it == m_slots.end() || !Holds(realFolder, now)) return Rescan(realFolder);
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
    const std::uint64_t readIn = m_trustDepth > 0 ? m_trust : 0;
    Slot& slot = m_slots.insert_or_assign(realFolder, Slot{std::move(index), 0, 0, readIn, {}})
                     .first->second;
    ++m_trustState;
    return Use(slot);
}

void FolderIndexCache::Forget(const std::string& realFolder) {
    m_slots.erase(realFolder);
    ++m_trustState;
}

void FolderIndexCache::Moved(const std::string& fromFolder, std::string_view fromName,
                             const std::string& toFolder, std::string_view toName) {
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
    if (m_trustDepth++ > 0) return;
    ++m_trust;
    ++m_trustState;
}

void FolderIndexCache::EndTrust() {
    if (--m_trustDepth == 0) CloseFolders();
}

int FolderIndexCache::SuspendTrust() {
    const int depth = m_trustDepth;
    m_trustDepth = 0;
    CloseFolders();
    return depth;
}

void FolderIndexCache::ResumeTrust(int suspendedDepth) {
    if (suspendedDepth == 0) return;
    m_trustDepth = suspendedDepth;
    ++m_trust;
    ++m_trustState;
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
