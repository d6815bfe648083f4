/*
 * Holds the program's texts and finds one by its number. The numbers fall into two kinds: a block
 * of 255 for the genres, where the text is worked out from the genre byte, and the others, which
 * are searched for in kStrings. FindString tests for the genre block first and turns to the table
 * only when the number lies outside it. Registration.cpp hands FindString to the platform's
 * registry. Every text is a literal, so the pointers given out stay valid for the whole run and
 * must not be freed.
 */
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
// The position in the list is the genre byte stored in a tag: byte 0 is "Blues", 17 is "Rock" and
// 147, the last, is "Synthpop". A name added or dropped in the middle would shift all later ones
// and show wrong genres for existing files. The check catches a changed count, 80 + 68 = 148, but
// not two names that were swapped, so the order has to be kept by hand.
static_assert(kGenreNames.size() == 148);

// Genre bytes 148..254 have a string too, but no name.
constexpr const char* kUnnamedGenre = "#";

// One text outside the genre block, with the number that the code asks for.
struct StringEntry {
    int id;
    const char* text;
};

// The order is free, as the search goes by number. A number from 251 to 505 would never be found
// here, because FindString answers those as genres, and of two entries with the same number only
// the first counts. Texts with %d or %s need their arguments kept in number, type and order. The
// help pieces fill 580 to 594 without a gap and carry their own blanks and line breaks at the
// ends; another piece means raising IDS_HELP_LAST, with 595 to 599 free before the undo texts.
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
    // Formats: the number of files that OK writes.
    {IDS_FILL_OK, "Write\n%d files"},
    {IDS_FILL_OK_ONE, "Write\n1 file"},
    {IDS_COLUMN_NOTE, "Note"},
    {IDS_FILL_NO_MATCH, "Does not match the format"},
    {IDS_FILL_NOT_FOUND, "File not found"},
    // The headings of the cut fields follow, and the text that names no genre.
    {IDS_FILL_CUT, "Cut:"},
    {IDS_FILL_UNKNOWN_GENRE, "No such genre, the genre stays:"},
    {IDS_NO_FILES_TO_FILL,
     "There are no selected .mp3 files to tag.\n"
     "Select one or more .mp3 files and try again."},
    {IDS_FILL_TOO_LARGE, "There is not enough memory to read the file names."},
    // The File menu's Undo item: what the next Undo takes back, and how many files.
    {IDS_UNDO_NOTHING, "Nothing to undo"},
    {IDS_UNDO_ITEM, "Undo %s (%s)"},
    {IDS_UNDO_FILES, "%d files"},
    {IDS_UNDO_ONE_FILE, "1 file"},
    {IDS_UNDO_SAVE_TAG, "save tag"},
    {IDS_UNDO_REMOVE_TAG, "remove tag"},
    {IDS_UNDO_CUT, "cut"},
    {IDS_UNDO_TAG_FROM_FILE_NAME, "tag from file name"},
    {IDS_UNDO_RENAME, "rename"},
    {IDS_UNDO_COPY, "copy"},
    // Format: the files that could not be undone and the files tried; the paths follow.
    {IDS_NOT_UNDONE, "%d of %d files could not be undone:"},
    {IDS_UNDO_REASON_CHANGED, "changed or replaced since"},
    // The progress window's labels while a change is undone.
    {IDS_UNDO_PROGRESS, "Undoing"},
    {IDS_UNDO_PROGRESS_TO, "to"},
    // The help window's text, one string after another.
    {IDS_HELP_FIRST + 0,
     "WHAT IT DOES\n"
     "Sonvella lists the folders and .mp3 files of a folder with the ID3v1 tag of each file: "
     "Title, Artist, Album, Year, Comment and Genre. A click on a column heading sorts by it. "},
    {IDS_HELP_FIRST + 1,
     "It writes tags into one file or many at once, removes them, carries a tag to other "
     "files, reads tags out of file names, and renames or copies files to names made from "
     "their tags.\n\n"},
    {IDS_HELP_FIRST + 2,
     "DRIVES\n"
     "Folders are named with a drive letter and backslashes, as in c:\\music\\rock\\. Drive c: "
     "is your home folder; d:, e: and on are the file systems mounted under /media/<user>, "
     "/run/media/<user> and /mnt, in name order. "},
    {IDS_HELP_FIRST + 3,
     "The drop-down above the list changes the drive. Double-click a folder, or press Enter "
     "on it, to open it; \"..\" goes up. Names are found whatever the case of their letters. "
     "A home folder with nothing in it cannot be listed: \"Drive not ready\".\n\n"},
    {IDS_HELP_FIRST + 4,
     "KEYS\n"
     "Enter: in the list, opens the folder; anywhere else, \"Save tag\".\n"
     "Esc: ends the program at once; what you typed and did not save is lost. In an open "
     "menu, Esc only closes the menu.\n"},
    {IDS_HELP_FIRST + 5,
     "F10, or Alt alone: opens the menus; the arrow keys move, Enter chooses.\n"
     "Tab: the next control. Ctrl+A in the list: every row. Ctrl+Z outside the edit fields: "
     "Undo. F1: this help.\n\n"},
    {IDS_HELP_FIRST + 6,
     "SAVE TAG, REMOVE TAG\n"
     "Select one or more files: the fields show what they have in common. \"Save tag\" writes "
     "each field that holds text into every selected file; a field left empty keeps what "
     "each file has. "},
    {IDS_HELP_FIRST + 7,
     "The genre is written when you pick or paste one, or when the files all had the same; "
     "otherwise each keeps its own. Track numbers are kept. \"Remove tag\" cuts the whole tag "
     "off; \"Reload tag\" shows the files' values again. "},
    {IDS_HELP_FIRST + 8,
     "Cut, Copy and Paste carry a tag from files to others, also into another folder.\n\n"},
    {IDS_HELP_FIRST + 9,
     "RENAME AND COPY BY TAG\n"
     "The new names are made from a format: %1 artist, %2 title, %3 album, %4 year, "
     "%5 comment, %6 genre by its name, %7 the file's present name, %8 a number counting "
     "the files (01, 02, ...), %% a percent sign. "},
    {IDS_HELP_FIRST + 10,
     "Equal names get a number. Entries that you select in the list are left out. No file is "
     "ever overwritten: one whose new name is taken stays where it is.\n\n"},
    {IDS_HELP_FIRST + 11,
     "TAG FROM FILE NAME\n"
     "Reads tags out of file names with the same placeholders, %1 to %6 and %%, and two of "
     "its own: %7 text that is skipped, %8 a run of digits that is skipped.\n\n"},
    {IDS_HELP_FIRST + 12,
     "UNDO\n"
     "\"Undo\" in the File menu, or Ctrl+Z outside the edit fields, takes back the last change "
     "that reached the disk: Save tag, Remove tag, Cut, Tag from file name, a rename, a "
     "copy. "},
    {IDS_HELP_FIRST + 13,
     "Each further Undo takes back the change before, back to the start of the program. Undo "
     "lives in memory only and ends with the program. What cannot be undone, because a file "
     "has changed or gone since, is named and left as it is.\n\n"},
    {IDS_HELP_FIRST + 14,
     "MORE\n"
     "The manual page (man sonvella) and the README in the documentation folder "
     "(/usr/share/doc/sonvella from the package) tell what Sonvella promises about your "
     "files, and more."},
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
    {IDS_REASON_NAME_NOT_HELD, "its old name has characters that the code page cannot write"},
    // The paths of the files follow, one a line.
    {IDS_NAMES_GIVEN_BACK,
     "A rename that was stopped had left these files under a hidden name.\n"
     "They have their names again:"},
    {IDS_NAMES_GIVEN_BACK_CAPTION, "Files put back"},
};

// Expects a genre of 0 or more, which FindString makes sure of; a negative one would pass the test
// and index in front of the array. Genre 79 gives "Hard Rock", while 148 and above give "#".
const char* GenreString(int genre) {
    // The cast keeps the comparison between signed numbers, since size() is unsigned.
    return genre < static_cast<int>(kGenreNames.size()) ? kGenreNames[genre] : kUnnamedGenre;
}

}  // namespace

// Covers both kinds of number: 268 is genre 17 and gives "Rock", 450 is genre 199 and gives "#",
// and 506 lies just past the genres and gives "Name" from the table.
const char* FindString(int id) {
    // Negative for numbers below the block, such as IDS_ABOUTBOX: 101 - 251 = -150.
    const int genre = id - IDS_GENRE_FIRST;
    // The upper bound is exclusive: 505 is genre 254, the last with a text. Genre 255 would be 251
    // + 255 = 506, which is already the first column title, so letting it through would show "#"
    // as the heading of the name column.
    if (genre >= 0 && genre < IDS_GENRE_COUNT) return GenreString(genre);
    // A plain search from the top is enough for a table this short, and it lets entries stand
    // grouped by use instead of sorted: the reasons from 540 on come after the help text from 580
    // on.
    for (const StringEntry& entry : kStrings) {
        if (entry.id == id) return entry.text;
    }
    // Reached by numbers that neither the genre block nor the table holds, such as 0 or 528. A new
    // IDS_ constant without an entry in kStrings also ends here, and nothing reports it when the
    // program is built.
    return nullptr;
}

}  // namespace res
