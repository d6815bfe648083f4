#pragma once

#include <string>

#include "platform/fs/EntryKind.h"

namespace platform {

// What an open needs of an existing entry, referring to what keeps it rather
// than holding a copy: its real folder, that folder's open descriptor (-1 when
// there is none), the entry's name there, and what a reading of the folder
// told of its type. Valid as long as those it refers to.
struct EntryView {
    const std::string* folder;
    int folderFd;
    const char* name;
    EntryKind kind;
};

}  // namespace platform
