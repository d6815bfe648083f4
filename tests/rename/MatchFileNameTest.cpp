/*
 * Checks the way back from a file name to tag fields: MatchFileName splits a name by a format,
 * TagFillOf turns the pieces into texts as they will be stored, and ApplyTo puts them into a
 * record. The table test runs the first two steps and inspects the fill; later tests apply it, and
 * the last one sends a record through FormatFileName and back. A name that does not fit gives an
 * empty optional, so the later steps need a match first.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>

#include "rename/FormatFileName.h"
#include "rename/MatchFileName.h"
#include "rename/TagFill.h"
#include "tag/TagRecord.h"
#include "tests/support/FixedField.h"

namespace {

using nameformat::Field;

// What a name gives by a format, as it will be written.
struct FillCase {
    const char* name;
    std::string format;
    std::string fileName;  // without ".mp3", in the code page
    bool matches = true;
    // A field missing here is expected to be unnamed, empty and uncut, so a row has to list each
    // text it produces.
    std::map<Field, std::string> texts = {};  // the fields named, as written
    std::set<Field> cut = {};
    std::optional<int> genre = std::nullopt;  // the genre byte found
    // Goes with an empty genre: text was found for it, but no byte.
    const char* unknownGenre = nullptr;       // a %6 text that names no genre
};

void PrintTo(const FillCase& row, std::ostream* out) {
    *out << row.name;
}

std::string Repeat(const std::string& text, std::size_t times) {
    std::string result;
    for (std::size_t i = 0; i < times; ++i) result += text;
    return result;
}

const std::string kTitle35 = "A Title Of Exactly Thirty-Five Chars";
// The thirtieth character is the last of "Five", so the cut leaves no blank to trim and the result
// stays 30 long.
const std::string kTitle30 = kTitle35.substr(0, 30);
// The longest name accepted; with one more character it is refused.
const std::string kLongName = std::string(255, 'a');

// A text placeholder takes at least one character and as few as let the rest fit, so "AC-DC - Back
// in Black - Live" gives "AC-DC", and the last placeholder gets "Back in Black - Live". The number
// %8 takes the whole run of digits instead: "%8%4" leaves nothing for the year in "1999". A text
// of 29 letters, a blank and "cd" is cut to 30, then loses the blank, and counts as cut; blanks
// that merely trail behind 30 letters do not.
const FillCase kCases[] = {
    {.name = "ArtistAndTitle",
     .format = "%1 - %2",
     .fileName = "AC-DC - Back in Black",
     .texts = {{Field::Artist, "AC-DC"}, {Field::Title, "Back in Black"}}},
    {.name = "TrackSkipped",
     .format = "%8 - %2",
     .fileName = "01 - Hells Bells",
     .texts = {{Field::Title, "Hells Bells"}}},
    {.name = "TrackArtistTitleAndYear",
     .format = "%8. %1 - %2 (%4)",
     .fileName = "03. AC-DC - Shoot to Thrill (1980)",
     .texts = {{Field::Artist, "AC-DC"}, {Field::Title, "Shoot to Thrill"}, {Field::Year, "1980"}}},
    {.name = "TwoSeparatorsGiveTheSecondToTheLast",
     .format = "%1 - %2",
     .fileName = "AC-DC - Back in Black - Live",
     .texts = {{Field::Artist, "AC-DC"}, {Field::Title, "Back in Black - Live"}}},
    {.name = "LastPlaceholderTakesTheRest",
     .format = "%1 - %3 - %2",
     .fileName = "A - B - C - D",
     .texts = {{Field::Artist, "A"}, {Field::Album, "B"}, {Field::Title, "C - D"}}},
    {.name = "LiteralInOtherCase",
     .format = "Track %8 by %1",
     .fileName = "TRACK 07 BY Ada Vale",
     .texts = {{Field::Artist, "Ada Vale"}}},
    {.name = "NoNumberNoMatch", .format = "%8 - %2", .fileName = "Hells Bells", .matches = false},
    {.name = "NoSeparatorNoMatch",
     .format = "%1 - %2",
     .fileName = "AC-DC Back in Black",
     .matches = false},
    {.name = "TrailingLiteralMustMatch",
     .format = "%2 (live)",
     .fileName = "Song (studio)",
     .matches = false},
    {.name = "AccentedLetters",
     .format = "%1 - %2",
     .fileName = "\xC9"
                 "dith Piaf - Non, je ne regrette rien",
     .texts = {{Field::Artist,
                "\xC9"
                "dith Piaf"},
               {Field::Title, "Non, je ne regrette rien"}}},
    {.name = "AccentedLiteralKeepsItsCase",
     .format = "caf\xE9 - %2",
     .fileName = "CAF\xC9 - Song",
     .matches = false},
    {.name = "LongTitleCutTo30",
     .format = "%1 - %2",
     .fileName = "Ada Vale - " + kTitle35,
     .texts = {{Field::Artist, "Ada Vale"}, {Field::Title, kTitle30}},
     .cut = {Field::Title}},
    {.name = "LongYearCutTo4",
     .format = "%2 (%4)",
     .fileName = "Song (19999)",
     .texts = {{Field::Title, "Song"}, {Field::Year, "1999"}},
     .cut = {Field::Year}},
    {.name = "CutEndsWithoutBlank",
     .format = "%3",
     .fileName = std::string(29, 'b') + " cd",
     .texts = {{Field::Album, std::string(29, 'b')}},
     .cut = {Field::Album}},
    {.name = "TrailingBlanksAreNoCut",
     .format = "%5",
     .fileName = std::string(30, 'c') + "   ",
     .texts = {{Field::Comment, std::string(30, 'c')}}},
    // As an emptied field in the editor, a text of blanks alone keeps what the file has.
    {.name = "BlanksAloneKeepTheField",
     .format = "%1-%2-%4",
     .fileName = "  -Song-    ",
     .texts = {{Field::Title, "Song"}}},
    {.name = "KnownGenreInOtherCase",
     .format = "%1 - %6",
     .fileName = "Ada Vale - classic ROCK",
     .texts = {{Field::Artist, "Ada Vale"}},
     .genre = 1},
    {.name = "UnknownGenreSaysSo",
     .format = "%1 - %6",
     .fileName = "Ada Vale - Sea Shanty",
     .texts = {{Field::Artist, "Ada Vale"}},
     .unknownGenre = "Sea Shanty"},
    {.name = "SkippedText",
     .format = "%7 - %2",
     .fileName = "disc one - Song - Live",
     .texts = {{Field::Title, "Song - Live"}}},
    {.name = "NumberIsNeverSplit",
     .format = "%8%2",
     .fileName = "01Song",
     .texts = {{Field::Title, "Song"}}},
    {.name = "NumberBeforeOtherDigitsNoMatch",
     .format = "%8%4",
     .fileName = "1999",
     .matches = false},
    {.name = "AdjacentPlaceholdersShortestFirst",
     .format = "%1%2",
     .fileName = "ABC",
     .texts = {{Field::Artist, "A"}, {Field::Title, "BC"}}},
    {.name = "EveryPlaceholderTakesACharacter",
     .format = "%1 - %2",
     .fileName = " - Title",
     .matches = false},
    {.name = "DoubledPercentIsLiteral",
     .format = "%1 %% %2",
     .fileName = "50 % Off",
     .texts = {{Field::Artist, "50"}, {Field::Title, "Off"}}},
    {.name = "UnknownCodeLosesOnlyThePercent",
     .format = "%9%1",
     .fileName = "9x",
     .texts = {{Field::Artist, "x"}}},
    {.name = "SeparatorsInTheFormatDropped",
     .format = "%1 -/ %2",
     .fileName = "A - B",
     .texts = {{Field::Artist, "A"}, {Field::Title, "B"}}},
    {.name = "FieldNamedTwiceKeepsTheFirst",
     .format = "%1 - %1",
     .fileName = "A - B",
     .texts = {{Field::Artist, "A"}}},
    {.name = "FormatWithoutFieldsGivesNone", .format = "%8 - %7", .fileName = "01 - x"},
    {.name = "LongestName",
     .format = "%1",
     .fileName = kLongName,
     .texts = {{Field::Artist, std::string(30, 'a')}},
     .cut = {Field::Artist}},
    {.name = "LongerNameRefused", .format = "%1", .fileName = kLongName + "a", .matches = false},
    // Backtracking over every way to split the name would not end.
    {.name = "ManyPlaceholdersOverALongName",
     .format = Repeat("%7", 120) + "b",
     .fileName = kLongName,
     .matches = false},
    {.name = "ManyPlaceholdersThatMatch",
     .format = Repeat("%7 ", 80) + "%2",
     .fileName = Repeat("x ", 80) + "end",
     .texts = {{Field::Title, "end"}}},
};

class MatchFileNameTest : public testing::TestWithParam<FillCase> {};

TEST_P(MatchFileNameTest, GivesTheFieldsAsTheyWillBeWritten) {
    const FillCase& row = GetParam();
    const std::optional<NameFieldTexts> texts = MatchFileName(row.format, row.fileName);
    ASSERT_EQ(texts.has_value(), row.matches);
    // A row without a match has nothing more to check, and an empty optional must not be
    // dereferenced below.
    if (!texts) return;
    const TagFill fill = TagFillOf(*texts);
    // The texts take the first indexes of Field; the genre lies behind them and is checked apart.
    for (int i = 0; i < nameformat::kTextCount; ++i) {
        const auto field = static_cast<Field>(i);
        SCOPED_TRACE(i);
        const auto expected = row.texts.find(field);
        // Fields that the row leaves out are checked too, so a text that lands in the wrong field
        // fails twice.
        EXPECT_EQ(fill.TextOf(field).named, expected != row.texts.end());
        EXPECT_EQ(fill.TextOf(field).text, expected != row.texts.end() ? expected->second : "");
        EXPECT_EQ(fill.TextOf(field).cut, row.cut.contains(field));
    }
    // Set for an unknown genre name too, while the genre byte then stays empty.
    EXPECT_EQ(fill.genreNamed, row.genre.has_value() || row.unknownGenre != nullptr);
    EXPECT_EQ(fill.genre, row.genre ? std::optional<unsigned char>(*row.genre) : std::nullopt);
    if (row.unknownGenre != nullptr) {
        EXPECT_EQ(fill.genreText, row.unknownGenre);
    }
    // An unknown genre is left out, since it changes nothing in the tag.
    const bool writes = !row.texts.empty() || row.genre.has_value();
    EXPECT_EQ(fill.WritesAnything(), writes);
}

INSTANTIATE_TEST_SUITE_P(Names, MatchFileNameTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FieldsNamedByTest, NamesTheFieldsOfPlaceholdersOnly) {
    using Named = std::array<bool, nameformat::kFieldCount>;
    // The flags stand for artist, title, album, year, comment and genre. The number %8 and the
    // skipped text %7 fill no field, and "%%3" is a literal percent sign followed by a 3.
    EXPECT_EQ(FieldsNamedBy("%8 - %1 - %2"), (Named{true, true, false, false, false, false}));
    EXPECT_EQ(FieldsNamedBy("%%3 %6 %7"), (Named{false, false, false, false, false, true}));
    EXPECT_EQ(FieldsNamedBy(""), Named{});
}

// Only the named fields change; the others keep their bytes, the genre too
// when its text names none.
TEST(TagFillTest, AppliesOnlyTheNamedFields) {
    TagRecord record{};
    test_support::SetField(record.artist, "Old artist");
    test_support::SetField(record.title, "Old title");
    test_support::SetField(record.year, "1970");
    record.genre = 8;
    const std::string name = "New artist - " + kTitle35 + " - Sea Shanty";
    // The names in this test fit their formats, which the dereference requires; after an edit that
    // breaks the match it would be undefined.
    const TagFill fill = TagFillOf(*MatchFileName("%1 - %2 - %6", name));
    fill.ApplyTo(record);
    EXPECT_STREQ(record.artist, "New artist");
    EXPECT_EQ(record.title, kTitle30);
    EXPECT_STREQ(record.year, "1970");
    EXPECT_EQ(record.genre, 8);
    // Jazz is genre 8, the value already there. Pop, 13, is the step that shows a known genre
    // being written.
    TagFillOf(*MatchFileName("%6", "Jazz")).ApplyTo(record);
    EXPECT_EQ(record.genre, 8);
    TagFillOf(*MatchFileName("%6", "Pop")).ApplyTo(record);
    EXPECT_EQ(record.genre, 13);
    // %1 takes the first blank alone, because " - " fits from the second one on. That text is only
    // a blank, so the artist of the first fill stays.
    TagFillOf(*MatchFileName("%1 - %2", "  - New title")).ApplyTo(record);
    EXPECT_STREQ(record.artist, "New artist");
    EXPECT_STREQ(record.title, "New title");
}

// A rename by a format and a fill by the same format undo each other.
TEST(TagFillTest, FillsBackWhatARenameWrote) {
    struct Song {
        const char* artist;
        const char* title;
    };
    // No artist here contains " - ", which would end %1 too early; a title may, since the last
    // placeholder takes the rest. None of the texts has a character that a file name replaces,
    // such as / or ?, because the way back could not restore it.
    const Song songs[] = {{"AC-DC", "Back in Black"},
                          {"Ada Vale", "Night Train - Live"},
                          {"\xC9"
                           "dith Piaf",
                           "Non, je ne regrette rien"}};
    for (const Song& song : songs) {
        SCOPED_TRACE(song.title);
        TagRecord record{};
        test_support::SetField(record.artist, song.artist);
        test_support::SetField(record.title, song.title);
        test_support::SetField(record.path, "c:\\old.mp3");
        char name[kNewNameSize];
        // The first song gives "03. AC-DC - Back in Black", without ".mp3", which is the form
        // MatchFileName takes.
        FormatFileName("%8. %1 - %2", name, &record, 3);
        // Starts zeroed, so the texts compared below can only come from the name.
        TagRecord filled{};
        TagFillOf(*MatchFileName("%8. %1 - %2", name)).ApplyTo(filled);
        EXPECT_STREQ(filled.artist, song.artist);
        EXPECT_STREQ(filled.title, song.title);
    }
}

}  // namespace
