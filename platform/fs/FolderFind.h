#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fs/EntryKind.h"

// One entry of a folder, its name in the program's code page: characters the
// code page cannot hold read as '?'.
struct FindEntry {
    std::string name;
    bool isDirectory;  // also for a link to a folder
    bool isLink;
    std::string diskName;  // UTF-8 as on disk, when other bytes than name; else empty
    platform::EntryKind kind;

    std::string_view NameOnDisk() const { return diskName.empty() ? name : diskName; }
};

namespace platform {
class FolderIndex;
class FolderReader;
struct FolderStamp;
}  // namespace platform

// Adds the entries that reader has yet to yield, as an enumeration yields them;
// false when the reading stopped on an error after those added.
bool ReadFoundEntries(platform::FolderReader& reader, std::vector<FindEntry>& entries);
// The index of one whole reading's entries, its room taken at once.
platform::FolderIndex IndexOfEntries(const platform::FolderStamp& stamp,
                                     std::span<const FindEntry> entries);

enum class FindResult { Found, NoMoreFiles, Failed };

// Enumerates a folder named by a pattern: a program folder path ending in a
// backslash, followed by "*.*". Yields every entry once; "." and ".." first in
// every folder but a drive root. Names holding a backslash are left out, as no
// program path could name them.
class CFolderFind {
  public:
    CFolderFind();
    ~CFolderFind();
    CFolderFind(const CFolderFind&) = delete;
    CFolderFind& operator=(const CFolderFind&) = delete;

    // False when the enumeration cannot start: no such folder, or a drive root
    // without entries.
    bool FindFirst(const char* pattern, FindEntry& entry);
    FindResult FindNext(FindEntry& entry);
    void Close();
    // Every entry that FindFirst and FindNext would yield, in their order and
    // handed over at once; false as FindFirst. Ends the enumeration.
    bool FindAll(const char* pattern, std::vector<FindEntry>& entries);

  private:
    // Reads the folder the pattern names; false as FindFirst.
    bool Start(const char* pattern);

    struct State;
    std::unique_ptr<State> m_state;
};
