#pragma once

namespace platform {

// Renames from in the open folder fromFolder to to in toFolder, never replacing
// an entry: 0 when done, else the error number (EEXIST: the name is taken, in
// whatever case the file system compares names).
//
// A rename told to replace nothing comes first. Where the file system refuses
// that (FUSE drivers of exFAT, FAT and NTFS), a second link to the file stands
// in for it, and where no second link can be made either, the name is reserved
// by creating it exclusively and the rename goes over the reservation once the
// name is checked to lead to it still; a reservation left by a failure goes.
int RenameNoReplace(int fromFolder, const char* from, int toFolder, const char* to);

}  // namespace platform
