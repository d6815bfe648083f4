#include "platform/fs/FolderReader.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace platform {

namespace {

bool IsDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// An entry on disk takes its name and a few bytes more: ext4 keeps 8 beside
// the name, rounded up to 4; FAT 32 bytes for each 13 characters; tmpfs counts
// 20 for each. Few song names are shorter than 24 bytes.
constexpr std::int64_t kLikelyEntryBytes = 32;
// The room made at once stays within what a folder of this many entries takes.
constexpr std::size_t kMostLikelyEntries = std::size_t{1} << 22;

std::size_t LikelyEntriesOf(const struct stat& folder) {
    const std::int64_t entries = std::max<std::int64_t>(folder.st_size, 0) / kLikelyEntryBytes;
    return std::min(static_cast<std::size_t>(entries), kMostLikelyEntries);
}

EntryKind KindOf(unsigned char type) {
    switch (type) {
        case DT_REG:
            return EntryKind::Regular;
        case DT_FIFO:
        case DT_CHR:
        case DT_BLK:
        case DT_SOCK:
            return EntryKind::Special;
        default:
            return EntryKind::Unsure;
    }
}

// Fills the type flags from stat, for an entry whose type readdir does not
// tell or that is a link.
void StatEntry(int folderFd, const dirent& raw, RawEntry& entry) {
    struct stat info {};
    if (raw.d_type == DT_UNKNOWN &&
        fstatat(folderFd, raw.d_name, &info, AT_SYMLINK_NOFOLLOW) == 0) {
        entry.isLink = S_ISLNK(info.st_mode);
        entry.isDirectory = S_ISDIR(info.st_mode);
    }
    if (entry.isLink)
        entry.isDirectory = fstatat(folderFd, raw.d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
}

void LookAtEntry(DIR* folder, const dirent& raw, RawEntry& entry) {
    entry.isLink = raw.d_type == DT_LNK;
    entry.isDirectory = raw.d_type == DT_DIR;
    entry.kind = KindOf(raw.d_type);
    if (raw.d_type == DT_UNKNOWN || entry.isLink) StatEntry(dirfd(folder), raw, entry);
}

}  // namespace

FolderReader::~FolderReader() {
    Close();
}

bool FolderReader::Open(const std::string& realFolder) {
    Close();
    const std::int64_t readStart = SystemClockNs();
    const int fd = open(realFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    if (fstat(fd, &info) != 0 || (m_dir = fdopendir(fd)) == nullptr) {
        close(fd);
        return false;
    }
    m_stamp = StampOf(info);
    m_stamp.readStartNs = readStart;
    m_likelyEntries = LikelyEntriesOf(info);
    return true;
}

ReadResult FolderReader::Next(RawEntry& entry) {
    for (;;) {
        errno = 0;
        const dirent* raw = readdir(m_dir);
        if (raw == nullptr) return errno == 0 ? ReadResult::End : ReadResult::Failed;
        if (IsDotOrDotDot(raw->d_name)) continue;
        entry.name = raw->d_name;
        LookAtEntry(m_dir, *raw, entry);
        return ReadResult::Entry;
    }
}

void FolderReader::Close() {
    if (m_dir != nullptr) closedir(m_dir);
    m_dir = nullptr;
}

}  // namespace platform
