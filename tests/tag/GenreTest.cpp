/*
 * Checks GenreName, which turns a genre number into text, and GenreByName, which goes the other
 * way. Both are compared with a table of 148 numbers and names kept in this test, so a wrong entry
 * in the program's own list shows up instead of being compared with itself. Numbers without a name
 * and texts that name no genre are tested as well.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "tag/Genre.h"

namespace {

// genre repeats the row's index so that a slip in the table can be noticed.
struct NamedGenre {
    int genre;
    const char* name;
};

// The ID3v1 genre list (0..79) and the extension that players added (80..147),
// written out here by number, apart from the program's string table.
constexpr NamedGenre kNamedGenres[] = {
    {0, "Blues"},
    {1, "Classic Rock"},
    {2, "Country"},
    {3, "Dance"},
    {4, "Disco"},
    {5, "Funk"},
    {6, "Grunge"},
    {7, "Hip-Hop"},
    {8, "Jazz"},
    {9, "Metal"},
    {10, "New Age"},
    {11, "Oldies"},
    {12, "Other"},
    {13, "Pop"},
    {14, "R&B"},
    {15, "Rap"},
    {16, "Reggae"},
    {17, "Rock"},
    {18, "Techno"},
    {19, "Industrial"},
    {20, "Alternative"},
    {21, "Ska"},
    {22, "Death Metal"},
    {23, "Pranks"},
    {24, "Soundtrack"},
    {25, "Euro-Techno"},
    {26, "Ambient"},
    {27, "Trip-Hop"},
    {28, "Vocal"},
    {29, "Jazz+Funk"},
    {30, "Fusion"},
    {31, "Trance"},
    {32, "Classical"},
    {33, "Instrumental"},
    {34, "Acid"},
    {35, "House"},
    {36, "Game"},
    {37, "Sound Clip"},
    {38, "Gospel"},
    {39, "Noise"},
    {40, "Alt. Rock"},
    {41, "Bass"},
    {42, "Soul"},
    {43, "Punk"},
    {44, "Space"},
    {45, "Meditative"},
    {46, "Instrumental Pop"},
    {47, "Instrumental Rock"},
    {48, "Ethnic"},
    {49, "Gothic"},
    {50, "Darkwave"},
    {51, "Techno-Industrial"},
    {52, "Electronic"},
    {53, "Pop-Folk"},
    {54, "Eurodance"},
    {55, "Dream"},
    {56, "Southern Rock"},
    {57, "Comedy"},
    {58, "Cult"},
    {59, "Gangsta Rap"},
    {60, "Top 40"},
    {61, "Christian Rap"},
    {62, "Pop/Funk"},
    {63, "Jungle"},
    {64, "Native American"},
    {65, "Cabaret"},
    {66, "New Wave"},
    {67, "Psychedelic"},
    {68, "Rave"},
    {69, "Showtunes"},
    {70, "Trailer"},
    {71, "Lo-Fi"},
    {72, "Tribal"},
    {73, "Acid Punk"},
    {74, "Acid Jazz"},
    {75, "Polka"},
    {76, "Retro"},
    {77, "Musical"},
    {78, "Rock & Roll"},
    {79, "Hard Rock"},
    {80, "Folk"},
    {81, "Folk/Rock"},
    {82, "National Folk"},
    {83, "Swing"},
    {84, "Fast-Fusion"},
    {85, "Bebob"},
    {86, "Latin"},
    {87, "Revival"},
    {88, "Celtic"},
    {89, "Bluegrass"},
    {90, "Avantgarde"},
    {91, "Gothic Rock"},
    {92, "Progressive Rock"},
    {93, "Psychedelic Rock"},
    {94, "Symphonic Rock"},
    {95, "Slow Rock"},
    {96, "Big Band"},
    {97, "Chorus"},
    {98, "Easy Listening"},
    {99, "Acoustic"},
    {100, "Humour"},
    {101, "Speech"},
    {102, "Chanson"},
    {103, "Opera"},
    {104, "Chamber Music"},
    {105, "Sonata"},
    {106, "Symphony"},
    {107, "Booty Bass"},
    {108, "Primus"},
    {109, "Porn Groove"},
    {110, "Satire"},
    {111, "Slow Jam"},
    {112, "Club"},
    {113, "Tango"},
    {114, "Samba"},
    {115, "Folklore"},
    {116, "Ballad"},
    {117, "Power Ballad"},
    {118, "Rhythmic Soul"},
    {119, "Freestyle"},
    {120, "Duet"},
    {121, "Punk Rock"},
    {122, "Drum Solo"},
    {123, "A Cappella"},
    {124, "Euro-House"},
    {125, "Dance Hall"},
    {126, "Goa"},
    {127, "Drum & Bass"},
    {128, "Club-House"},
    {129, "Hardcore"},
    {130, "Terror"},
    {131, "Indie"},
    {132, "BritPop"},
    {133, "Negerpunk"},
    {134, "Polsk Punk"},
    {135, "Beat"},
    {136, "Christian Gangsta Rap"},
    {137, "Heavy Metal"},
    {138, "Black Metal"},
    {139, "Crossover"},
    {140, "Contemporary Christian"},
    {141, "Christian Rock"},
    {142, "Merengue"},
    {143, "Salsa"},
    {144, "Thrash Metal"},
    {145, "Anime"},
    {146, "JPop"},
    {147, "Synthpop"},
};
// Ties the table to the program's count: 0 to 147 makes 148 rows. The loop below indexes up to
// kGenreCount and would read past the end of a shorter table.
static_assert(std::size(kNamedGenres) == kGenreCount);

TEST(GenreTableTest, EveryNamedGenreHasItsListedName) {
    for (int i = 0; i < kGenreCount; ++i) {
        const NamedGenre& row = kNamedGenres[i];
        // A number doubled in place of another leaves the count at 148 and passes the
        // static_assert. It is caught here, and ASSERT ends the test because the rows can no
        // longer be relied on.
        ASSERT_EQ(row.genre, i) << "the table above skips or repeats a number";
        SCOPED_TRACE(row.genre);
        // The highest number, 147, fits an unsigned char but not a signed one.
        EXPECT_STREQ(GenreName(static_cast<unsigned char>(row.genre)), row.name);
    }
}

TEST(GenreTableTest, UnnamedGenresShowANumberSignAndNoGenreNothing) {
    // Starts at 148, the first number without a name, and stops before kNoGenre, whose text is
    // empty instead of "#".
    for (int genre = kGenreCount; genre < kNoGenre; ++genre) {
        SCOPED_TRACE(genre);
        EXPECT_STREQ(GenreName(static_cast<unsigned char>(genre)), "#");
    }
    EXPECT_STREQ(GenreName(kNoGenre), "");
}

// A name in any case of its ASCII letters finds its genre; "#", the empty
// text and a name with a letter more or less find none.
TEST(GenreTableTest, GenreByNameFindsEveryNamedGenreAndNoOther) {
    for (const NamedGenre& row : kNamedGenres) {
        SCOPED_TRACE(row.name);
        std::string upper = row.name;
        // Changes a to z alone, so digits, spaces and signs stay: "Top 40" becomes "TOP 40" and
        // "R&B" stays as it is.
        for (char& c : upper) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        EXPECT_EQ(GenreByName(row.name), row.genre);
        EXPECT_EQ(GenreByName(upper), row.genre);
        // No listed name is another one plus "s", so the longer text must find nothing; a search
        // that compared just the start would return row.genre.
        EXPECT_EQ(GenreByName(std::string(row.name) + "s"), std::nullopt);
    }
    // "#" is the text of many numbers and so names none of them. "Roc" is a letter short of
    // "Rock", and "Rock " shows that a trailing space is not trimmed.
    for (const char* text : {"#", "", "Roc", "Rock "}) EXPECT_EQ(GenreByName(text), std::nullopt);
}

}  // namespace
