#include "platform/fs/HiddenNames.h"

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

}  // namespace

std::string NewCopyName() {
    return std::string(kCopyPrefix) + RandomCharacters();
}

std::string NewRenameName(std::string_view name) {
    return std::string(kRenamePrefix) + RandomCharacters() + '-' +
           Shortened(name, kNameBytesOnDisk - kRenamePartBytes);
}

std::string SongNameIn(std::string_view renameName) {
    if (renameName.size() > kRenamePartBytes && renameName[kRenamePartBytes - 1] == '-')
        return std::string(renameName.substr(kRenamePartBytes));
    return std::string(renameName.substr(1)) + ".mp3";
}

}  // namespace platform
