#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/fs/FolderIndex.h"
#include "platform/fs/FolderStamp.h"
#include "platform/fs/FolderWatch.h"
#include "platform/fs/OpenFolder.h"

namespace platform {

// One folder's index and what the folder cache keeps beside it.
struct CachedIndex {
    // Known as of its reading unless the folder changed while it was read.
    CachedIndex(FolderIndex folderIndex, FolderWatch::Handle folderWatch);

    // Whether the index holds the folder as stamped now.
    bool IsKnownAs(const FolderStamp& now) const {
        return knownState && knownState->SameFolderState(now);
    }

    FolderIndex index;
    // The state of the folder that the index holds, when that is known: as it
    // was read, or as the program's own change left it.
    std::optional<FolderStamp> knownState;
    std::uint64_t checkedIn = 0;  // the reuse epoch it was last checked in; 0 for none
    std::uint64_t readIn = 0;     // the reuse epoch it was read in; 0 for none
    std::uint64_t check = 0;      // the cache's check that found it current last; 0 for none
    FolderWatch::Handle watch;    // set up before the folder was read; empty for none
    std::shared_ptr<const OpenFolder> folder;  // while reused, once asked for
};

// The indexes of the folders used last, by real folder: at most kCapacity, so
// that memory stays bounded however many folders a walk through a drive reads;
// the least recently used makes way for a new one. Not locked: its owner's
// lock guards it.
class RecentIndexes {
  public:
    static constexpr std::size_t kCapacity = 64;

    // realFolder's index, now the most recently used; nullptr when none.
    CachedIndex* Find(const std::string& realFolder);
    // Keeps cached as realFolder's index, in place of the one held.
    CachedIndex& Put(const std::string& realFolder, CachedIndex cached);
    void Remove(const std::string& realFolder);
    std::size_t Size() const { return m_slots.size(); }
    // What a folder watch reported, applied to the indexes that it watches for.
    void ApplyChange(const FolderChange& change);

    template <typename Visit>
    void ForEach(Visit visit) {
        for (auto& [folder, slot] : m_slots) visit(slot.cached);
    }

  private:
    struct Slot {
        CachedIndex cached;
        std::uint64_t lastUse;
    };
    using Slots = std::unordered_map<std::string, Slot>;

    // Every slot leaves through here, dropped or replaced: pointers to it end.
    void Drop(Slots::iterator slot);

    Slots m_slots;
    std::uint64_t m_uses = 0;
};

}  // namespace platform
