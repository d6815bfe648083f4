#include "tag/Genre.h"

#include <array>
#include <string>

#include "platform/ResourceString.h"
#include "res/ResourceIds.h"

namespace {

using GenreTable = std::array<std::string, IDS_GENRE_COUNT>;

GenreTable LoadGenreNames() {
    GenreTable names;
    for (int genre = 0; genre < IDS_GENRE_COUNT; ++genre) {
        names[genre] = LoadString(IDS_GENRE_FIRST + genre);
    }
    return names;
}

}  // namespace

const char* GenreName(unsigned char genre) {
    static const GenreTable names = LoadGenreNames();
    return genre == kNoGenre ? "" : names[genre].c_str();
}
