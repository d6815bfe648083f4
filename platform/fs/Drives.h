#pragma once

#include <string>

// Drive types as GetDriveType reports them.
inline constexpr unsigned DRIVE_UNKNOWN = 0;
inline constexpr unsigned DRIVE_NO_ROOT_DIR = 1;
inline constexpr unsigned DRIVE_REMOVABLE = 2;
inline constexpr unsigned DRIVE_FIXED = 3;
inline constexpr unsigned DRIVE_REMOTE = 4;
inline constexpr unsigned DRIVE_CDROM = 5;
inline constexpr unsigned DRIVE_RAMDISK = 6;

// The type of the drive named "c:" or "c:\\". A letter that is not mapped, or
// whose root folder is not on disk, reports DRIVE_NO_ROOT_DIR.
unsigned GetDriveType(const char* drive);

// A drive is a letter mapped to a root folder. The map starts empty; the program
// fills it with UseSystemDrives, tests with MapDrive.
namespace platform {

void MapDrive(char letter, std::string rootFolderUtf8, unsigned type);
void UnmapDrive(char letter);
void UnmapAllDrives();
// c: is the home folder; from d: the mounted file systems under /media/USER,
// /run/media/USER and /mnt, in name order.
void UseSystemDrives();

// The root folder of a mapped drive, or nullptr.
const std::string* DriveRoot(char letter);

}  // namespace platform
