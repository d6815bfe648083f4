#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fs/EntryKind.h"
#include "platform/fs/EntryName.h"
#include "platform/fs/EntryView.h"
#include "platform/fs/OpenFolder.h"

// Program paths look like "c:\\music\\rock\\song.mp3": a drive letter, a colon,
// names in the program's code page separated by backslashes. Each name reaches
// the entry with exactly that name, else the one entry whose name matches it
// with ASCII letters compared case-insensitively; none or several is not found.
namespace platform {

// Program paths this long or longer are refused, as the file functions the
// program was written for refuse them.
inline constexpr std::size_t kMaxProgramPath = 260;

struct ProgramPathParts {
    char drive;                                // lower-case letter
    std::vector<std::string_view> components;  // into the split path
    bool endsWithSeparator;
};

// Splits a program path without touching the disk. Refused: too long, no drive
// letter and colon, empty, "." or ".." names (no path leaves its drive root),
// names holding '/' or a zero byte.
std::optional<ProgramPathParts> SplitProgramPath(std::string_view path);

// The real UTF-8 path of the existing entry a program path names.
std::optional<std::string> ResolveProgramPath(std::string_view path);
std::optional<std::string> ResolveProgramPath(const ProgramPathParts& parts);

// Where an existing entry is, holding what it refers to: its real folder, that
// folder held open while folders are reused (FolderReuseScope; none otherwise),
// the entry's name there, and what a reading of the folder told of its type.
struct EntryLocation {
    std::shared_ptr<const std::string> folder;
    std::shared_ptr<const OpenFolder> open;
    EntryName name;
    EntryKind kind = EntryKind::Unsure;

    int FolderFd() const { return open ? open->Fd() : -1; }
    std::string Full() const { return *folder + "/" + name.c_str(); }
    EntryView View() const { return {folder.get(), FolderFd(), name.c_str(), kind}; }
};
std::optional<EntryLocation> LocateProgramEntry(std::string_view path);
// The name of the existing entry that a program path reaches, as the entry has
// it on disk (in its own letter case), read in the program's code page.
std::optional<std::string> EntryNameOf(std::string_view path);

// Where an entry that does not exist yet would go: the real parent folder and
// the last name in UTF-8, along with that name as the program wrote it.
struct NewEntryPath {
    std::string folder;
    std::string name;
    std::string programName;
    std::string Full() const { return folder + "/" + name; }
};
std::optional<NewEntryPath> ResolveNewEntryPath(std::string_view path);

// Whether a new entry named programName would be taken in realFolder: an entry
// matches it case-insensitively, other than the one named exceptName on disk
// ("": none excepted).
bool IsNameTaken(const std::string& realFolder, std::string_view programName,
                 std::string_view exceptName);
// The same, asked of the folder as it is now, also while folders are reused.
bool IsNameTakenNow(const std::string& realFolder, std::string_view programName,
                    std::string_view exceptName);

}  // namespace platform
