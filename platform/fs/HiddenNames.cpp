#include "platform/fs/HiddenNames.h"

#include <algorithm>
#include <cstddef>
#include <random>

#include "platform/fs/DiskName.h"

namespace platform {

namespace {

constexpr std::size_t kRandomCharacters = 6;
constexpr std::size_t kRenamePartBytes = kRenamePrefix.size() + kRandomCharacters + 1;
// An extension longer than this is taken as part of the stem.
constexpr std::size_t kLongestExtension = 16;

// Lower case only, so that names on a file system that ignores case differ as
// much as on any other.
std::string RandomCharacters() {
    static constexpr std::string_view kCharacters = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::minstd_rand random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kCharacters.size() - 1);
    std::string characters(kRandomCharacters, ' ');
    for (char& c : characters) c = kCharacters[pick(random)];
    return characters;
}

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// name with its stem cut to fit limit bytes, on a UTF-8 character's boundary
// and keeping the extension.
std::string Shortened(std::string_view name, std::size_t limit) {
    if (name.size() <= limit) return std::string(name);
    const std::size_t dot = name.rfind('.');
    const std::string_view extension =
        dot != std::string_view::npos && name.size() - dot <= kLongestExtension
            ? name.substr(dot)
            : std::string_view();
    std::size_t stem = limit - extension.size();
    while (stem > 0 && IsContinuationByte(name[stem])) --stem;
    return std::string(name.substr(0, stem)) + std::string(extension);
}

// The prefix and six letters or digits, then the end of the name or what may
// follow.
bool HasRandomPart(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix) || name.size() < prefix.size() + kRandomCharacters) return false;
    const std::string_view random = name.substr(prefix.size(), kRandomCharacters);
    return std::all_of(random.begin(), random.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
}

}  // namespace

std::string NewCopyName() {
    return std::string(kCopyPrefix) + RandomCharacters();
}

std::string NewRenameName(std::string_view name) {
    return std::string(kRenamePrefix) + RandomCharacters() + '-' +
           Shortened(name, kNameBytesOnDisk - kRenamePartBytes);
}

bool IsCopyName(std::string_view name) {
    return HasRandomPart(name, kCopyPrefix) &&
           name.size() == kCopyPrefix.size() + kRandomCharacters;
}

bool IsRenameName(std::string_view name) {
    return HasRandomPart(name, kRenamePrefix) &&
           (name.size() == kRenamePartBytes - 1 ||
            (name.size() > kRenamePartBytes && name[kRenamePartBytes - 1] == '-'));
}

std::string SongNameIn(std::string_view renameName) {
    if (renameName.size() > kRenamePartBytes)
        return std::string(renameName.substr(kRenamePartBytes));
    return std::string(renameName.substr(1)) + ".mp3";
}

}  // namespace platform
