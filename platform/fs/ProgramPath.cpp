/*
 * Turns drive-letter paths into real ones by looking up one name after another in the folder index
 * cache, starting at the drive's root. SplitProgramPath checks and cuts the path first, so those
 * lookups get valid names only. An existing entry is looked up to its last name, while for a new
 * one just the parent is resolved and the last name is kept as given. LocateProgramEntry goes
 * through ProgramFolderOf, which can skip the walk when a thread asks for the same parent again.
 */
#include "platform/fs/ProgramPath.h"

#include <memory>
#include <span>

#include "platform/AsciiCase.h"
#include "platform/CodePage.h"
#include "platform/fs/Drives.h"
#include "platform/fs/FolderIndexCache.h"

namespace platform {

namespace {

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Names are joined into real paths, where a '/' would split one in two and a zero byte would cut
// it short.
bool IsValidComponent(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// The real path of the entry that name reaches in realFolder.
std::optional<std::string> ResolveComponent(const std::string& realFolder, std::string_view name) {
    const std::optional<EntryName> found = FolderIndexCache::Instance().FindName(realFolder, name);
    if (!found) return std::nullopt;
    return realFolder + "/" + found->c_str();
}

std::optional<std::string> ResolveComponents(char drive,
                                             std::span<const std::string_view> components) {
    const std::string* root = DriveRoot(drive);
    if (root == nullptr) return std::nullopt;
    std::optional<std::string> real = *root;
    // With no components the loop does nothing and the drive's root itself is the answer.
    for (std::string_view name : components) {
        real = ResolveComponent(*real, name);
        if (!real) break;
    }
    return real;
}

// The real folder of the entry that a program path names, and its last name.
struct ProgramFolder {
    std::shared_ptr<const std::string> real;
    std::string_view lastName;
};

// The entries of one folder are located one after another (a listing, a save
// over the selection), so while folders are reused each thread keeps the last.
std::optional<ProgramFolder> ProgramFolderOf(std::string_view path) {
    struct LastFolder {
        std::uint64_t reuseVersion = 0;
        std::string program;
        std::shared_ptr<const std::string> real;
    };
    thread_local LastFolder last;
    const std::uint64_t reuseVersion = FolderIndexCache::Instance().ReuseVersion();
    const std::size_t backslash = path.rfind('\\');
    if (backslash == std::string_view::npos) return std::nullopt;
    const std::string_view programFolder = path.substr(0, backslash);
    const std::string_view name = path.substr(backslash + 1);
    // This shortcut passes over SplitProgramPath, so the length and the last name are checked
    // here; the text before them passed the split when it was kept. Version 0 never matches, which
    // also keeps the initial, empty record from being used. The folder text is compared byte for
    // byte, so another letter case takes the full walk.
    if (reuseVersion != 0 && reuseVersion == last.reuseVersion && programFolder == last.program &&
        path.size() < kMaxProgramPath && IsValidComponent(name))
        return ProgramFolder{last.real, name};
    const std::optional<ProgramPathParts> parts = SplitProgramPath(path);
    if (!parts || parts->components.empty()) return std::nullopt;
    const std::span<const std::string_view> all = parts->components;
    std::optional<std::string> folder = ResolveComponents(parts->drive, all.first(all.size() - 1));
    if (!folder) return std::nullopt;
    auto real = std::make_shared<const std::string>(std::move(*folder));
    // Only a path whose last name follows its last backslash names its folder before it.
    last = {all.back() == name ? FolderIndexCache::Instance().ReuseVersion() : 0,
            std::string(programFolder), real};
    return ProgramFolder{std::move(real), all.back()};
}

}  // namespace

// "c:" and "c:\" both give drive c with no components, "c:\music\" gives one component and
// endsWithSeparator, and "c:\music\\rock" is refused for the empty name between its backslashes.
std::optional<ProgramPathParts> SplitProgramPath(std::string_view path) {
    if (path.size() >= kMaxProgramPath || path.size() < 2 || !IsLetter(path[0]) || path[1] != ':')
        return std::nullopt;
    ProgramPathParts parts{LowerAscii(path[0]), {}, false};
    std::string_view rest = path.substr(2);
    if (rest.empty()) return parts;
    if (rest[0] != '\\') return std::nullopt;
    rest.remove_prefix(1);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\\');
        const std::string_view name = rest.substr(0, end);
        if (!IsValidComponent(name)) return std::nullopt;
        parts.components.push_back(name);
        if (end == std::string_view::npos) return parts;
        rest.remove_prefix(end + 1);
    }
    // Reached when the path ends in a backslash. That of a bare root belongs to the root and
    // doesn't count as a trailing one.
    parts.endsWithSeparator = !parts.components.empty();
    return parts;
}

std::optional<std::string> ResolveProgramPath(std::string_view path) {
    const std::optional<ProgramPathParts> parts = SplitProgramPath(path);
    if (!parts) return std::nullopt;
    return ResolveProgramPath(*parts);
}

std::optional<std::string> ResolveProgramPath(const ProgramPathParts& parts) {
    return ResolveComponents(parts.drive, parts.components);
}

std::optional<NewEntryPath> ResolveNewEntryPath(std::string_view path) {
    const std::optional<ProgramPathParts> parts = SplitProgramPath(path);
    // A root has no last name to create, and a trailing backslash is refused, too.
    if (!parts || parts->components.empty() || parts->endsWithSeparator) return std::nullopt;
    const std::span<const std::string_view> all = parts->components;
    const std::optional<std::string> folder =
        ResolveComponents(parts->drive, all.first(all.size() - 1));
    if (!folder) return std::nullopt;
    const std::string_view last = all.back();
    return NewEntryPath{*folder, ToUtf8(last), std::string(last)};
}

std::optional<EntryLocation> LocateProgramEntry(std::string_view path) {
    std::optional<ProgramFolder> folder = ProgramFolderOf(path);
    if (!folder) return std::nullopt;
    // The last name still views the caller's path, and the folder is moved out only after this
    // lookup has used it.
    std::optional<FoundEntry> found =
        FolderIndexCache::Instance().FindEntry(*folder->real, folder->lastName);
    if (!found) return std::nullopt;
    return EntryLocation{std::move(folder->real), std::move(found->folder), found->name};
}

std::optional<std::string> EntryNameOf(std::string_view path) {
    const std::optional<EntryLocation> where = LocateProgramEntry(path);
    if (!where) return std::nullopt;
    return FromUtf8(where->name.View());
}

bool IsNameTaken(const std::string& realFolder, std::string_view programName,
                 std::string_view exceptName) {
    return FolderIndexCache::Instance().HasOtherMatch(realFolder, programName, exceptName);
}

// For use just before a name is taken, as when a leftover song is renamed: an index kept during
// reuse might not show an entry made since.
bool IsNameTakenNow(const std::string& realFolder, std::string_view programName,
                    std::string_view exceptName) {
    return FolderIndexCache::Instance().HasOtherMatchNow(realFolder, programName, exceptName);
}

}  // namespace platform
