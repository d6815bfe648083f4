// Arbitrary bytes as a program path: resolution never crashes, never reaches an
// entry the path does not name by the matching rule, never leaves the drive
// root; conversion to and from the code page loses no byte of any code page.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzDrive.h"
#include "platform/AsciiCase.h"
#include "platform/CodePage.h"
#include "platform/fs/File.h"
#include "platform/fs/FolderFind.h"
#include "platform/fs/ProgramPath.h"

namespace {

const int kCodePages[] = {874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258};
constexpr int kListedEntries = 64;

// Names that need the matching rule: case pairs, names the code page cannot
// hold, dots, a backslash, broken UTF-8, a link.
void MakeTree() {
    const std::string folders[] = {"Music", "Music/Rock", "Caf\u00e9", ".cache",
                                   "\u0416\u0443\u043a"};
    for (const std::string& folder : folders) mkdir(fuzz::RealPath(folder).c_str(), 0755);
    const std::string files[] = {"Music/Song.mp3",
                                 "Music/PAIR.mp3",
                                 "Music/pair.mp3",
                                 "Music/Rock/a.mp3",
                                 "Caf\u00e9/\u00c9t\u00e9.mp3",
                                 "back\\slash.mp3",
                                 "dot..dot",
                                 "\xff\xfe.mp3",
                                 "\u0416\u0443\u043a/\u0416.mp3",
                                 "Q?.mp3"};
    for (const std::string& file : files) fuzz::WriteFile(fuzz::RealPath(file), "x");
    symlink("Music", fuzz::RealPath("Link").c_str());
    mkfifo(fuzz::RealPath("fifo.mp3").c_str(), 0644);
}

std::vector<std::string> EntriesOf(const std::string& realFolder) {
    std::vector<std::string> names;
    DIR* dir = opendir(realFolder.c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = readdir(dir)) names.emplace_back(entry->d_name);
    closedir(dir);
    return names;
}

// The design's rule for one name: the exact entry, else the only entry whose
// name in the code page matches with ASCII letters folded.
bool NameMatches(const std::string& realFolder, std::string_view programName,
                 const std::string& realName) {
    const std::string exact = platform::ToUtf8(programName);
    if (realName == exact) return true;
    const std::string key = platform::LowerAscii(programName);
    int candidates = 0;
    for (const std::string& name : EntriesOf(realFolder)) {
        if (name == exact) return false;
        const std::string program = platform::FromUtf8(name);
        if (program.find('\\') == std::string::npos && platform::LowerAscii(program) == key)
            ++candidates;
    }
    return candidates == 1 && platform::LowerAscii(platform::FromUtf8(realName)) == key;
}

void CheckResolved(const platform::ProgramPathParts& parts, const std::string& real) {
    const std::string& root = fuzz::DriveRoot();
    FUZZ_CHECK(real.compare(0, root.size(), root) == 0);
    std::string folder = root;
    std::string_view rest = std::string_view(real).substr(root.size());
    for (std::string_view programName : parts.components) {
        FUZZ_CHECK(!rest.empty() && rest[0] == '/');
        rest.remove_prefix(1);
        const std::string realName(rest.substr(0, rest.find('/')));
        FUZZ_CHECK(realName != "." && realName != ".." && !realName.empty());
        FUZZ_CHECK(NameMatches(folder, programName, realName));
        folder += "/" + realName;
        rest.remove_prefix(realName.size());
    }
    FUZZ_CHECK(rest.empty());
    struct stat info {};
    FUZZ_CHECK(lstat(real.c_str(), &info) == 0);
}

void CheckNewEntry(std::string_view path, const platform::ProgramPathParts& parts) {
    const std::optional<platform::NewEntryPath> target = platform::ResolveNewEntryPath(path);
    if (!target) return;
    FUZZ_CHECK(!parts.components.empty() && !parts.endsWithSeparator);
    FUZZ_CHECK(target->programName == parts.components.back());
    FUZZ_CHECK(target->name == platform::ToUtf8(parts.components.back()));
    FUZZ_CHECK(target->name.find('/') == std::string::npos);
    platform::ProgramPathParts folderParts = parts;
    folderParts.components.pop_back();
    FUZZ_CHECK(platform::ResolveProgramPath(folderParts) == target->folder);
}

// What the program does with a path it was given: open it, list it. These take
// the path as a terminated text, so it ends at its first zero byte.
void OpenAndList(const char* path) {
    const std::optional<std::string> real = platform::ResolveProgramPath(path);
    CFile file;
    if (file.Open(path, CFile::modeRead)) {
        struct stat info {};
        FUZZ_CHECK(real && stat(real->c_str(), &info) == 0 && S_ISREG(info.st_mode));
    }
    CFolderFind find;
    FindEntry entry;
    if (!find.FindFirst((std::string(path) + "*.*").c_str(), entry)) return;
    for (int listed = 0; listed < kListedEntries; ++listed) {
        FUZZ_CHECK(entry.name.find('\\') == std::string::npos);
        if (find.FindNext(entry) != FindResult::Found) break;
    }
}

void CheckResolution(const std::string& path) {
    const std::optional<platform::ProgramPathParts> parts = platform::SplitProgramPath(path);
    const std::optional<std::string> real = platform::ResolveProgramPath(path);
    if (!parts) {
        FUZZ_CHECK(!real && !platform::ResolveNewEntryPath(path));
    } else {
        FUZZ_CHECK(path.size() < platform::kMaxProgramPath);
        if (real) CheckResolved(*parts, *real);
        CheckNewEntry(path, *parts);
    }
    OpenAndList(path.c_str());
}

// Every byte survives the way out to UTF-8 and back; any UTF-8 comes in as
// bytes that then survive the same way.
void CheckConversion(int codePage, const std::string& bytes) {
    FUZZ_CHECK(platform::SetCodePage(codePage));
    FUZZ_CHECK(platform::FromUtf8(platform::ToUtf8(bytes)) == bytes);
    const std::string fromUtf8 = platform::FromUtf8(bytes);
    FUZZ_CHECK(fromUtf8.size() <= bytes.size());
    FUZZ_CHECK(platform::FromUtf8(platform::ToUtf8(fromUtf8)) == fromUtf8);
    FUZZ_CHECK(platform::SetCodePage(1252));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    MakeTree();
    return 0;
}

// The first byte picks the code page of the conversion; the rest is the path.
// Resolution runs in the program's default code page: the program picks its
// code page once, at start.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string path(reinterpret_cast<const char*>(data) + 1, size - 1);
    CheckResolution(path);
    CheckConversion(kCodePages[data[0] % std::size(kCodePages)], path);
    return 0;
}
