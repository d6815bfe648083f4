/*
 * Checks how an ID3v1 trailer is read into a TagRecord and written from one, along with the
 * helpers for blanks and the genre names. The reading tests build a Trailer with Put and pass it
 * through Parse; the writing tests fill a TagRecord and look at the bytes from Render through
 * Field. One test joins both ways and shows that zero padding comes back as blanks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "tag/Genre.h"
#include "tag/Trailer.h"
#include "tests/support/FixedField.h"

namespace {

using test_support::SetField;

// Trailer bytes with the given text at an offset; the rest is blanks.
struct Trailer {
    TrailerBytes bytes;

    // The identifier has to be there, or ParseTrailer takes nothing from the bytes. Genre 17 is
    // neither 0 nor kNoGenre, so a test can see that the byte itself was carried over.
    Trailer() {
        std::memset(bytes, ' ', sizeof bytes);
        std::memcpy(bytes, "TAG", 3);
        bytes[trailer::kGenreOffset] = 17;
    }
    // Copies text.size() bytes, so zeros inside the text go in as well and no terminator is added.
    // Nothing checks the range: offset plus length must stay within the trailer.
    Trailer& Put(std::size_t offset, const std::string& text) {
        std::memcpy(bytes + offset, text.data(), text.size());
        return *this;
    }
    // Takes the full width whatever the bytes are, so zeros and padding stay visible to a
    // comparison.
    std::string Field(std::size_t offset, std::size_t width) const {
        return std::string(reinterpret_cast<const char*>(bytes + offset), width);
    }
};

TagRecord Parse(const Trailer& trailer) {
    TagRecord record{};
    ParseTrailer(trailer.bytes, record);
    return record;
}

TEST(ParseTrailerTest, IdentifierMustBeUpperCaseTag) {
    for (const char* id : {"tag", "Tag", "TAg", "XAG"}) {
        SCOPED_TRACE(id);
        // The title is there so that the empty one expected below proves that nothing is copied
        // from a rejected trailer.
        const TagRecord record = Parse(Trailer().Put(0, id).Put(trailer::kTitleOffset, "Song"));
        EXPECT_FALSE(record.hasTag);
        // The identifier in the record reads "TAG" even now, so hasTag is what tells whether a
        // trailer was accepted.
        EXPECT_STREQ(record.tagId, "TAG");
        EXPECT_STREQ(record.title, "");
        EXPECT_EQ(record.genre, kNoGenre);
    }
}

TEST(ParseTrailerTest, TextRules) {
    struct Row {
        const char* name;
        std::string field;  // the 30 bytes of the title field
        const char* title;
    };
    // Text is cut at the first zero and loses its trailing blanks after that: "ab  \0cd" becomes
    // "ab  " and then "ab". Trimming first would leave the two blanks. Strings with a zero inside
    // need their length given, or they would end there and the field would fall short of 30 bytes.
    // FullWidth has no zero at all, so the record needs a 31st byte for its terminator.
    const Row rows[] = {
        {"ZeroEndsText", std::string("abcd\0xyz", 8) + std::string(22, ' '), "abcd"},
        {"AllZeros", std::string(30, '\0'), ""},
        {"AllBlanks", std::string(30, ' '), ""},
        {"LeadingBlanksStay", "  abcd" + std::string(24, ' '), "  abcd"},
        {"InnerBlanksStay", "Rock and Roll 1 2" + std::string(13, ' '), "Rock and Roll 1 2"},
        {"TabStays", "ab\t" + std::string(27, ' '), "ab\t"},
        {"BlanksBeforeZeroGo", std::string("ab  \0cd", 7) + std::string(23, ' '), "ab"},
        {"FullWidth", std::string(29, 'x') + "y", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxy"},
        {"HighBytesCopied", "\xE9\xFF\x80" + std::string(27, ' '), "\xE9\xFF\x80"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TagRecord record = Parse(Trailer().Put(trailer::kTitleOffset, row.field));
        EXPECT_TRUE(record.hasTag);
        EXPECT_STREQ(record.title, row.title);
    }
}

TEST(ParseTrailerTest, EveryFieldAtItsOffset) {
    const TagRecord record = Parse(Trailer()
                                       .Put(trailer::kTitleOffset, "Title")
                                       .Put(trailer::kArtistOffset, "Artist")
                                       .Put(trailer::kAlbumOffset, "Album")
                                       .Put(trailer::kYearOffset, "99")
                                       .Put(trailer::kCommentOffset, "Comment")
                                       .Put(trailer::kGenreOffset, "\xC8"));
    EXPECT_STREQ(record.title, "Title");
    EXPECT_STREQ(record.artist, "Artist");
    EXPECT_STREQ(record.album, "Album");
    EXPECT_STREQ(record.year, "99");
    EXPECT_STREQ(record.comment, "Comment");
    // 0xC8 is 200; read as a signed char it would be -56.
    EXPECT_EQ(record.genre, 200);
}

// ID3v1.1 holds a track only where byte 28 of the comment is zero and byte 29 is not.
TEST(ParseTrailerTest, TrackNumberAfterZeroIsKeptApartFromTheText) {
    struct Row {
        const char* name;
        std::string field;  // the 30 bytes of the comment field
        std::string comment;
        unsigned char track;
    };
    const std::string c28(28, 'c');
    // In ZeroPaddedTrack, 2 + 27 + 1 bytes put a zero at byte 28 and 0xFF at byte 29, which gives
    // track 255. In NoZeroBeforeIsNoTrack byte 28 is 'c', so the 0x05 stays the last character of
    // the text. In BlankPadded the blank at byte 29 must not turn into track 32.
    const Row rows[] = {
        {"Track", c28 + '\0' + '\x05', c28, 5},
        {"ZeroPaddedTrack", std::string("ab") + std::string(27, '\0') + '\xFF', "ab", 255},
        {"ZeroAfterZeroIsNoTrack", "ab" + std::string(28, '\0'), "ab", 0},
        {"NoZeroBeforeIsNoTrack", c28 + "c\x05", c28 + "c\x05", 0},
        {"BlankPadded", "ab" + std::string(28, ' '), "ab", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TagRecord record = Parse(Trailer().Put(trailer::kCommentOffset, row.field));
        EXPECT_EQ(record.comment, row.comment);
        EXPECT_EQ(record.track, row.track);
    }
}

TagRecord RecordWith(const char* title, const char* year, const char* comment) {
    TagRecord record{};
    SetField(record.title, title);
    SetField(record.year, year);
    SetField(record.comment, comment);
    // Set by hand because 0 is a genre of its own, Blues.
    record.genre = kNoGenre;
    return record;
}

Trailer Render(const TagRecord& record) {
    Trailer trailer;
    // Wipes the blanks that the constructor put in, so each blank found later was written by
    // RenderTrailer.
    std::memset(trailer.bytes, 0, sizeof trailer.bytes);
    RenderTrailer(record, trailer.bytes);
    return trailer;
}

TEST(RenderTrailerTest, FieldsFilledWithBlanksNeverZeros) {
    TagRecord record = RecordWith("Song", "99", "x");
    SetField(record.tagId, "tag");  // the identifier comes from the constant
    const Trailer trailer = Render(record);
    EXPECT_EQ(trailer.Field(0, 3), "TAG");
    EXPECT_EQ(trailer.Field(trailer::kTitleOffset, 30), "Song" + std::string(26, ' '));
    EXPECT_EQ(trailer.Field(trailer::kArtistOffset, 30), std::string(30, ' '));
    EXPECT_EQ(trailer.Field(trailer::kYearOffset, 4), "99  ");
    EXPECT_EQ(trailer.Field(trailer::kCommentOffset, 30), std::string("x").append(29, ' '));
    EXPECT_EQ(trailer.bytes[trailer::kGenreOffset], 0xFF);
    // Holds because this record has no track: a track number brings a zero with it at byte 28 of
    // the comment.
    EXPECT_EQ(std::count(trailer.bytes, trailer.bytes + trailer::kGenreOffset, 0), 0);
}

TEST(RenderTrailerTest, FullWidthTextHasNoBlankNorZero) {
    const std::string title(30, 'T');
    const Trailer trailer = Render(RecordWith(title.c_str(), "1999", ""));
    EXPECT_EQ(trailer.Field(trailer::kTitleOffset, 30), title);
    EXPECT_EQ(trailer.Field(trailer::kYearOffset, 4), "1999");
}

TEST(RenderTrailerTest, ParsedTrailerRendersBackBlankPadded) {
    // 10 + 19 + 1 = 30 bytes, with a zero at byte 28, so the last byte is track 7. Rendered again,
    // the 9 characters of text get 19 blanks to fill 28 bytes, and the zero and the 7 follow.
    const std::string comment = std::string("1999 live\0", 10) + std::string(19, '\0') + "\x07";
    const Trailer original =
        Trailer().Put(trailer::kYearOffset, "99").Put(trailer::kCommentOffset, comment);
    const Trailer rendered = Render(Parse(original));
    EXPECT_EQ(rendered.Field(trailer::kYearOffset, 4), "99  ");
    EXPECT_EQ(rendered.Field(trailer::kCommentOffset, 30),
              "1999 live" + std::string(19, ' ') + std::string("\0\x07", 2));
    EXPECT_EQ(rendered.bytes[trailer::kGenreOffset], 17);
}

// A comment of 29 or 30 bytes takes the track's bytes, as in ID3v1.0.
TEST(RenderTrailerTest, TrackWhileTheCommentLeavesItsTwoBytesFree) {
    struct Row {
        const char* name;
        std::string comment;
        unsigned char track;
        std::string field;  // the 30 bytes rendered
    };
    const std::string c28(28, 'c');
    // Up to 28 bytes of comment leave room for the zero and the track, so c28 with track 200 ends
    // in 00 C8. In Comment29 the 'd' takes byte 28, a blank fills byte 29, and the track is
    // dropped.
    const Row rows[] = {
        // Built by append: GCC 12 at -O3 falsely flags "x" + std::string (-Wrestrict).
        {"NoTrack", "x", 0, std::string("x").append(29, ' ')},
        {"ShortComment", "x", 9, std::string("x").append(27, ' ').append("\0\x09", 2)},
        {"EmptyComment", "", 1, std::string(28, ' ').append("\0\x01", 2)},
        {"Comment28", c28, 200, std::string(c28).append("\0\xC8", 2)},
        {"Comment29", c28 + "d", 200, c28 + "d "},
        {"Comment30", c28 + "de", 200, c28 + "de"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TagRecord record = RecordWith("Song", "99", row.comment.c_str());
        record.track = row.track;
        const Trailer trailer = Render(record);
        EXPECT_EQ(trailer.Field(trailer::kCommentOffset, 30), row.field);
        // TrackKept must agree with the rendered bytes: 200 for a comment of 28 bytes, 0 for one
        // of 29.
        EXPECT_EQ(TrackKept(record), row.comment.size() <= 28 ? row.track : 0);
        EXPECT_EQ(trailer.bytes[trailer::kGenreOffset], 0xFF);
    }
}

TEST(TrailingSpacesTest, TrimAndPad) {
    char text[] = "  a b  ";
    TrimTrailingSpaces(text);
    EXPECT_STREQ(text, "  a b");
    // Text of nothing but blanks makes the trimming run back to the very start.
    char blanks[] = "   ";
    TrimTrailingSpaces(blanks);
    EXPECT_STREQ(blanks, "");

    unsigned char field[6] = {'a', 'b', 0, 'z', 'z', '!'};
    // Padding starts at the first zero and overwrites the leftover 'z's behind it. The width is
    // one less than the array, so the '!' shows that it stops in time.
    PadWithSpaces(field, 5);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(field), 6), "ab   !");
}

TEST(GenreNameTest, NamesUnnamedAndNone) {
    struct Row {
        unsigned char genre;
        const char* name;
    };
    // 147 and 148 sit on either side of the end of the named genres; kNoGenre gives an empty text,
    // not "#".
    const Row rows[] = {
        {0, "Blues"},      {14, "R&B"}, {128, "Club-House"}, {140, "Contemporary Christian"},
        {147, "Synthpop"}, {148, "#"},  {200, "#"},          {254, "#"},
        {kNoGenre, ""}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.genre);
        EXPECT_STREQ(GenreName(row.genre), row.name);
    }
}

}  // namespace
