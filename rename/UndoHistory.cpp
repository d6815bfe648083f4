/*
 * Keeps the disk changes as a stack and takes back single files. Each undo hands the recorded
 * identity, stamp or trailer change to the file operation along with the path. After a move back
 * has made new files, Renumber has to run before earlier changes are undone, or those still hold
 * the old identities.
 */
#include "rename/UndoHistory.h"

#include <cassert>
#include <functional>
#include <unordered_map>

#include "platform/fs/FileOps.h"

namespace {

// Two files may share a hash: inode 1 on device 31 and inode 2 on device 0 both give 62, and the
// map's equality keeps them apart.
struct IdentityHash {
    std::size_t operator()(const FileIdentity& identity) const {
        return std::hash<std::uint64_t>{}(identity.inode * 31 + identity.device);
    }
};

using Renumbering = std::unordered_map<FileIdentity, FileIdentity, IdentityHash>;

void RenumberOne(const Renumbering& renumbering, FileIdentity& identity) {
    if (const auto found = renumbering.find(identity); found != renumbering.end())
        identity = found->second;
}

}  // namespace

TransferResult TagUndo::Undo() const {
    return RestoreTrailer(path.c_str(), change);
}

// Never over a file that has taken the old name since, and never to a name that
// only looks like the old one.
TransferResult MoveUndo::Undo(FileIdentity& moved) const {
    // Returns before any disk access and leaves moved as the caller passed it.
    if (!oldNameHeld) return {TransferError::NameNotHeld};
    MovedFile back;
    const TransferResult result = MoveFile(newPath.c_str(), oldPath.c_str(), identity, &back);
    moved = back.identity;
    return result;
}

TransferResult CopyUndo::Undo() const {
    return RemoveUnchangedFile(path.c_str(), made);
}

void UndoHistory::Add(UndoChange change) {
    if (change.FileCount() > 0) m_changes.push_back(std::move(change));
}

UndoChange UndoHistory::TakeLast() {
    // The caller checks Empty() first, as back() of an empty vector is undefined.
    assert(!Empty());
    UndoChange last = std::move(m_changes.back());
    m_changes.pop_back();
    return last;
}

void UndoHistory::Renumber(const std::vector<std::pair<FileIdentity, FileIdentity>>& renumbered) {
    if (renumbered.empty()) return;
    // Each identity is looked up once: with the pairs A to B and B to C, a recorded A becomes B,
    // not C.
    const Renumbering renumbering(renumbered.begin(), renumbered.end());
    for (UndoChange& change : m_changes) {
        for (TagUndo& tag : change.tags) RenumberOne(renumbering, tag.change.identity);
        for (MoveUndo& move : change.moves) RenumberOne(renumbering, move.identity);
        for (CopyUndo& copy : change.copies) RenumberOne(renumbering, copy.made.identity);
    }
}
