/*
 * Ties paired calls on the program's shared cache to object lifetimes; a UserTurn hands what
 * SuspendTrust returned back to ResumeTrust.
 */
#include "platform/fs/FolderTrust.h"

#include "platform/fs/FolderIndexCache.h"

namespace platform {

FolderTrust::FolderTrust() {
    FolderIndexCache::Instance().BeginTrust();
}

FolderTrust::~FolderTrust() {
    FolderIndexCache::Instance().EndTrust();
}

UserTurn::UserTurn() : m_suspendedTrusts(FolderIndexCache::Instance().SuspendTrust()) {}

UserTurn::~UserTurn() {
    FolderIndexCache::Instance().ResumeTrust(m_suspendedTrusts);
}

}  // namespace platform
