#pragma once

#include <dirent.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/fs/EntryKind.h"
#include "platform/fs/FolderStamp.h"

namespace platform {

// One raw entry of a folder on disk: its UTF-8 name and what readdir knows.
struct RawEntry {
    std::string_view name;  // valid until the next call
    bool isDirectory;
    bool isLink;
    EntryKind kind;
};

enum class ReadResult { Entry, End, Failed };

// Reads a real folder's entries once, without "." and "..". Looks at an entry
// with stat only when readdir does not tell its type or it is a link.
class FolderReader {
  public:
    FolderReader() = default;
    ~FolderReader();
    FolderReader(const FolderReader&) = delete;
    FolderReader& operator=(const FolderReader&) = delete;

    bool Open(const std::string& realFolder);
    ReadResult Next(RawEntry& entry);
    void Close();
    // The folder as it was when opened, with the time its reading began.
    const FolderStamp& Stamp() const { return m_stamp; }
    // About as many entries as the folder's size on disk holds, or more: room to
    // make for them before they are read (a few on a file system that gives a
    // folder no size).
    std::size_t LikelyEntries() const { return m_likelyEntries; }

  private:
    DIR* m_dir = nullptr;
    FolderStamp m_stamp{};
    std::size_t m_likelyEntries = 0;
};

}  // namespace platform
