#include "platform/fs/RecentIndexes.h"

#include <algorithm>
#include <utility>

#include "platform/CodePage.h"
#include "platform/WorkPool.h"

namespace platform {

CachedIndex::CachedIndex(FolderIndex folderIndex, FolderWatch::Handle folderWatch)
    : index(std::move(folderIndex)), watch(std::move(folderWatch)) {
    if (!index.Stamp().ChangedWhileRead()) knownState = index.Stamp();
}

CachedIndex* RecentIndexes::Find(const std::string& realFolder) {
    const auto it = m_slots.find(realFolder);
    if (it == m_slots.end()) return nullptr;
    it->second.lastUse = ++m_uses;
    return &it->second.cached;
}

CachedIndex& RecentIndexes::Put(const std::string& realFolder, CachedIndex cached) {
    const auto held = m_slots.find(realFolder);
    if (held != m_slots.end()) {
        Drop(held);
    } else if (m_slots.size() >= kCapacity) {
        Drop(std::min_element(m_slots.begin(), m_slots.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        }));
    }
    return m_slots.emplace(realFolder, Slot{std::move(cached), ++m_uses}).first->second.cached;
}

void RecentIndexes::Remove(const std::string& realFolder) {
    const auto it = m_slots.find(realFolder);
    if (it != m_slots.end()) Drop(it);
}

// A change may reach an index twice, once told by the program and once by the
// watch, or before and after the reading: either way it ends as the folder is.
void RecentIndexes::ApplyChange(const FolderChange& change) {
    ForEach([&change](CachedIndex& cached) {
        if (!cached.watch || (change.watch != -1 && change.watch != cached.watch.Id())) return;
        switch (change.kind) {
            case FolderChange::Kind::Added:
                cached.index.Add(change.name, FromUtf8(change.name));
                break;
            case FolderChange::Kind::Removed:
                cached.index.Remove(change.name, FromUtf8(change.name));
                break;
            case FolderChange::Kind::Lost:
                cached.watch = {};
                break;
        }
    });
}

// Every slot that goes, replaced, evicted or forgotten, goes here. The pool's
// work asks the slots, under the owner's lock, while its handler's thread waits:
// that thread's turns leave them to the work.
void RecentIndexes::Drop(Slots::iterator slot) {
    AssertNotWaitingForWork("the folder cache");
    m_slots.erase(slot);
}

}  // namespace platform
