#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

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
    // The name on disk of the entry with exactly this name, else of the one
    // entry that matches; nullptr when none or several match.
    const std::string* Find(std::string_view programName) const;
    // Whether an entry other than the one named exceptName on disk matches.
    bool HoldsOtherThan(std::string_view programName, std::string_view exceptName) const;
    const FolderStamp& Stamp() const { return m_stamp; }

  private:
    FolderStamp m_stamp;
    std::unordered_multimap<std::string, std::string> m_byKey;
};

// Indexes of recently used folders, checked against the folder on every use.
// Keeps the last ones used, so memory stays bounded however many folders a
// walk through a drive reads.
class FolderIndexCache {
  public:
    // The index of realFolder; a cached one only when the folder is unchanged.
    // fromCache tells which. nullptr when the folder cannot be read.
    const FolderIndex* Current(const std::string& realFolder, bool& fromCache);
    // Reads the folder again.
    const FolderIndex* Rescan(const std::string& realFolder);
    // Keeps an index built by reading the whole folder.
    const FolderIndex* Store(const std::string& realFolder, FolderIndex index);

    static FolderIndexCache& Instance();

  private:
    struct Slot {
        FolderIndex index;
        std::uint64_t lastUse;
    };
    std::unordered_map<std::string, Slot> m_slots;
    std::uint64_t m_useCounter = 0;
};

// Asks question of the folder's index; a "no" from a cached index is asked
// again of a fresh reading, so an entry made a moment ago is never missed.
template <typename Question>
bool AskFolderIndex(const std::string& realFolder, Question question) {
    FolderIndexCache& cache = FolderIndexCache::Instance();
    bool fromCache = false;
    const FolderIndex* index = cache.Current(realFolder, fromCache);
    if (index == nullptr) return false;
    if (question(*index)) return true;
    if (!fromCache) return false;
    index = cache.Rescan(realFolder);
    return index != nullptr && question(*index);
}

}  // namespace platform
