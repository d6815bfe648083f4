#pragma once

#include <string>
#include <vector>

// Folders of generated .mp3 files for the benchmarks: a few KB each (or a few
// hundred bytes, for folders of a million), half of them ending in an ID3v1
// trailer, with mixed-case and accented names such as
// "07 - Some Artist - Some Title.MP3", and about 1 % files of other kinds.
namespace bench {

struct SongKeys {
    std::string name;  // as on disk
    std::string title;
    std::string artist;
    bool tagged;
};

enum class SongSize { Usual, Small };

// Writes count songs into the new folder realFolder and returns what it wrote,
// in the order of the names lower-cased, as the file list shows them.
std::vector<SongKeys> WriteSongFolder(const std::string& realFolder, int count,
                                      SongSize size = SongSize::Usual);

}  // namespace bench
