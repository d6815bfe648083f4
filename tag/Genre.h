#pragma once

#include <optional>
#include <string_view>

// Genre bytes 0..147 have names, 148..254 show "#", 255 is no genre.
inline constexpr int kGenreCount = 148;
inline constexpr unsigned char kNoGenre = 255;

// The display text of a genre byte from the string table; empty for kNoGenre.
// The texts are loaded once, so the call is cheap enough for every comparison of
// a sort.
const char* GenreName(unsigned char genre);

// The named genre (0..147) whose name the text is, ASCII letters in either case.
std::optional<unsigned char> GenreByName(std::string_view text);
