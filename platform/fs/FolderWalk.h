#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/fs/FolderFind.h"

namespace platform {

// A folder of a walk, named by its program path without a trailing backslash
// ("c:", "c:\\music"), with the subfolders the walk kept, in the folder's order.
struct WalkedFolder {
    std::string path;
    std::vector<WalkedFolder> children;
};

// What becomes of an entry of a walked folder: nothing, or a child with this
// program path, read in its turn when follow is set.
struct WalkStep {
    std::string path;
    bool follow;
};
// A plain function: it runs on the pool's threads and reads its arguments only.
using WalkRule = std::optional<WalkStep> (*)(const std::string& folderPath, const FindEntry& entry);

// Reads the tree of folders below a program folder on the work pool, one depth
// after another; each folder is read once and its entries are enumerated as
// CFolderFind enumerates them, and a child's path reaches the entry that it
// names in its parent. A folder that cannot be read has no children. The rule
// runs on the pool's threads; whileWaiting runs on the caller's meanwhile.
WalkedFolder WalkFolderTree(const std::string& rootPath, WalkRule rule,
                            const std::function<void()>& whileWaiting);

}  // namespace platform
