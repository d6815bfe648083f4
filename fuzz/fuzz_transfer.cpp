// Arbitrary plans of moves and copies over a small tree of songs, case pairs,
// a link to a song, a link to a file that is no song and a FIFO, on the drive
// and on one answering as a stick: whatever the plan, no existing file's bytes
// change, no file is lost, no name is placed beside one that differs only in
// case, and no hidden copy is left behind.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fuzz/FuzzDrive.h"
#include "platform/AsciiCase.h"
#include "platform/ModalLoop.h"
#include "platform/fs/FileOps.h"
#include "platform/fs/FileSystemCalls.h"
#include "platform/fs/FolderReuseScope.h"
#include "tests/support/StickCalls.h"

namespace {

const char* const kFolders[] = {"A", "A/Sub", "B"};
const char* const kFiles[] = {"A/one.mp3",      "A/PAIR.mp3", "A/pair.mp3",
                              "A/Sub/deep.mp3", "B/Two.mp3",  "B/notes.txt"};

// Program paths a plan names: the files in other case, a link, a FIFO, a
// missing file, a folder.
const char* const kSources[] = {"c:\\a\\one.mp3",       "c:\\A\\PAIR.mp3",  "c:\\A\\pair.mp3",
                                "c:\\a\\sub\\DEEP.MP3", "c:\\b\\two.mp3",   "c:\\b\\notes.txt",
                                "c:\\a\\link.mp3",      "c:\\a\\other.mp3", "c:\\a\\fifo.mp3",
                                "c:\\b\\none.mp3",      "c:\\a\\sub",       "c:\\b\\ONE.mp3"};
const char* const kTargetFolders[] = {"c:\\a\\", "c:\\A\\Sub\\", "c:\\b\\", "c:\\", "c:\\none\\"};
const char* const kTargetNames[] = {"one.mp3",  "ONE.MP3",  "pair.mp3", "Pair.mp3",    "two.mp3",
                                    "new.mp3",  "NEW.mp3",  "sub",      ".hidden.mp3", "link.mp3",
                                    "fifo.mp3", "deep.mp3", "x.mp3",    "X.MP3",       "notes.txt"};

// What the tree holds: every regular file by inode with its bytes, every link
// with where it leads, the FIFOs, and the names of each folder.
struct Tree {
    std::map<ino_t, std::string> files;
    std::multiset<std::string> links;
    int fifos = 0;
    std::map<std::string, std::vector<std::string>> names;  // folder -> names
};

void Scan(const std::string& relative, Tree& tree) {
    const std::string real = fuzz::RealPath(relative);
    DIR* dir = opendir(real.c_str());
    if (dir == nullptr) return;
    std::vector<std::string>& names = tree.names[relative];
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        names.push_back(name);
        const std::string path = real + "/" + name;
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0) continue;
        if (S_ISREG(info.st_mode)) tree.files[info.st_ino] = fuzz::ReadFile(path);
        if (S_ISFIFO(info.st_mode)) ++tree.fifos;
        if (S_ISLNK(info.st_mode)) tree.links.insert(std::filesystem::read_symlink(path));
        if (S_ISDIR(info.st_mode)) Scan(relative + "/" + name, tree);
    }
    closedir(dir);
}

Tree ScanTree() {
    Tree tree;
    Scan(".", tree);
    return tree;
}

void MakeTree() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(fuzz::DriveRoot()))
        std::filesystem::remove_all(entry.path(), ignored);
    for (const char* folder : kFolders) mkdir(fuzz::RealPath(folder).c_str(), 0755);
    for (const char* file : kFiles) fuzz::WriteFile(fuzz::RealPath(file), file);
    FUZZ_CHECK(symlink("../B/Two.mp3", fuzz::RealPath("A/link.mp3").c_str()) == 0);
    FUZZ_CHECK(symlink("../B/notes.txt", fuzz::RealPath("A/other.mp3").c_str()) == 0);
    mkfifo(fuzz::RealPath("A/fifo.mp3").c_str(), 0644);
}

// Names of one folder that differ only in case.
int CasePairs(const std::vector<std::string>& names) {
    std::map<std::string, int> folded;
    int pairs = 0;
    for (const std::string& name : names) pairs += folded[platform::LowerAscii(name)]++;
    return pairs;
}

void CheckTree(const Tree& before, const Tree& after) {
    std::multiset<std::string> contents;
    for (const auto& [inode, bytes] : after.files) {
        const auto old = before.files.find(inode);
        FUZZ_CHECK(old == before.files.end() || old->second == bytes);
        contents.insert(bytes);
    }
    for (const auto& [inode, bytes] : before.files) FUZZ_CHECK(contents.contains(bytes));
    // A new file is a copy of one that was there.
    std::set<std::string> original;
    for (const auto& [inode, bytes] : before.files) original.insert(bytes);
    for (const std::string& bytes : contents) FUZZ_CHECK(original.contains(bytes));
    FUZZ_CHECK(after.links == before.links);
    FUZZ_CHECK(after.fifos == before.fifos);
    for (const auto& [folder, names] : after.names) {
        const auto old = before.names.find(folder);
        FUZZ_CHECK(CasePairs(names) <= (old == before.names.end() ? 0 : CasePairs(old->second)));
        for (const std::string& name : names) FUZZ_CHECK(name.rfind(".sonvella-", 0) != 0);
    }
}

// The real path that a program path of the drive names, found name by name as
// the program finds it: the exact name, else the one name equal but for ASCII
// case; empty when there is none.
std::string RealPathOf(const std::string& programPath) {
    std::string real = fuzz::DriveRoot();
    std::size_t at = std::string("c:\\").size();
    while (at <= programPath.size()) {
        const std::size_t end = std::min(programPath.find('\\', at), programPath.size());
        const std::string name = programPath.substr(at, end - at);
        std::vector<std::string> matches;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(real, error)) {
            const std::string found = entry.path().filename().string();
            if (found == name) {
                matches = {found};
                break;
            }
            if (platform::LowerAscii(found) == platform::LowerAscii(name)) matches.push_back(found);
        }
        if (matches.size() != 1) return "";
        real += "/" + matches[0];
        at = end + 1;
    }
    return real;
}

// Only a regular file, or a link that leads to a regular file named like a
// song, moves or copies; a link that an earlier step made may lead to one.
bool MayTransfer(const std::string& source) {
    const std::string real = RealPathOf(source);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(real, error);
    if (real.empty() || error) return false;
    if (std::filesystem::is_regular_file(status)) return true;
    if (!std::filesystem::is_symlink(status)) return false;
    const std::filesystem::path target = std::filesystem::canonical(real, error);
    return !error && std::filesystem::is_regular_file(target, error) &&
           platform::LowerAscii(target.filename().string()).ends_with(".mp3");
}

// The bits of a step's first byte.
constexpr std::uint8_t kCopy = 1;
constexpr std::uint8_t kUserTurn = 2;
constexpr std::uint8_t kOnStick = 4;
constexpr std::uint8_t kLinks = 8;  // the stick makes second links

template <typename T, std::size_t N>
const T& Pick(const T (&table)[N], std::uint8_t byte) {
    return table[byte % N];
}

// The drive answering as a stick through FUSE does: no rename that replaces
// nothing, names one in any case, and second links (NTFS) or none (exFAT, FAT).
const test_support::StickCalls& Stick(bool secondLinks) {
    static const test_support::StickCalls without;
    static const test_support::StickCalls with = [] {
        test_support::StickCalls calls;
        calls.secondLinks = true;
        return calls;
    }();
    return secondLinks ? with : without;
}

// A move or a copy, on the drive as it is or as a stick (flags: kOnStick, kLinks).
bool Transfer(std::uint8_t flags, const std::string& source, const std::string& target) {
    std::optional<platform::FileSystemCallsScope> calls;
    if ((flags & kOnStick) != 0) calls.emplace(Stick((flags & kLinks) != 0));
    return static_cast<bool>((flags & kCopy) != 0 ? CopyFile(source.c_str(), target.c_str(), true)
                                                  : MoveFile(source.c_str(), target.c_str()));
}

// Each step is three bytes: the flags (a copy or a move, the user's turn after
// it, on a stick that makes second links or none), the source, the target folder
// and name. The whole plan is one long transfer, in one reuse scope.
void RunPlan(const std::uint8_t* data, std::size_t size) {
    const platform::FolderReuseScope reuse;
    for (std::size_t at = 0; at + 3 <= size; at += 3) {
        const std::uint8_t flags = data[at];
        const bool copy = (flags & kCopy) != 0;
        const std::string source = Pick(kSources, data[at + 1]);
        const std::string target = std::string(Pick(kTargetFolders, data[at + 2] >> 4)) +
                                   Pick(kTargetNames, data[at + 2] & 15);
        const Tree before = ScanTree();
        const bool mayTransfer = MayTransfer(source);
        const bool done = Transfer(flags, source, target);
        const Tree after = ScanTree();
        CheckTree(before, after);
        FUZZ_CHECK(!done || mayTransfer);
        if (!done) FUZZ_CHECK(after.files == before.files);
        if (copy && done) FUZZ_CHECK(after.files.size() == before.files.size() + 1);
        if (!copy && done) FUZZ_CHECK(after.files == before.files);
        // The user has a turn (a message box): the folders are checked again.
        if ((flags & kUserTurn) != 0) {
            const platform::ModalLoopScope modal;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MakeTree();
    const Tree made = ScanTree();
    RunPlan(data, size);
    CheckTree(made, ScanTree());
    fuzz::TakeMessageCount();
    return 0;
}
