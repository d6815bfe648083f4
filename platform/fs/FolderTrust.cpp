#include "platform/fs/FolderTrust.h"

#include "platform/fs/FolderIndex.h"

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
