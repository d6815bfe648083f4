#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/fs/EntryView.h"
#include "platform/fs/FolderIndexCache.h"

struct FindEntry;

namespace platform {

// The folder that a program folder path (ending in a backslash) names, located
// once so that the entries a reading of it found are reached by their names on
// disk, not by resolving each one's program path again (a listing). Only an
// entry that its program name reaches whatever its case is reached so; holds
// the folder open while folders are reused (FolderReuseScope).
class LocatedFolder {
  public:
    bool Locate(std::string_view programFolder);
    // Whether no other entry's program name matches that of the entry named
    // nameOnDisk (UTF-8 as read), ASCII case ignored; false when not sure.
    bool Unique(std::string_view nameOnDisk) const;
    // An entry that the reading of the folder found, valid as long as this
    // folder and the entry; nullopt when its program name would not surely
    // reach it.
    std::optional<EntryView> Entry(const FindEntry& entry) const;

  private:
    std::string m_real;
    IndexedFolder m_indexed;
};

}  // namespace platform
