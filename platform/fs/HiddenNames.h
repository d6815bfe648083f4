#pragma once

#include <string>
#include <string_view>

// The hidden names that moves and copies give a file for a moment, in the folder
// where it ends: a copy while it is written, and a song between the two renames
// of a rename that changes only the case of its name. A run that is killed
// leaves them behind; the next listing of the folder settles them.
namespace platform {

inline constexpr std::string_view kCopyPrefix = ".sonvella-copy-";
inline constexpr std::string_view kRenamePrefix = ".sonvella-rename-";
// How many new names are tried before a folder is taken to have none free.
inline constexpr int kHiddenNameAttempts = 16;

// A new name for a copy: the prefix and six random characters.
std::string NewCopyName();
// A new name for a song whose name is name: the prefix, six random characters,
// a dash and the song's name, its stem shortened where the whole would be too
// long for a name on disk, so that the song can have its name back.
std::string NewRenameName(std::string_view name);
// Whether name is one that NewCopyName or NewRenameName makes, or that earlier
// versions made (six letters or digits, and no song's name after them), so
// that a user's own file that only begins like one is never taken for it.
bool IsCopyName(std::string_view name);
bool IsRenameName(std::string_view name);
// The song's name that a rename name (one IsRenameName accepts) holds. The rename names of earlier
// versions hold none: their song takes the rename name itself, unhidden, as its
// name ("sonvella-rename-abc123.mp3").
std::string SongNameIn(std::string_view renameName);

}  // namespace platform
