#include <array>

#include "res/ResourceIds.h"
#include "res/Resources.h"

namespace res {
namespace {

// The ID3v1 genre list (0..79) and its common extension (80..147), by genre byte.
constexpr std::array kGenreNames{
    "Blues",
    "Classic Rock",
    "Country",
    "Dance",
    "Disco",
    "Funk",
    "Grunge",
    "Hip-Hop",
    "Jazz",
    "Metal",
    "New Age",
    "Oldies",
    "Other",
    "Pop",
    "R&B",
    "Rap",
    "Reggae",
    "Rock",
    "Techno",
    "Industrial",
    "Alternative",
    "Ska",
    "Death Metal",
    "Pranks",
    "Soundtrack",
    "Euro-Techno",
    "Ambient",
    "Trip-Hop",
    "Vocal",
    "Jazz+Funk",
    "Fusion",
    "Trance",
    "Classical",
    "Instrumental",
    "Acid",
    "House",
    "Game",
    "Sound Clip",
    "Gospel",
    "Noise",
    "Alt. Rock",
    "Bass",
    "Soul",
    "Punk",
    "Space",
    "Meditative",
    "Instrumental Pop",
    "Instrumental Rock",
    "Ethnic",
    "Gothic",
    "Darkwave",
    "Techno-Industrial",
    "Electronic",
    "Pop-Folk",
    "Eurodance",
    "Dream",
    "Southern Rock",
    "Comedy",
    "Cult",
    "Gangsta Rap",
    "Top 40",
    "Christian Rap",
    "Pop/Funk",
    "Jungle",
    "Native American",
    "Cabaret",
    "New Wave",
    "Psychedelic",
    "Rave",
    "Showtunes",
    "Trailer",
    "Lo-Fi",
    "Tribal",
    "Acid Punk",
    "Acid Jazz",
    "Polka",
    "Retro",
    "Musical",
    "Rock & Roll",
    "Hard Rock",
    "Folk",
    "Folk/Rock",
    "National Folk",
    "Swing",
    "Fast-Fusion",
    "Bebob",
    "Latin",
    "Revival",
    "Celtic",
    "Bluegrass",
    "Avantgarde",
    "Gothic Rock",
    "Progressive Rock",
    "Psychedelic Rock",
    "Symphonic Rock",
    "Slow Rock",
    "Big Band",
    "Chorus",
    "Easy Listening",
    "Acoustic",
    "Humour",
    "Speech",
    "Chanson",
    "Opera",
    "Chamber Music",
    "Sonata",
    "Symphony",
    "Booty Bass",
    "Primus",
    "Porn Groove",
    "Satire",
    "Slow Jam",
    "Club",
    "Tango",
    "Samba",
    "Folklore",
    "Ballad",
    "Power Ballad",
    "Rhythmic Soul",
    "Freestyle",
    "Duet",
    "Punk Rock",
    "Drum Solo",
    "A Cappella",
    "Euro-House",
    "Dance Hall",
    "Goa",
    "Drum & Bass",
    "Club-House",
    "Hardcore",
    "Terror",
    "Indie",
    "BritPop",
    "Negerpunk",
    "Polsk Punk",
    "Beat",
    "Christian Gangsta Rap",
    "Heavy Metal",
    "Black Metal",
    "Crossover",
    "Contemporary Christian",
    "Christian Rock",
    "Merengue",
    "Salsa",
    "Thrash Metal",
    "Anime",
    "JPop",
    "Synthpop",
};
static_assert(kGenreNames.size() == 148);

// Genre bytes 148..254 have a string too, but no name.
constexpr const char* kUnnamedGenre = "#";

struct StringEntry {
    int id;
    const char* text;
};

constexpr StringEntry kStrings[] = {
    {IDS_ABOUTBOX, "&About Sonvella..."},
    {IDS_COLUMN_NAME, "Name"},
    {IDS_COLUMN_TITLE, "Title"},
    {IDS_COLUMN_ARTIST, "Artist"},
    {IDS_COLUMN_ALBUM, "Album"},
    {IDS_COLUMN_YEAR, "Year"},
    {IDS_COLUMN_GENRE, "Genre"},
    {IDS_COLUMN_COMMENT, "Comment"},
    {IDS_DRIVE_NOT_READY, "Drive not ready"},
    {IDS_READ_ERROR, "Read error"},
    {IDS_ACCESS_DENIED, "Access denied to"},
    // The path follows directly, after the blank.
    {IDS_UNABLE_TO_WRITE_TAG, "Unable to write tag to "},
    {IDS_NO_FILES_TO_RENAME,
     "There is no selected .mp3 files to rename or copy.\n"
     "Select one or more .mp3 files and try again."},
    {IDS_NO_FILES_CAPTION, "Error: no files"},
    {IDS_PLAN_TOO_LARGE, "There is not enough memory to plan the new file names."},
    // The blanks centre the first line over the second.
    {IDS_RENAME_OK, "  Rename\nunselected"},
    {IDS_COPY_OK, "   Copy\nunselected"},
    {IDS_RENAME_CAPTION, "Rename by tag fields"},
    {IDS_COPY_CAPTION, "Copy by tag fields"},
    // Formats: the files that failed and the files tried; the paths follow.
    {IDS_NOT_MOVED, "%d of %d files could not be moved:"},
    {IDS_NOT_COPIED, "%d of %d files could not be copied:"},
    {IDS_MORE_NOT_DONE, "and %d more"},
    // The folder's path follows.
    {IDS_FOLDER_TOO_LONG, "The folder path is too long for renaming or copying:\n"},
    // Each follows a path that failed, after a colon.
    {IDS_REASON_NAME_TAKEN, "name taken"},
    {IDS_REASON_NO_PERMISSION, "no permission"},
    {IDS_REASON_DISK_FULL, "disk full"},
    {IDS_REASON_TOO_LARGE, "too large for the drive"},
    {IDS_REASON_DRIVE_REFUSES, "the drive refuses this operation"},
    {IDS_REASON_CHANGED, "changed since it was listed"},
    {IDS_REASON_NOT_A_SONG, "not a song file"},
    {IDS_REASON_NOT_FOUND, "not found"},
    {IDS_REASON_NAME_TOO_LONG, "name or path too long"},
    {IDS_REASON_IN_USE, "in use by another program"},
    {IDS_REASON_READ_WRITE_ERROR, "read or write error"},
    // The paths of the files follow, one a line.
    {IDS_NAMES_GIVEN_BACK,
     "A rename that was stopped had left these files under a hidden name.\n"
     "They have their names again:"},
    {IDS_NAMES_GIVEN_BACK_CAPTION, "Files put back"},
};

const char* GenreString(int genre) {
    return genre < static_cast<int>(kGenreNames.size()) ? kGenreNames[genre] : kUnnamedGenre;
}

}  // namespace

const char* FindString(int id) {
    const int genre = id - IDS_GENRE_FIRST;
    if (genre >= 0 && genre < IDS_GENRE_COUNT) return GenreString(genre);
    for (const StringEntry& entry : kStrings) {
        if (entry.id == id) return entry.text;
    }
    return nullptr;
}

}  // namespace res
