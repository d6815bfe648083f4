#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/fs/FolderStamp.h"

namespace platform {

// The entries of one folder, looked up by program name: a name in the code page
// with ASCII letters compared case-insensitively. Names holding a backslash are
// left out, as no program path can name them.
class FolderIndex {
  public:
    explicit FolderIndex(const FolderStamp& stamp) : m_stamp(stamp) {}

    // name is UTF-8 as on disk, programName the same name read in the code page.
    void Add(std::string_view name, std::string_view programName);
    // Leaves out the entry with this name on disk.
    void Remove(std::string_view name, std::string_view programName);
    // The name on disk, zero-terminated, of the entry with exactly this name,
    // else of the one entry that matches; nullptr when none or several match.
    // Valid as long as the index.
    const char* Find(std::string_view programName) const;
    // Whether an entry other than the one named exceptName on disk matches.
    bool HoldsOtherThan(std::string_view programName, std::string_view exceptName) const;
    const FolderStamp& Stamp() const { return m_stamp; }

  private:
    // The entries lie one after another in m_records, in the order of the
    // folder, so that a walk in that order reads memory in order and a lookup
    // reaches a single record: three bytes (flags: another entry matches the
    // same program name, the entry is gone; the program name's length; the
    // name's length, 0 when it is the program name), the program name and a
    // zero byte, then the name on disk and a zero byte unless it is the same.
    struct Record {
        bool shared;
        bool removed;
        std::string_view programName;
        const char* name;
        std::size_t size;
    };

    Record RecordAt(std::size_t offset) const;
    // Calls visit with the offset of every record that matches programName.
    template <typename Visit>
    void ForEachMatch(std::string_view programName, std::uint32_t hash, Visit visit) const;
    const char* FindExact(std::string_view programName, std::uint32_t hash) const;
    void Place(std::uint32_t hash, std::size_t offset);
    void Grow();

    FolderStamp m_stamp;
    std::string m_records;
    std::size_t m_count = 0;
    // Open addressing: each place holds a record's hash and its offset + 1, or 0.
    std::vector<std::uint64_t> m_places;
    // A walk through the folder in its order asks for one entry after another.
    mutable std::size_t m_next = 0;
};

// Indexes of recently used folders, checked against the folder on every use.
// Keeps the last ones used, so memory stays bounded however many folders a
// walk through a drive reads.
//
// While folders are trusted (FolderTrust), an index checked or read once is
// not checked again until the trust ends or is forgotten, and its folder is
// kept open so that its entries are opened by name within it.
class FolderIndexCache {
  public:
    // The index of realFolder; a cached one only when the folder is unchanged.
    // nullptr when the folder cannot be read. fresh tells whether it was read
    // just now or earlier in the present trust, so that a second reading could
    // tell nothing new.
    const FolderIndex* Current(const std::string& realFolder, bool& fresh);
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
    void ForgetTrust();
    // While folders are trusted, a number that stays the same as long as no
    // trusted index is replaced or dropped; 0 otherwise.
    std::uint64_t TrustState() const { return m_trustDepth > 0 ? m_trustState : 0; }
    // An open descriptor of realFolder while its index is trusted, else -1.
    int TrustedFolder(const std::string& realFolder);

    static FolderIndexCache& Instance();

  private:
    struct FolderHandle {
        int fd = -1;
        FolderHandle() = default;
        FolderHandle(FolderHandle&& other) noexcept;
        FolderHandle& operator=(FolderHandle&& other) noexcept;
        ~FolderHandle();
        void Close();
    };
    struct Slot {
        FolderIndex index;
        std::uint64_t lastUse;
        std::uint64_t trustedIn = 0;  // the trust it was checked in; 0 for none
        std::uint64_t readIn = 0;     // the trust it was read in; 0 for none
        FolderHandle folder;          // open while trusted, once asked for
    };

    bool IsTrusted(const Slot& slot) const;
    FolderIndex* TrustedIndex(const std::string& realFolder);
    const FolderIndex* Use(Slot& slot);
    void CloseFolders();

    std::unordered_map<std::string, Slot> m_slots;
    std::uint64_t m_useCounter = 0;
    int m_trustDepth = 0;
    std::uint64_t m_trust = 0;       // counts the trusts begun or forgotten
    std::uint64_t m_trustState = 1;  // counts those and every index stored or dropped
};

// Asks question of the folder's index; a "no" from an index read earlier is
// asked again of a fresh reading, so an entry made a moment ago is never missed.
template <typename Question>
bool AskFolderIndex(const std::string& realFolder, Question question) {
    FolderIndexCache& cache = FolderIndexCache::Instance();
    bool fresh = false;
    const FolderIndex* index = cache.Current(realFolder, fresh);
    if (index == nullptr) return false;
    if (question(*index)) return true;
    if (fresh) return false;
    index = cache.Rescan(realFolder);
    return index != nullptr && question(*index);
}

}  // namespace platform
