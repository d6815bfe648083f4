/*
 * Pairs BeginReuse with EndReuse on the program's shared cache, also when an exception ends the
 * scope.
 */
#include "platform/fs/FolderReuseScope.h"

#include "platform/fs/FolderIndexCache.h"

namespace platform {

FolderReuseScope::FolderReuseScope() {
    FolderIndexCache::Instance().BeginReuse();
}

FolderReuseScope::~FolderReuseScope() {
    FolderIndexCache::Instance().EndReuse();
}

}  // namespace platform
