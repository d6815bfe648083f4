#include "tag/Genre.h"

#include <array>
#include <string>

#include "platform/ResourceString.h"
#include "res/ResourceIds.h"

namespace {

// Genre bytes 0..254 have a string each; 255 has none.
constexpr int kGenreStringCount = 255;

using GenreTable = std::array<std::string, kGenreStringCount>;

GenreTable LoadGenreNames() {
    GenreTable names;
    for (int genre = 0; genre < kGenreStringCount; ++genre) {
        char text[256] = "";
        LoadString(IDS_GENRE_FIRST + genre, text, sizeof text);
        names[genre] = text;
    }
    return names;
}

}  // namespace

const char* GenreName(unsigned char genre) {
    static const GenreTable names = LoadGenreNames();
    return genre == kNoGenre ? "" : names[genre].c_str();
}
