#include "platform/fs/FolderIndexCache.h"

#include <utility>

#include "platform/CodePage.h"
#include "platform/WorkPool.h"
#include "platform/fs/FolderReader.h"

namespace platform {

FolderIndexCache& FolderIndexCache::Instance() {
    AssertSharedDescriptors("the folder cache");
    static FolderIndexCache cache;
    static const bool hooked = (SetModalLoopHook(&cache), true);
    static_cast<void>(hooked);
    return cache;
}

FolderIndexCache::~FolderIndexCache() {
    if (RegisteredModalLoopHook() == this) SetModalLoopHook(nullptr);
}

// The answer is the caller's own, so nothing of the index outlives the lock.
template <typename Question>
auto FolderIndexCache::Ask(const std::string& realFolder, Question question) {
    using Answer = decltype(question(std::declval<CachedIndex&>()));
    std::lock_guard lock(m_mutex);
    bool fresh = false;
    CachedIndex* cached = CurrentIndex(realFolder, fresh);
    if (cached == nullptr) return Answer{};
    Answer answer = question(*cached);
    if (answer || fresh) return answer;
    cached = Reread(realFolder);
    return cached != nullptr ? question(*cached) : Answer{};
}

std::optional<EntryName> FolderIndexCache::FindName(const std::string& realFolder,
                                                    std::string_view programName) {
    return Ask(realFolder, [&](CachedIndex& cached) { return cached.index.Find(programName); });
}

std::optional<FoundEntry> FolderIndexCache::FindEntry(const std::string& realFolder,
                                                      std::string_view programName) {
    return Ask(realFolder, [&](CachedIndex& cached) -> std::optional<FoundEntry> {
        std::optional<EntryName> name = cached.index.Find(programName);
        if (!name) return std::nullopt;
        return FoundEntry{*name, ReusedFolder(realFolder, cached)};
    });
}

bool FolderIndexCache::HasOtherMatch(const std::string& realFolder, std::string_view programName,
                                     std::string_view exceptName) {
    return Ask(realFolder, [&](CachedIndex& cached) {
        return cached.index.HasOtherMatch(programName, exceptName);
    });
}

std::optional<IndexedFolder> FolderIndexCache::Indexed(const std::string& realFolder) {
    std::lock_guard lock(m_mutex);
    bool fresh = false;
    CachedIndex* cached = CurrentIndex(realFolder, fresh);
    if (cached == nullptr) return std::nullopt;
    IndexedFolder indexed;
    for (std::string_view name : cached->index.UnsureNames()) indexed.unsureNames.emplace(name);
    indexed.folder = ReusedFolder(realFolder, *cached);
    return indexed;
}

bool FolderIndexCache::HasOtherMatchNow(const std::string& realFolder, std::string_view programName,
                                        std::string_view exceptName) {
    std::lock_guard lock(m_mutex);
    const CachedIndex* cached = IndexCheckedNow(realFolder);
    return cached == nullptr || cached->index.HasOtherMatch(programName, exceptName);
}

// realFolder's index, checked by the folder's stamp unless it is reused in the
// present epoch. fresh tells whether it was read just now or earlier in the
// present epoch, so that a second reading could tell nothing new.
CachedIndex* FolderIndexCache::CurrentIndex(const std::string& realFolder, bool& fresh) {
    fresh = true;
    CachedIndex* cached = m_indexes.Find(realFolder);
    if (cached != nullptr && IsReused(*cached)) {
        fresh = cached->readIn == m_epochs.Current();
        return cached;
    }
    FolderStamp now{};
    if (!StampFolder(realFolder, now)) return nullptr;
    if (cached == nullptr || !cached->IsKnownAs(now)) return Reread(realFolder);
    fresh = false;
    return &MarkChecked(*cached);
}

// Where the system gives one, the folder is watched from the first check on;
// the watch begins before the folder's stamp is taken, so that no change falls
// between the two. The check is numbered, so that a change the program makes
// right after it can tell that nothing came between (RecordOwnChange).
CachedIndex* FolderIndexCache::IndexCheckedNow(const std::string& realFolder) {
    DrainWatches();
    CachedIndex* cached = m_indexes.Find(realFolder);
    const bool watched = cached != nullptr && cached->watch;
    if (cached != nullptr && !watched && m_watching) cached->watch = m_watches.Add(realFolder);
    FolderStamp now{};
    if (!StampFolder(realFolder, now)) return nullptr;
    if (cached == nullptr || !StillCurrent(*cached, watched, now))
        cached = ReadWatched(realFolder, now);
    if (cached == nullptr) return nullptr;
    cached->check = ++m_checks;
    return &MarkChecked(*cached);
}

// An index watched since before the stamp was taken has been told every change,
// as long as the path still leads to the folder watched; any other holds the
// folder while its stamp is the one the index is known as.
bool FolderIndexCache::StillCurrent(const CachedIndex& cached, bool watched,
                                    const FolderStamp& now) const {
    if (cached.index.MostlyRemoved()) return false;
    return watched ? cached.index.Stamp().SameFolder(now) : cached.IsKnownAs(now);
}

// The folder's watch, if any, was set up before this reading: it goes on.
CachedIndex* FolderIndexCache::Reread(const std::string& realFolder) {
    std::optional<FolderIndex> index = Read(realFolder);
    if (!index) return nullptr;
    FolderWatch::Handle watch;
    CachedIndex* held = m_indexes.Find(realFolder);
    if (held != nullptr && held->index.Stamp().SameFolder(index->Stamp()))
        watch = std::move(held->watch);
    return &Put(realFolder, std::move(*index), std::move(watch));
}

// The watch comes first, so that no change falls between the reading and it.
CachedIndex* FolderIndexCache::ReadWatched(const std::string& realFolder,
                                           const FolderStamp& before) {
    FolderWatch::Handle watch = m_watching ? m_watches.Add(realFolder) : FolderWatch::Handle();
    std::optional<FolderIndex> index = Read(realFolder);
    if (!index) return nullptr;
    if (!index->Stamp().SameFolder(before)) watch = {};
    return &Put(realFolder, std::move(*index), std::move(watch));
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

CachedIndex& FolderIndexCache::Put(const std::string& realFolder, FolderIndex index,
                                   FolderWatch::Handle watch) {
    CachedIndex cached(std::move(index), std::move(watch));
    cached.readIn = m_epochs.Current();
    ++m_version;
    PublishReuseVersion();
    return MarkChecked(m_indexes.Put(realFolder, std::move(cached)));
}

// An index checked or read while folders are reused is reused until the epoch ends.
CachedIndex& FolderIndexCache::MarkChecked(CachedIndex& cached) {
    const std::uint64_t epoch = m_epochs.Current();
    if (epoch != 0 && cached.checkedIn != epoch) {
        cached.folder.reset();
        cached.checkedIn = epoch;
    }
    return cached;
}

bool FolderIndexCache::IsReused(const CachedIndex& cached) const {
    return m_epochs.Current() != 0 && cached.checkedIn == m_epochs.Current();
}

// Opened on first use in an epoch, and only when it is the folder indexed.
std::shared_ptr<const OpenFolder> FolderIndexCache::ReusedFolder(const std::string& realFolder,
                                                                 CachedIndex& cached) {
    if (!IsReused(cached)) return nullptr;
    if (!cached.folder) cached.folder = OpenFolder::Open(realFolder, cached.index.Stamp());
    return cached.folder;
}

bool FolderIndexCache::IsCurrent(const std::string& realFolder, const FolderStamp& stamp) {
    std::lock_guard lock(m_mutex);
    const CachedIndex* cached = m_indexes.Find(realFolder);
    return cached != nullptr && cached->IsKnownAs(stamp);
}

// A reading made elsewhere may have begun before the folder's watch: it ends.
void FolderIndexCache::Store(const std::string& realFolder, FolderIndex index) {
    std::lock_guard lock(m_mutex);
    Put(realFolder, std::move(index), {});
}

void FolderIndexCache::Forget(const std::string& realFolder) {
    std::lock_guard lock(m_mutex);
    m_indexes.Remove(realFolder);
    ++m_version;
    PublishReuseVersion();
}

// A folder the change left, when it is not the one checked, may have changed
// meanwhile in other ways: its state is no longer known.
void FolderIndexCache::Moved(const std::string& fromFolder, std::string_view fromName,
                             const std::string& toFolder, std::string_view toName) {
    std::lock_guard lock(m_mutex);
    if (CachedIndex* from = fromFolder.empty() ? nullptr : m_indexes.Find(fromFolder)) {
        from->index.Remove(fromName, FromUtf8(fromName));
        if (fromFolder != toFolder) from->knownState.reset();
    }
    CachedIndex* to = m_indexes.Find(toFolder);
    if (to == nullptr) return;
    to->index.Add(toName, FromUtf8(toName));
    RecordOwnChange(toFolder, *to);
}

// Right after the last check, which found the index current, the folder as it
// is now holds what the index holds: another program's change in the moment
// between is taken for the program's own (see docs/files.md). Otherwise the
// folder's state is no longer known, and the next check reads it again. A
// watched index needs no state: its watch tells what changed.
void FolderIndexCache::RecordOwnChange(const std::string& realFolder, CachedIndex& cached) {
    FolderStamp after{};
    const bool checkedLast = cached.check != 0 && cached.check == m_checks;
    if (!cached.watch && checkedLast && StampFolder(realFolder, after) &&
        after.SameFolder(cached.index.Stamp()))
        cached.knownState = after;
    else
        cached.knownState.reset();
    cached.check = 0;
}

void FolderIndexCache::DrainWatches() {
    m_watches.Drain([this](const FolderChange& change) { m_indexes.ApplyChange(change); });
}

void FolderIndexCache::WatchFolders(bool watch) {
    std::lock_guard lock(m_mutex);
    m_watching = watch;
    if (!watch) m_indexes.ForEach([](CachedIndex& cached) { cached.watch = {}; });
}

// Read without the lock: every path that a save's threads open asks for it.
std::uint64_t FolderIndexCache::ReuseVersion() const {
    return m_reuseVersion.load(std::memory_order_acquire);
}

void FolderIndexCache::PublishReuseVersion() {
    m_reuseVersion.store(m_epochs.Current() != 0 ? m_version : 0, std::memory_order_release);
}

std::uint64_t FolderIndexCache::Readings() const {
    std::lock_guard lock(m_mutex);
    return m_readings;
}

void FolderIndexCache::BeginReuse() {
    std::lock_guard lock(m_mutex);
    if (m_epochs.Open()) ++m_version;
    PublishReuseVersion();
}

void FolderIndexCache::EndReuse() {
    std::lock_guard lock(m_mutex);
    if (m_epochs.Close()) CloseFolders();
    PublishReuseVersion();
}

void FolderIndexCache::ModalLoopBegins() {
    std::lock_guard lock(m_mutex);
    m_epochs.Suspend();
    CloseFolders();
    PublishReuseVersion();
}

void FolderIndexCache::ModalLoopEnded() {
    std::lock_guard lock(m_mutex);
    if (m_epochs.Resume()) ++m_version;
    PublishReuseVersion();
}

// Open folders would keep their file systems from being unmounted, so none
// stays open past the epoch.
void FolderIndexCache::CloseFolders() {
    m_indexes.ForEach([](CachedIndex& cached) { cached.folder.reset(); });
}

}  // namespace platform
