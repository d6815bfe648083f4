#include "platform/fs/LocatedFolder.h"

#include <cstring>
#include <utility>
#include <vector>

#include "platform/fs/FolderIndexCache.h"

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

std::optional<EntryLocation> LocatedFolder::Entry(std::string_view nameOnDisk,
                                                  EntryKind kind) const {
    if (!Unique(nameOnDisk) || nameOnDisk.size() >= EntryLocation::kNameSize) return std::nullopt;
    std::optional<EntryLocation> where(std::in_place);
    where->folder = &m_real;
    where->folderFd = m_fd;
    where->folderKept = m_kept;
    std::memcpy(where->name, nameOnDisk.data(), nameOnDisk.size());
    where->name[nameOnDisk.size()] = '\0';
    where->kind = kind;
    return where;
}

}  // namespace platform
