/*
 * Generates a folder of song files whose names, sizes and trailers follow from the index alone, so
 * the same count and size give the same folder each time. For each index, SongOf makes the keys,
 * AudioOf the body and TrailerOf the closing bytes, which go to disk in one write. Files of other
 * kinds are added afterwards and left out of the result, which is sorted last.
 */
#include "bench/SongFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <stdexcept>

#include "platform/AsciiCase.h"

namespace bench {

namespace {

// Names on disk are UTF-8, as a user's are, accented letters included.
constexpr std::array kArtists = {"Some Artist",
                                 "The Blue Lanterns",
                                 "Mira Voss",
                                 "Orchestra Nova",
                                 "DJ Quartz",
                                 "Ella Brandt",
                                 "Northern Lights",
                                 "Paulo Reyes",
                                 "The Static Few",
                                 "Hana Sato",
                                 "Brass Republic",
                                 "Yuri & The Owls",
                                 "Bj\xC3\xB6rk Ensemble",
                                 "Caf\xC3\xA9 Tacvba",
                                 "Mot\xC3\xB6rhead Tribute"};
constexpr std::array kWords = {"Morning",
                               "Rain",
                               "Silver",
                               "Road",
                               "Echo",
                               "Night",
                               "Paper",
                               "Heart",
                               "River",
                               "Glass",
                               "Winter",
                               "Fire",
                               "\xC3\x89t\xC3\xA9",
                               "M\xC3\xBCnchen",
                               "Se\xC3\xB1or",
                               "Fj\xC3\xB8rd"};
constexpr std::array kExtensions = {"MP3", "mp3", "Mp3"};
constexpr std::array kOtherFiles = {"Cover.JPG", "notes.txt", "playlist.m3u", "song.mp3.bak",
                                    "README"};
// About one file in a hundred is not a song.
constexpr int kSongsPerOtherFile = 99;

constexpr std::size_t kTrailerSize = 128;

// The buffer holds 30 bytes and a null, the width of the trailer's title field. Index 7 gives
// "Heart Rain 000007": word 7, word 7 / 7 = 1, then the index, which keeps each title distinct
// even where the words repeat.
std::string TitleOf(int index) {
    char title[31];
    std::snprintf(title, sizeof title, "%s %s %06d", kWords[index % kWords.size()],
                  kWords[(index / 7) % kWords.size()], index);
    return title;
}

// Replaces as many bytes as it puts in, so the trailer keeps its length and later offsets stay
// right. Longer text is cut at width bytes, and shorter text leaves the spaces behind it.
void PutField(std::string& trailer, std::size_t offset, std::size_t width,
              const std::string& text) {
    trailer.replace(offset, std::min(width, text.size()), text, 0, width);
}

// The fields fill the trailer without a gap: 3 + 30 + 30 + 30 + 4 + 30 + 1 = 128 bytes. A change
// to one width moves every offset after it.
std::string TrailerOf(const SongKeys& song, int index) {
    std::string trailer(kTrailerSize, ' ');
    trailer.replace(0, 3, "TAG");
    PutField(trailer, 3, 30, song.title);
    PutField(trailer, 33, 30, song.artist);
    PutField(trailer, 63, 30, "Album " + std::to_string(index % 97));
    PutField(trailer, 93, 4, std::to_string(1960 + index % 60));
    PutField(trailer, 97, 30, "generated");
    trailer[127] = static_cast<char>(index % 11 == 0 ? 255 : index % 148);
    return trailer;
}

// Frame sync bytes and silence stand in for the audio.
std::string AudioOf(int index, SongSize size) {
    // Four sizes take turns: 100 to 250 bytes for small songs, 2048 to 3584 for usual ones. A
    // tagged song grows by the 128 bytes of its trailer.
    const std::size_t bytes = size == SongSize::Small
                                  ? 100 + static_cast<std::size_t>(index % 4) * 50
                                  : 2048 + static_cast<std::size_t>(index % 4) * 512;
    std::string audio(bytes, '\0');
    audio[0] = static_cast<char>(0xFF);
    audio[1] = static_cast<char>(0xFB);
    return audio;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    // O_EXCL makes a name that already exists an error, so two songs can't silently become one
    // file and leave the folder short of its count.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    // A short write counts as a failure too. The descriptor is closed before the throw, so neither
    // outcome leaks it.
    const bool written =
        fd >= 0 && write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    if (fd >= 0) close(fd);
    if (!written) throw std::runtime_error("cannot write " + path);
}

// Index 1 gives "02 - Ella Brandt - Rain Morning 000001.mp3", untagged. Title and artist are
// filled in for untagged songs as well, though their files then hold them only in the name.
SongKeys SongOf(int index) {
    SongKeys song;
    song.title = TitleOf(index);
    song.artist = kArtists[(index * 5) % kArtists.size()];
    song.tagged = index % 2 == 0;
    char name[200];
    std::snprintf(name, sizeof name, "%02d - %s - %s.%s", index % 20 + 1, song.artist.c_str(),
                  song.title.c_str(), kExtensions[index % kExtensions.size()]);
    song.name = name;
    return song;
}

}  // namespace

std::vector<SongKeys> WriteSongFolder(const std::string& realFolder, int count, SongSize size) {
    // The parent must exist and the folder must not: mkdir fails in either case, and nothing is
    // written.
    if (mkdir(realFolder.c_str(), 0755) != 0) throw std::runtime_error("cannot make " + realFolder);
    std::vector<SongKeys> songs;
    songs.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        SongKeys song = SongOf(index);
        std::string bytes = AudioOf(index, size);
        if (song.tagged) bytes += TrailerOf(song, index);
        WriteFile(realFolder + "/" + song.name, bytes);
        songs.push_back(std::move(song));
    }
    // The <= gives at least one such file even for a count of 0; 1000 songs get 1000 / 99 + 1 =
    // 11. The leading number keeps names apart once the five kinds repeat.
    for (int other = 0; other <= count / kSongsPerOtherFile; ++other) {
        const std::string name = kOtherFiles[other % kOtherFiles.size()];
        WriteFile(realFolder + "/" + std::to_string(other) + " " + name, "not a song");
    }
    // Track numbers start again every 20 songs, so index order isn't name order: index 20 begins
    // with "01" and belongs before index 1, which begins with "02".
    std::stable_sort(songs.begin(), songs.end(), [](const SongKeys& a, const SongKeys& b) {
        return platform::LowerAscii(a.name) < platform::LowerAscii(b.name);
    });
    return songs;
}

}  // namespace bench
