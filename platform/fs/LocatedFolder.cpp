#include "platform/fs/LocatedFolder.h"

#include <utility>
#include <vector>

#include "platform/fs/FolderFind.h"
#include "platform/fs/FolderIndexCache.h"
#include "platform/fs/ProgramPath.h"

namespace platform {

bool LocatedFolder::Locate(std::string_view programFolder) {
    const std::optional<std::string> real = ResolveProgramPath(programFolder);
    if (!real) return false;
    FolderIndexCache& cache = FolderIndexCache::Instance();
    const auto lock = cache.Lock();
    bool fresh = false;
    const FolderIndex* index = cache.Current(*real, fresh);
    if (index == nullptr) return false;
    const std::vector<std::string_view> unsure = index->UnsureNames();
    m_unsure = {unsure.begin(), unsure.end()};
    m_real = *real;
    auto open = cache.TrustedFolder(m_real);
    m_fd = open ? open->Fd() : -1;
    m_kept = std::move(open);
    return true;
}

bool LocatedFolder::Unique(std::string_view nameOnDisk) const {
    return !m_real.empty() && !nameOnDisk.empty() &&
           (m_unsure.empty() || !m_unsure.contains(nameOnDisk));
}

// The name on disk views one of the entry's strings whole, so a zero byte ends it.
std::optional<EntryView> LocatedFolder::Entry(const FindEntry& entry) const {
    const std::string_view nameOnDisk = entry.NameOnDisk();
    if (!Unique(nameOnDisk)) return std::nullopt;
    return EntryView{&m_real, m_fd, nameOnDisk.data(), entry.kind};
}

}  // namespace platform
