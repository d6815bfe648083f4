#include "platform/fs/FolderTrust.h"

#include "platform/fs/FolderIndexCache.h"

namespace platform {

FolderTrust::FolderTrust() {
    FolderIndexCache::Instance().BeginTrust();
}

FolderTrust::~FolderTrust() {
    FolderIndexCache::Instance().EndTrust();
}

void ForgetFolderTrust() {
    FolderIndexCache::Instance().ForgetTrust();
}

}  // namespace platform
