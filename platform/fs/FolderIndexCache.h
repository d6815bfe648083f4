#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/fs/FolderIndex.h"
#include "platform/fs/FolderWatch.h"

namespace platform {

// Indexes of recently used folders, checked against the folder on every use.
// Keeps the last ones used, so memory stays bounded however many folders a
// walk through a drive reads.
//
// While folders are trusted (FolderTrust), an index checked or read once is
// not checked again until the trust ends or is suspended, and its folder is
// kept open so that its entries are opened by name within it.
//
// A folder checked against the disk is watched from then on where the system
// allows, so that its index learns each change instead of reading the folder
// again after every one.
//
// Threads of the work pool resolve paths at once: every call holds the cache's
// lock, and whoever uses an index it returned holds the lock as long (Lock).
class FolderIndexCache {
  public:
    // A folder kept open; it closes when the cache and every user let it go.
    class OpenFolder {
      public:
        explicit OpenFolder(int fd) : m_fd(fd) {}
        ~OpenFolder();
        OpenFolder(const OpenFolder&) = delete;
        OpenFolder& operator=(const OpenFolder&) = delete;
        int Fd() const { return m_fd; }

      private:
        int m_fd;
    };

    std::unique_lock<std::recursive_mutex> Lock() {
        return std::unique_lock<std::recursive_mutex>(m_mutex);
    }

    // The index of realFolder; a cached one only when the folder is unchanged.
    // nullptr when the folder cannot be read. fresh tells whether it was read
    // just now or earlier in the present trust, so that a second reading could
    // tell nothing new.
    const FolderIndex* Current(const std::string& realFolder, bool& fresh);
    // The index of realFolder checked against the folder now, even while it is
    // trusted: it learns what changed since from the folder's watch, or, with
    // none, is read again when the folder changed since it was read.
    const FolderIndex* Checked(const std::string& realFolder);
    // Reads the folder again.
    const FolderIndex* Rescan(const std::string& realFolder);
    // Keeps an index built by reading the whole folder.
    const FolderIndex* Store(const std::string& realFolder, FolderIndex index);
    // Whether the cached index of realFolder is that of the folder as stamped.
    bool Holds(const std::string& realFolder, const FolderStamp& stamp) const;
    // Drops the index of a folder whose entries the program has just changed.
    void Forget(const std::string& realFolder);
    // The program has just moved the entry fromName (on disk) out of fromFolder
    // into toFolder as toName, or made toName there (fromFolder empty): trusted
    // indexes learn it, so that a long action in one folder reads it once;
    // others are dropped.
    void Moved(const std::string& fromFolder, std::string_view fromName,
               const std::string& toFolder, std::string_view toName);

    void BeginTrust();
    void EndTrust();
    // Ends the trusts open now until ResumeTrust gets back the number returned;
    // the folders they checked are checked again afterwards.
    int SuspendTrust();
    void ResumeTrust(int suspendedDepth);
    // While folders are trusted, a number that stays the same as long as no
    // trusted index is replaced or dropped; 0 otherwise.
    std::uint64_t TrustState() {
        std::lock_guard lock(m_mutex);
        return m_trustDepth > 0 ? m_trustState : 0;
    }
    // realFolder opened while its index is trusted, else nullptr.
    std::shared_ptr<const OpenFolder> TrustedFolder(const std::string& realFolder);
    // How many times a whole folder was read for an index so far.
    std::uint64_t Readings() const {
        std::lock_guard lock(m_mutex);
        return m_readings;
    }
    // Whether Checked watches folders; off, it works as where no watch can be made.
    void WatchFolders(bool watch);

    static FolderIndexCache& Instance();

  private:
    struct Slot {
        FolderIndex index;
        std::uint64_t lastUse;
        std::uint64_t trustedIn = 0;               // the trust it was checked in; 0 for none
        std::uint64_t readIn = 0;                  // the trust it was read in; 0 for none
        std::shared_ptr<const OpenFolder> folder;  // while trusted, once asked for
        int watch = -1;                            // set up before the index was read; -1 for none
    };
    using SlotIterator = std::unordered_map<std::string, Slot>::iterator;

    bool IsTrusted(const Slot& slot) const;
    FolderIndex* TrustedIndex(const std::string& realFolder);
    const FolderIndex* Use(Slot& slot);
    void CloseFolders();
    std::optional<FolderIndex> Read(const std::string& realFolder);
    const FolderIndex* ReadWatched(const std::string& realFolder, const FolderStamp& before);
    const FolderIndex* Keep(const std::string& realFolder, FolderIndex index, int watch);
    void Drop(SlotIterator slot);
    bool StillCurrent(const Slot& slot, const FolderStamp& now) const;
    void DrainWatches();
    void Learn(Slot& slot, const FolderChange& change);

    mutable std::recursive_mutex m_mutex;
    std::unordered_map<std::string, Slot> m_slots;
    std::uint64_t m_useCounter = 0;
    int m_trustDepth = 0;
    std::uint64_t m_trust = 0;       // counts the trusts begun or forgotten
    std::uint64_t m_trustState = 1;  // counts those and every index stored or dropped
    std::uint64_t m_readings = 0;
    FolderWatch m_watches;
    bool m_watching = true;
};

// Asks question of the folder's index; a "no" from an index read earlier is
// asked again of a fresh reading, so an entry made a moment ago is never missed.
template <typename Question>
bool AskFolderIndex(const std::string& realFolder, Question question) {
    FolderIndexCache& cache = FolderIndexCache::Instance();
    const auto lock = cache.Lock();
    bool fresh = false;
    const FolderIndex* index = cache.Current(realFolder, fresh);
    if (index == nullptr) return false;
    if (question(*index)) return true;
    if (fresh) return false;
    index = cache.Rescan(realFolder);
    return index != nullptr && question(*index);
}

}  // namespace platform
