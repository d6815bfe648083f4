/*
 * Reads, rewrites, renames, walks and sorts with direct system calls and plain loops, to give
 * times that others can be divided by. Reading goes through an open directory: names are gathered
 * first, then each file is opened relative to the directory's descriptor. The trailer functions
 * meet in ReadLast128, which finds the last 128 bytes and hands back their offset for a rewrite.
 * OpenFolder throws for a folder it cannot open, while WalkFolders counts such a folder as 0.
 */
#include "bench/Baselines.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace bench {

namespace {

constexpr std::size_t kTrailerSize = 128;

// Judges by the last dot and ignores case: "a.b.MP3" is a song, "a.mp3.bak" and a name without a
// dot are not.
bool IsSong(const char* name) {
    const char* dot = std::strrchr(name, '.');
    return dot != nullptr && strcasecmp(dot, ".mp3") == 0;
}

// Reads the last 128 bytes of an open file into trailer; false when shorter.
bool ReadLast128(int fd, char (&trailer)[kTrailerSize], off_t& offset) {
    struct stat info {};
    // The size comes first because the offset is counted from the end: 5000 bytes give 4872,
    // exactly 128 give 0. A shorter file would give a negative offset, so it fails before the
    // read.
    if (fstat(fd, &info) != 0 || info.st_size < static_cast<off_t>(kTrailerSize)) return false;
    offset = info.st_size - static_cast<off_t>(kTrailerSize);
    return pread(fd, trailer, kTrailerSize, offset) == static_cast<ssize_t>(kTrailerSize);
}

bool EndsInTrailer(int folderFd, const char* name) {
    const int fd = openat(folderFd, name, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char trailer[kTrailerSize];
    off_t offset = 0;
    // The comparison runs only after a full read, since trailer holds nothing defined until then.
    const bool tagged = ReadLast128(fd, trailer, offset) && std::memcmp(trailer, "TAG", 3) == 0;
    close(fd);
    return tagged;
}

// The names of a folder's entries that `wanted` accepts, in name order.
template <typename Filter>
std::vector<std::string> SortedNames(DIR* dir, Filter wanted) {
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir)) {
        // The name is copied at once because the next readdir may overwrite the entry.
        if (wanted(*entry)) names.emplace_back(entry->d_name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

constexpr std::size_t kNamesPerTake = 64;

bool IsSongEntry(const dirent& entry) {
    // An entry whose type the file system leaves unknown passes here and is judged by its name.
    return entry.d_type != DT_DIR && IsSong(entry.d_name);
}

std::vector<std::string> SortedSongNames(DIR* dir) {
    return SortedNames(dir, IsSongEntry);
}

DIR* OpenFolder(const std::string& realFolder) {
    DIR* dir = opendir(realFolder.c_str());
    if (dir == nullptr) throw std::runtime_error("cannot read " + realFolder);
    return dir;
}

void RewriteLast128(const std::string& path) {
    const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("cannot open " + path);
    char trailer[kTrailerSize];
    off_t offset = 0;
    const bool done = ReadLast128(fd, trailer, offset) &&
                      pwrite(fd, trailer, kTrailerSize, offset) == kTrailerSize;
    close(fd);
    if (!done) throw std::runtime_error("cannot rewrite " + path);
}

}  // namespace

int ReadTrailers(const std::string& realFolder) {
    DIR* dir = OpenFolder(realFolder);
    const std::vector<std::string> names = SortedSongNames(dir);
    int tagged = 0;
    for (const std::string& name : names) tagged += EndsInTrailer(dirfd(dir), name.c_str()) ? 1 : 0;
    closedir(dir);
    return tagged;
}

int ReadTrailersInParallel(const std::string& realFolder, unsigned threads) {
    DIR* dir = OpenFolder(realFolder);
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir)) {
        if (IsSongEntry(*entry)) names.emplace_back(entry->d_name);
    }
    std::atomic<std::size_t> next{0};
    std::atomic<int> tagged{0};
    const auto read = [&] {
        int found = 0;
        for (;;) {
            // Each thread claims 64 names by moving the shared index, so no name is read twice.
            // With 150 names the takes start at 0, 64 and 128, and a claim of 192 ends the loop.
            // Relaxed order is enough because names no longer changes once the threads run.
            const std::size_t first = next.fetch_add(kNamesPerTake, std::memory_order_relaxed);
            if (first >= names.size()) break;
            const std::size_t end = std::min(names.size(), first + kNamesPerTake);
            for (std::size_t i = first; i < end; ++i)
                found += EndsInTrailer(dirfd(dir), names[i].c_str()) ? 1 : 0;
        }
        // One addition per thread keeps the readers from contending for the counter at each file.
        tagged += found;
    };
    std::vector<std::thread> readers;
    for (unsigned thread = 0; thread < threads; ++thread) readers.emplace_back(read);
    // The readers use names and the directory's descriptor by reference, so they must end before
    // closedir.
    for (std::thread& reader : readers) reader.join();
    closedir(dir);
    return tagged;
}

void EvictPages(const std::string& realFolder) {
    DIR* dir = OpenFolder(realFolder);
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_type != DT_REG) continue;
        const int fd = openat(dirfd(dir), entry->d_name, O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        // POSIX_FADV_DONTNEED does not drop dirty pages, so they are written back first.
        fsync(fd);
        posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        close(fd);
    }
    closedir(dir);
}

void ChangeFolder(const std::string& realFolder) {
    const std::string mark = realFolder + "/.bench-visit";
    const int fd = open(mark.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 || close(fd) != 0 || unlink(mark.c_str()) != 0)
        throw std::runtime_error("cannot change " + realFolder);
}

void RewriteTrailers(const std::string& realFolder, const std::vector<std::string>& names) {
    for (const std::string& name : names) RewriteLast128(realFolder + "/" + name);
}

std::vector<std::string> SongNames(const std::string& realFolder) {
    DIR* dir = OpenFolder(realFolder);
    std::vector<std::string> names = SortedSongNames(dir);
    closedir(dir);
    return names;
}

void RenameEach(const std::string& realFolder, const std::vector<std::string>& names,
                const std::string& suffix) {
    DIR* dir = OpenFolder(realFolder);
    for (const std::string& name : names) {
        // Each name needs a dot, as those from SongNames have: with suffix "-x", "a.b.mp3" becomes
        // "a.b-x.mp3".
        const std::size_t dot = name.rfind('.');
        const std::string renamed = name.substr(0, dot) + suffix + name.substr(dot);
        if (renameat2(dirfd(dir), name.c_str(), dirfd(dir), renamed.c_str(), RENAME_NOREPLACE) !=
            0) {
            closedir(dir);
            throw std::runtime_error("cannot rename " + name);
        }
    }
    closedir(dir);
}

int WalkFolders(const std::string& realRoot) {
    DIR* dir = opendir(realRoot.c_str());
    if (dir == nullptr) return 0;
    const std::vector<std::string> names = SortedNames(
        dir, [](const dirent& entry) { return entry.d_type == DT_DIR && entry.d_name[0] != '.'; });
    // Closed before the recursion, so that a deep tree does not hold a descriptor open per level.
    closedir(dir);
    int folders = 1;
    for (const std::string& name : names) folders += WalkFolders(realRoot + "/" + name);
    return folders;
}

void SortByArtistThenTitle(std::vector<const TagRecord*>& records) {
    std::stable_sort(records.begin(), records.end(), [](const TagRecord* a, const TagRecord* b) {
        return std::strcmp(a->artist, b->artist) < 0;
    });
    // The later sort decides the order; records with equal titles keep the artist order of the
    // first sort because this one is stable.
    std::stable_sort(records.begin(), records.end(), [](const TagRecord* a, const TagRecord* b) {
        return std::strcmp(b->title, a->title) < 0;
    });
}

}  // namespace bench
