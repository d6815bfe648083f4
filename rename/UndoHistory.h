#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/fs/FileStamp.h"
#include "platform/fs/TransferResult.h"
#include "tag/TrailerChange.h"

// The commands whose changes to the disk Undo takes back.
enum class UndoKind { SaveTag, RemoveTag, Cut, TagFromFileName, Rename, Copy };

// A file whose trailer was written or cut, at its program path after the change.
struct TagUndo {
    std::string path;
    TrailerChange change;

    TransferResult Undo() const;
};

// A file moved from oldPath, its name there as it was on disk, to newPath: the
// song that it was under the old name, and the one it is under the new name (a
// move to another file system makes a copy).
struct MoveUndo {
    std::string oldPath;
    std::string newPath;
    FileIdentity before;
    FileIdentity identity;
    bool oldNameHeld;  // the program path gives the old name back

    // moved receives the identity under the old name again: a move back to another
    // file system makes a new file.
    TransferResult Undo(FileIdentity& moved) const;
};

// A copy made at path.
struct CopyUndo {
    std::string path;
    FileStamp made;

    TransferResult Undo() const;
};

// What one command changed on the disk, file by file in the order changed.
struct UndoChange {
    UndoKind kind;
    std::vector<TagUndo> tags;
    std::vector<MoveUndo> moves;
    std::vector<CopyUndo> copies;

    explicit UndoChange(UndoKind changeKind) : kind(changeKind) {}
    std::size_t FileCount() const { return tags.size() + moves.size() + copies.size(); }
};

// The changes of this run of the program, the last one first to be undone. It
// lives in memory only: nothing of it is stored.
class UndoHistory {
  public:
    // A change that reached no file is not one.
    void Add(UndoChange change);
    bool Empty() const { return m_changes.empty(); }
    const UndoChange& Last() const { return m_changes.back(); }
    UndoChange TakeLast();
    // The files that undoing a move made anew (another file system, another
    // spelling of a stick's name) stand for the old ones in the earlier changes.
    void Renumber(const std::vector<std::pair<FileIdentity, FileIdentity>>& renumbered);

  private:
    std::vector<UndoChange> m_changes;
};
