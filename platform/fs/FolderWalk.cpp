#include "platform/fs/FolderWalk.h"

#include "platform/WorkPool.h"
#include "platform/fs/FolderIndex.h"
#include "platform/fs/FolderReader.h"
#include "platform/fs/ProgramPath.h"

namespace platform {

namespace {

// A folder waiting to be read: where its node is, and where it is on disk
// (empty when its path reaches no entry).
struct PendingFolder {
    WalkedFolder* node;
    std::string real;
};

struct ReadFolder {
    std::vector<FindEntry> entries;
    std::optional<FolderIndex> index;
};

// The entries of a real folder, as CFolderFind yields them (without "." and
// ".."), and their index; no index when the folder cannot be read.
ReadFolder ReadEntries(const std::string& real) {
    ReadFolder read;
    FolderReader reader;
    if (real.empty() || !reader.Open(real)) return read;
    // A reading that stops on an error still shows the entries it found.
    ReadFoundEntries(reader, read.entries);
    read.index = IndexOfEntries(reader.Stamp(), read.entries);
    return read;
}

// Reads one folder and makes its children; the followed ones are to be read next.
std::vector<PendingFolder> ReadChildren(const PendingFolder& folder, WalkRule rule) {
    const ReadFolder read = ReadEntries(folder.real);
    std::vector<PendingFolder> next;
    if (!read.index) return next;
    std::vector<WalkedFolder>& children = folder.node->children;
    std::vector<std::pair<std::size_t, std::string>> followed;
    for (const FindEntry& entry : read.entries) {
        std::optional<WalkStep> step = rule(folder.node->path, entry);
        if (!step) continue;
        const std::size_t name = step->path.rfind('\\') + 1;
        if (step->follow) {
            const std::optional<EntryName> onDisk = read.index->Find(step->path.substr(name));
            followed.emplace_back(children.size(),
                                  onDisk ? folder.real + "/" + onDisk->c_str() : std::string());
        }
        children.push_back(WalkedFolder{std::move(step->path), {}});
    }
    // Taken once the children stay where they are.
    for (auto& [child, real] : followed) next.push_back({&children[child], std::move(real)});
    return next;
}

}  // namespace

WalkedFolder WalkFolderTree(const std::string& rootPath, WalkRule rule,
                            const std::function<void()>& whileWaiting) {
    WalkedFolder root{rootPath, {}};
    std::vector<PendingFolder> depth{{&root, ResolveProgramPath(rootPath + "\\").value_or("")}};
    while (!depth.empty()) {
        std::vector<std::vector<PendingFolder>> next(depth.size());
        RunInParallel(
            depth.size(), [&](std::size_t i) { next[i] = ReadChildren(depth[i], rule); },
            whileWaiting);
        depth.clear();
        for (std::vector<PendingFolder>& children : next)
            depth.insert(depth.end(), children.begin(), children.end());
    }
    return root;
}

}  // namespace platform
