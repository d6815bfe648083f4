#pragma once

#include <string>
#include <vector>

// Folders of generated .mp3 files for the benchmarks: a few KB each, half of
// them ending in an ID3v1 trailer, with mixed-case names such as
// "07 - Some Artist - Some Title.MP3", and a few files of other kinds.
namespace bench {

struct SongKeys {
    std::string name;  // as on disk
    std::string title;
    std::string artist;
    bool tagged;
};

// Writes count songs into the new folder realFolder and returns what it wrote,
// in the order of the names lower-cased, as the file list shows them.
std::vector<SongKeys> WriteSongFolder(const std::string& realFolder, int count);

}  // namespace bench
