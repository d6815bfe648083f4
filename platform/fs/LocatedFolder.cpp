/*
 * Ties a listing's entries to the folder's cached index, so that an entry with an unambiguous name
 * is handed out as a view without a path lookup of its own. Locate has to succeed first; until
 * then Unique answers false and Entry gives nullopt.
 */
#include "platform/fs/LocatedFolder.h"

#include <utility>

#include "platform/fs/FolderFind.h"
#include "platform/fs/ProgramPath.h"

namespace platform {

bool LocatedFolder::Locate(std::string_view programFolder) {
    std::optional<std::string> real = ResolveProgramPath(programFolder);
    if (!real) return false;
    std::optional<IndexedFolder> indexed = FolderIndexCache::Instance().Indexed(*real);
    if (!indexed) return false;
    // The members change only after both lookups succeed, so a failed call leaves the folder
    // located before in place.
    m_real = std::move(*real);
    m_indexed = std::move(*indexed);
    return true;
}

bool LocatedFolder::Unique(std::string_view nameOnDisk) const {
    return !m_real.empty() && !nameOnDisk.empty() &&
           (m_indexed.unsureNames.empty() || !m_indexed.unsureNames.contains(nameOnDisk));
}

// The name on disk views one of the entry's strings whole, so a zero byte ends it.
std::optional<EntryView> LocatedFolder::Entry(const FindEntry& entry) const {
    const std::string_view nameOnDisk = entry.NameOnDisk();
    if (!Unique(nameOnDisk)) return std::nullopt;
    const int fd = m_indexed.folder ? m_indexed.folder->Fd() : -1;
    return EntryView{&m_real, fd, nameOnDisk.data(), entry.kind};
}

}  // namespace platform
