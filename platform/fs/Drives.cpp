/*
 * Keeps one process-wide table from drive letters to root folders and drive types. UseSystemDrives
 * rebuilds it from the home folder and the mount table, while MapDrive and UnmapDrive change
 * single letters. DriveRoot answers from the table alone; GetDriveType also asks the disk whether
 * the root is a folder now. The table has no lock, so a change must not overlap a lookup on
 * another thread.
 */
#include "platform/fs/Drives.h"

#include <mntent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

namespace {

struct Drive {
    std::string root;
    unsigned type;
};

// Slot 0 is a and slot 25 is z; an empty slot is an unmapped letter.
std::array<std::optional<Drive>, 26>& DriveMap() {
    static std::array<std::optional<Drive>, 26> drives;
    return drives;
}

// Both cases share a slot, so 'd' and 'D' give 3; anything but an ASCII letter gives -1.
int LetterIndex(char letter) {
    if (letter >= 'a' && letter <= 'z') return letter - 'a';
    if (letter >= 'A' && letter <= 'Z') return letter - 'A';
    return -1;
}

std::string UserName() {
    const passwd* user = getpwuid(getuid());
    if (user != nullptr) return user->pw_name;
    const char* name = std::getenv("USER");
    return name != nullptr ? name : "";
}

// HOME wins over the account's entry, and an empty HOME counts as unset.
std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return home;
    const passwd* user = getpwuid(getuid());
    return user != nullptr ? user->pw_dir : "/";
}

bool IsNetworkFileSystem(std::string_view type) {
    constexpr std::string_view kNetwork[] = {"nfs",   "nfs4",       "cifs",  "smb3",
                                             "smbfs", "fuse.sshfs", "sshfs", "afs",
                                             "ncpfs", "9p",         "davfs", "fuse.rclone"};
    return std::find(std::begin(kNetwork), std::end(kNetwork), type) != std::end(kNetwork);
}

struct Mount {
    std::string folder;
    std::string type;
};

// File systems mounted strictly below base, in name order.
std::vector<Mount> MountsBelow(const std::string& base) {
    std::vector<Mount> mounts;
    FILE* table = setmntent("/proc/self/mounts", "r");
    if (table == nullptr) return mounts;
    // The slash keeps siblings out: below /mnt, "/mnt/usb" passes but "/mntold" does not.
    const std::string prefix = base + "/";
    while (const mntent* entry = getmntent(table)) {
        // Copied at once, since the next getmntent call overwrites the entry.
        std::string folder = entry->mnt_dir;
        if (folder.size() > prefix.size() && folder.starts_with(prefix))
            mounts.push_back({std::move(folder), entry->mnt_type});
    }
    endmntent(table);
    // Letters follow this order, so they don't depend on which file system was mounted first.
    std::sort(mounts.begin(), mounts.end(),
              [](const Mount& a, const Mount& b) { return a.folder < b.folder; });
    return mounts;
}

}  // namespace

void MapDrive(char letter, std::string rootFolderUtf8, unsigned type) {
    const int index = LetterIndex(letter);
    if (index >= 0) DriveMap()[index] = Drive{std::move(rootFolderUtf8), type};
}

void UnmapDrive(char letter) {
    const int index = LetterIndex(letter);
    if (index >= 0) DriveMap()[index].reset();
}

void UnmapAllDrives() {
    DriveMap().fill(std::nullopt);
}

void UseSystemDrives() {
    UnmapAllDrives();
    MapDrive('c', HomeFolder(), DRIVE_FIXED);
    const std::string user = UserName();
    const struct {
        std::string base;
        unsigned type;
    } kMountBases[] = {{"/media/" + user, DRIVE_REMOVABLE},
                       {"/run/media/" + user, DRIVE_REMOVABLE},
                       {"/mnt", DRIVE_FIXED}};
    char letter = 'd';
    for (const auto& base : kMountBases) {
        for (const Mount& mount : MountsBelow(base.base)) {
            // After z no letters are left, so mounts beyond the 23 from d to z get none.
            if (letter > 'z') return;
            MapDrive(letter++, mount.folder,
                     IsNetworkFileSystem(mount.type) ? DRIVE_REMOTE : base.type);
        }
    }
}

// The pointer leads into the table: use it before the letter is mapped again or unmapped.
const std::string* DriveRoot(char letter) {
    const int index = LetterIndex(letter);
    if (index < 0 || !DriveMap()[index]) return nullptr;
    return &DriveMap()[index]->root;
}

}  // namespace platform

unsigned GetDriveType(const char* drive) {
    // Accepts "d:" and "d:\" only. Each test stops at the terminator, so a short string isn't read
    // past its end.
    if (drive == nullptr || drive[0] == '\0' || drive[1] != ':') return DRIVE_NO_ROOT_DIR;
    if (drive[2] != '\0' && !(drive[2] == '\\' && drive[3] == '\0')) return DRIVE_NO_ROOT_DIR;
    const int index = platform::LetterIndex(drive[0]);
    if (index < 0 || !platform::DriveMap()[index]) return DRIVE_NO_ROOT_DIR;
    const auto& mapped = *platform::DriveMap()[index];
    struct stat info {};
    if (stat(mapped.root.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return DRIVE_NO_ROOT_DIR;
    return mapped.type;
}
