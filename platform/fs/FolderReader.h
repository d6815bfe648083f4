#pragma once

#include <dirent.h>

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

  private:
    DIR* m_dir = nullptr;
    FolderStamp m_stamp{};
};

}  // namespace platform
