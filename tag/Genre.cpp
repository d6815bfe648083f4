/*
 * Turns genre bytes into display names and names back into bytes, both through one table filled
 * from string resources at the first lookup that needs it and kept until the program ends.
 */
#include "tag/Genre.h"

#include <array>
#include <string>

#include "platform/AsciiCase.h"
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

const GenreTable& GenreNames() {
    static const GenreTable names = LoadGenreNames();
    return names;
}

}  // namespace

const char* GenreName(unsigned char genre) {
    return genre == kNoGenre ? "" : GenreNames()[genre].c_str();
}

std::optional<unsigned char> GenreByName(std::string_view text) {
    // Stops before 148, so the "#" entries are not searched; of two equal names the lower byte
    // wins.
    for (int genre = 0; genre < kGenreCount; ++genre) {
        if (platform::FoldedEqual(text, GenreNames()[genre]))
            return static_cast<unsigned char>(genre);
    }
    return std::nullopt;
}
