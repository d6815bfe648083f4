#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/ModalLoop.h"
#include "platform/fs/EntryName.h"
#include "platform/fs/FolderIndex.h"
#include "platform/fs/FolderWatch.h"
#include "platform/fs/OpenFolder.h"
#include "platform/fs/RecentIndexes.h"
#include "platform/fs/ReuseEpochs.h"

namespace platform {

// An entry found by its program name, and its folder held open while folders
// are reused (none otherwise).
struct FoundEntry {
    EntryName name;
    std::shared_ptr<const OpenFolder> folder;
};

// What a listing needs of its folder's index beside the entries it read.
struct IndexedFolder {
    std::set<std::string, std::less<>> unsureNames;  // see FolderIndex::UnsureNames
    std::shared_ptr<const OpenFolder> folder;        // while folders are reused
};

// The indexes of recently used folders (RecentIndexes), each checked against
// its folder before it answers: by the folder's stamp, or, for the checks
// before a move or copy, by the folder's watch where the system gives one
// (FolderWatch). While folders are reused (FolderReuseScope), an index checked
// once in the present epoch answers without another check, and its folder is
// held open once asked for (OpenFolder).
//
// Threads of the work pool resolve paths at once: every call takes the
// cache's lock, and all that it hands out is owned by the caller (names,
// answers, handles), so nothing of an index outlives the lock.
class FolderIndexCache final : private ModalLoopHook {
  public:
    // A cache of its own, that no modal loop suspends (tests).
    FolderIndexCache() = default;
    ~FolderIndexCache();
    FolderIndexCache(const FolderIndexCache&) = delete;
    FolderIndexCache& operator=(const FolderIndexCache&) = delete;

    // The program's cache, the one that modal loops suspend.
    static FolderIndexCache& Instance();

    // The questions asked of realFolder's index: a "no" from an index read
    // earlier is asked again of a fresh reading, so an entry made a moment ago
    // is never missed. Each answers "no" for a folder that cannot be read.
    //
    // The name on disk that programName reaches in realFolder.
    std::optional<EntryName> FindName(const std::string& realFolder, std::string_view programName);
    // The same, with the folder held open while folders are reused.
    std::optional<FoundEntry> FindEntry(const std::string& realFolder,
                                        std::string_view programName);
    // Whether an entry other than the one named exceptName on disk matches
    // programName ("": none excepted).
    bool HasOtherMatch(const std::string& realFolder, std::string_view programName,
                       std::string_view exceptName);
    // What a listing needs of the folder's index; nullopt when it cannot be read.
    std::optional<IndexedFolder> Indexed(const std::string& realFolder);

    // HasOtherMatch asked of the folder as it is now, also while folders are
    // reused: the index is told what changed since by the folder's watch, or,
    // with none, is read again when the folder changed since it was known. A
    // folder that cannot be read answers "yes": it takes no new entry either.
    bool HasOtherMatchNow(const std::string& realFolder, std::string_view programName,
                          std::string_view exceptName);

    // Whether the cached index of realFolder holds the folder as stamped.
    bool IsCurrent(const std::string& realFolder, const FolderStamp& stamp);
    // Keeps an index built by reading the whole folder.
    void Store(const std::string& realFolder, FolderIndex index);
    // Drops the index of a folder whose entries the program has just changed.
    void Forget(const std::string& realFolder);
    // The program has just moved the entry fromName (on disk) out of fromFolder
    // into toFolder as toName, or made toName there (fromFolder empty). The
    // indexes follow, so that a long action in one folder reads it once; right
    // after a check of toFolder, its index is known to hold the folder as the
    // change left it, so the next check need not read it again.
    void Moved(const std::string& fromFolder, std::string_view fromName,
               const std::string& toFolder, std::string_view toName);

    // While folders are reused, a number that stays the same as long as no
    // reused index is replaced or dropped; 0 otherwise.
    std::uint64_t ReuseVersion() const;
    // How many times a whole folder was read for an index so far.
    std::uint64_t Readings() const;
    // Whether the checks before a move or copy watch folders; off, they work
    // as where the system gives no watch.
    void WatchFolders(bool watch);

  private:
    friend class FolderReuseScope;

    void BeginReuse();
    void EndReuse();
    void ModalLoopBegins() override;
    void ModalLoopEnded() override;

    template <typename Question>
    auto Ask(const std::string& realFolder, Question question);
    CachedIndex* CurrentIndex(const std::string& realFolder, bool& fresh);
    CachedIndex* IndexCheckedNow(const std::string& realFolder);
    bool StillCurrent(const CachedIndex& cached, bool watched, const FolderStamp& now) const;
    CachedIndex* Reread(const std::string& realFolder);
    CachedIndex* ReadWatched(const std::string& realFolder, const FolderStamp& before);
    std::optional<FolderIndex> Read(const std::string& realFolder);
    CachedIndex& Put(const std::string& realFolder, FolderIndex index, FolderWatch::Handle watch);
    CachedIndex& MarkChecked(CachedIndex& cached);
    bool IsReused(const CachedIndex& cached) const;
    std::shared_ptr<const OpenFolder> ReusedFolder(const std::string& realFolder,
                                                   CachedIndex& cached);
    void RecordOwnChange(const std::string& realFolder, CachedIndex& cached);
    void DrainWatches();
    void CloseFolders();
    // Follows every change of the version or of the epochs, under the lock.
    void PublishReuseVersion();

    mutable std::mutex m_mutex;
    FolderWatch m_watches;  // before the indexes, whose watch handles end on it
    RecentIndexes m_indexes;
    ReuseEpochs m_epochs;
    std::uint64_t m_version = 1;  // counts the epochs begun and every index stored or dropped
    std::atomic<std::uint64_t> m_reuseVersion{0};  // what ReuseVersion gives
    std::uint64_t m_readings = 0;
    std::uint64_t m_checks = 0;  // the checks of HasOtherMatchNow so far
    bool m_watching = true;
};

}  // namespace platform
