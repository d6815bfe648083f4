/*
 * Tests how TagRecord loads, writes and removes the 128-byte trailer at the end of a music file. A
 * typical test writes a file through the fixture, loads a record from it, may change a field or
 * the file itself, then calls WriteTag or RemoveTag and compares the file's bytes with ones put
 * together by the helpers here. kAudio stands before the trailer and must come through unchanged.
 * Failed writes are also checked for the message they show, as Messages() returns it.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <ostream>
#include <string>

#include "TagFixture.h"
#include "platform/fs/File.h"
#include "tag/Genre.h"
#include "tag/TagRecord.h"
#include "tests/support/FixedField.h"

namespace {

using test_support::SetField;

// 300 bytes, more than a trailer's 128. Values run in steps of 7 modulo 256 (0, 7, up to 252, then
// 3), so every byte value occurs, zero included, while "TAG" cannot, as its letters are not 7
// apart.
const std::string kAudio = [] {
    std::string audio;
    for (int i = 0; i < 300; ++i) audio += static_cast<char>(i * 7);
    return audio;
}();

std::string Field(const std::string& text, std::size_t width) {
    // text must not be longer than width: the subtraction is unsigned and would wrap to a huge
    // count.
    return text + std::string(width - text.size(), ' ');
}

// Lays the fields out as 3 + 30 + 30 + 30 + 4 + 30 + 1 = 128 bytes, with album and comment blank
// and the genre last.
std::string TrailerOf(const std::string& title, const std::string& artist, const std::string& year,
                      unsigned char genre) {
    return "TAG" + Field(title, 30) + Field(artist, 30) + Field("", 30) + Field(year, 4) +
           Field("", 30) + static_cast<char>(genre);
}

const std::string kTrailer = TrailerOf("Old title", "Artist", "1999", 17);

class TagFileTest : public TagFixture {
  protected:
    TagRecord Load(const std::string& path) {
        TagRecord record{};
        record.next = &record;  // LoadTag must reset it
        record.LoadTag(path.c_str());
        return record;
    }
    void SetTitle(TagRecord& record, const char* title) { SetField(record.title, title); }
};

TEST_F(TagFileTest, LoadTagReadsTrailerAtTheEnd) {
    const std::string path = WriteFile("song.mp3", kAudio + kTrailer);
    const TagRecord record = Load(path);
    EXPECT_TRUE(record.hasTag);
    EXPECT_FALSE(record.unreadable);
    EXPECT_EQ(record.next, nullptr);
    EXPECT_STREQ(record.path, path.c_str());
    // The 21 spaces that pad the title to 30 bytes are gone. The year fills its 4 bytes, so the
    // record needs a fifth for the terminator.
    EXPECT_STREQ(record.title, "Old title");
    EXPECT_STREQ(record.year, "1999");
    EXPECT_EQ(record.genre, 17);
}

TEST_F(TagFileTest, FilesWithoutTrailerAtTheEndAreUntagged) {
    struct Row {
        const char* name;
        std::string bytes;
    };
    // The second row lacks just the genre byte; in the third, one byte after the trailer moves
    // "TAG" to 129 bytes before the end, where it does not count.
    const Row rows[] = {
        {"Empty", ""},
        {"ShorterThanTrailer", kTrailer.substr(0, 127)},
        {"TrailerNotAtTheEnd", kAudio + kTrailer + "x"},
        {"LowerCaseIdentifier", kAudio + "tag" + kTrailer.substr(3)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TagRecord record = Load(WriteFile("song.mp3", row.bytes));
        EXPECT_FALSE(record.hasTag);
        EXPECT_FALSE(record.unreadable);
        // An untagged record already holds the identifier. Its genre is kNoGenre, because 0 would
        // mean Blues.
        EXPECT_STREQ(record.tagId, "TAG");
        EXPECT_STREQ(record.title, "");
        EXPECT_EQ(record.genre, kNoGenre);
    }
}

TEST_F(TagFileTest, FileThatCannotBeOpenedIsUnreadable) {
    const TagRecord missing = Load(ProgramPath("missing.mp3"));
    EXPECT_TRUE(missing.unreadable);
    EXPECT_FALSE(missing.hasTag);

    const std::string path = WriteFile("song.mp3", kAudio + kTrailer);
    CFile holder;
    // While holder is open, a second open of the same file must fail, and Load must report that as
    // unreadable instead of passing the file off as untagged.
    ASSERT_TRUE(holder.Open(path.c_str(), CFile::modeRead));
    const TagRecord locked = Load(path);
    EXPECT_TRUE(locked.unreadable);
    EXPECT_FALSE(locked.hasTag);
    EXPECT_STREQ(locked.title, "");
    EXPECT_EQ(locked.genre, kNoGenre);
}

TEST_F(TagFileTest, WriteTagAppendsOnceThenOverwrites) {
    const std::string path = WriteFile("song.mp3", kAudio);
    TagRecord record = Load(path);
    SetTitle(record, "New title");
    SetField(record.year, "99");
    ASSERT_TRUE(record.WriteTag());
    EXPECT_TRUE(record.hasTag);
    EXPECT_EQ(ReadFile("song.mp3"), kAudio + TrailerOf("New title", "", "99", kNoGenre));

    SetTitle(record, "Second");
    ASSERT_TRUE(record.WriteTag());
    const TagRecord reread = Load(path);
    // 300 + 128 = 428 bytes: the second save replaced the first trailer. Appending again would
    // give 556.
    EXPECT_EQ(ReadFile("song.mp3").size(), kAudio.size() + 128);
    EXPECT_EQ(ReadFile("song.mp3").substr(0, kAudio.size()), kAudio);
    EXPECT_STREQ(reread.title, "Second");
    EXPECT_STREQ(reread.year, "99");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(TagFileTest, WriteTagMakesEmptyFileATrailer) {
    TagRecord record = Load(WriteFile("empty.mp3", ""));
    ASSERT_TRUE(record.WriteTag());
    const std::string bytes = ReadFile("empty.mp3");
    ASSERT_EQ(bytes.size(), 128u);
    EXPECT_EQ(bytes.substr(0, 3), "TAG");
    EXPECT_EQ(static_cast<unsigned char>(bytes[127]), 0xFF);
}

TEST_F(TagFileTest, RemoveTagCutsTrailerAndWriteTagAppendsAgain) {
    const std::string path = WriteFile("song.mp3", kAudio + kTrailer);
    TagRecord record = Load(path);
    ASSERT_TRUE(record.RemoveTag());
    EXPECT_EQ(ReadFile("song.mp3"), kAudio);
    EXPECT_FALSE(record.hasTag);
    EXPECT_STREQ(record.title, "");
    EXPECT_STREQ(record.tagId, "TAG");
    // The fields are emptied but the path is kept: the WriteTag below needs it to find the file.
    EXPECT_STREQ(record.path, path.c_str());
    EXPECT_EQ(record.genre, kNoGenre);

    ASSERT_TRUE(record.WriteTag());
    EXPECT_EQ(ReadFile("song.mp3").size(), kAudio.size() + 128);
    EXPECT_EQ(ReadFile("song.mp3").substr(0, kAudio.size()), kAudio);
}

// Another program changed the file after the record was made.
TEST_F(TagFileTest, WriteTagLooksAtTheFileNotAtTheRecord) {
    struct Row {
        const char* name;
        std::string before;  // when the record is made
        std::string after;   // when WriteTag runs
        std::string kept;    // the bytes before the new trailer
    };
    // 50 bytes are fewer than a trailer's 128, so a position counted back from the end would fall
    // before the start of the file.
    const std::string shortened = kAudio.substr(0, 50);
    const Row rows[] = {
        {"TrailerStripped", kAudio + kTrailer, kAudio, kAudio},
        {"ShortenedBelowTrailerSize", kAudio + kTrailer, shortened, shortened},
        {"TrailerAddedMeanwhile", kAudio, kAudio + kTrailer, kAudio},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TagRecord record = Load(WriteFile("song.mp3", row.before));
        // Changes the file behind the record: in the third row hasTag is still false, and the
        // trailer now there must be overwritten, leaving 428 bytes and not 556.
        WriteFile("song.mp3", row.after);
        SetTitle(record, "Mine");
        ASSERT_TRUE(record.WriteTag());
        const std::string bytes = ReadFile("song.mp3");
        ASSERT_EQ(bytes.size(), row.kept.size() + 128);
        EXPECT_EQ(bytes.substr(0, row.kept.size()), row.kept);
        EXPECT_STREQ(Load(ProgramPath("song.mp3")).title, "Mine");
    }
}

TEST_F(TagFileTest, RemoveTagCutsNothingWhenTrailerIsGone) {
    TagRecord record = Load(WriteFile("song.mp3", kAudio + kTrailer));
    WriteFile("song.mp3", kAudio);
    // Going by hasTag here would cut 128 bytes of audio and leave 172. The refusal also leaves the
    // record as it was.
    EXPECT_FALSE(record.RemoveTag());
    EXPECT_EQ(ReadFile("song.mp3"), kAudio);
    EXPECT_TRUE(record.hasTag);
    EXPECT_STREQ(record.title, "Old title");
}

// A trailer as other programs write it, byte by byte.
std::string Padded(const std::string& text, std::size_t width, char fill) {
    return text + std::string(width - text.size(), fill);
}

// comment must be exactly 30 bytes to make 128 in all. The last byte, 0x11, is genre 17.
std::string TrailerWithComment(const std::string& comment, char fill) {
    return "TAG" + Padded("Title", 30, fill) + Padded("Artist", 30, fill) +
           Padded("Album", 30, fill) + Padded("99", 4, fill) + comment + '\x11';
}

// An ID3v1.1 comment: 28 bytes of text, a zero byte and the track number, 30 in all. The zero is
// added as a char, since a string literal holding it would append nothing.
std::string V11Comment(const std::string& text, char fill, char track) {
    return Padded(text, 28, fill) + '\0' + track;
}

void SetFieldAt(TagRecord& record, std::size_t offset, const std::string& text) {
    switch (offset) {
        case trailer::kTitleOffset:
            return SetField(record.title, text);
        case trailer::kAlbumOffset:
            return SetField(record.album, text);
        case trailer::kYearOffset:
            return SetField(record.year, text);
        default:
            ASSERT_EQ(offset, trailer::kCommentOffset);
            return SetField(record.comment, text);
    }
}

// One field is saved; every other byte of the file stays as it was.
struct SaveOneFieldCase {
    const char* name;
    std::string before;   // the trailer on disk
    std::size_t offset;   // of the saved field in the trailer
    std::string text;     // saved into it
    std::string written;  // the bytes of that field afterwards
    unsigned char track;  // the record's track after the save, as read back
};

TEST_F(TagFileTest, SavingOneFieldKeepsEveryOtherByte) {
    const std::string c28(28, 'c');
    const std::string v11 = TrailerWithComment(V11Comment("Live", ' ', '\x07'), ' ');
    // The typed comments probe the limit of ID3v1.1. With 28 letters, the zero byte and track 7
    // still fit; a 29th letter takes the zero's place, so a space follows it and the track becomes
    // 0. In the zero-padded rows the saved field is filled with spaces while the others keep their
    // zeros.
    const SaveOneFieldCase rows[] = {
        {"V10", TrailerWithComment(Padded("Comment", 30, ' '), ' '), trailer::kAlbumOffset,
         "New album", Padded("New album", 30, ' '), 0},
        {"V11Track", v11, trailer::kAlbumOffset, "New album", Padded("New album", 30, ' '), 7},
        {"V11Comment28Kept", TrailerWithComment(V11Comment(c28, ' ', '\x07'), ' '),
         trailer::kTitleOffset, "New title", Padded("New title", 30, ' '), 7},
        {"Comment28TypedOverV11", v11, trailer::kCommentOffset, c28, c28 + std::string("\0\x07", 2),
         7},
        {"Comment29TypedOverV11", v11, trailer::kCommentOffset, c28 + "d", c28 + "d ", 0},
        {"Comment30TypedOverV11", v11, trailer::kCommentOffset, c28 + "de", c28 + "de", 0},
        {"ZeroPaddedV10", TrailerWithComment(Padded("Comment", 30, '\0'), '\0'),
         trailer::kAlbumOffset, "New album", Padded("New album", 30, ' '), 0},
        {"ZeroPaddedV11", TrailerWithComment(V11Comment("Live", '\0', '\x0C'), '\0'),
         trailer::kYearOffset, "2024", "2024", 12},
        {"ZeroPaddedV11CommentTyped", TrailerWithComment(V11Comment("Live", '\0', '\x0C'), '\0'),
         trailer::kCommentOffset, "Studio", Padded("Studio", 28, ' ') + std::string("\0\x0C", 2),
         12},
    };
    for (const SaveOneFieldCase& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(row.before.size(), trailer::kSize);
        const std::string path = WriteFile("song.mp3", kAudio + row.before);
        TagRecord record = Load(path);
        SetFieldAt(record, row.offset, row.text);
        ASSERT_TRUE(record.WriteTag());

        std::string expected = kAudio + row.before;
        expected.replace(kAudio.size() + row.offset, row.written.size(), row.written);
        EXPECT_EQ(ReadFile("song.mp3"), expected);
        // WriteTag must bring the record's own track up to date without a reload: after a
        // 29-letter comment it goes from 7 to 0.
        EXPECT_EQ(record.track, row.track);
        EXPECT_EQ(Load(path).track, row.track);
    }
}

enum class Blocker { ReadOnly, Locked };

const char* NameOf(Blocker blocker) {
    return blocker == Blocker::ReadOnly ? "ReadOnly" : "Locked";
}

void PrintTo(Blocker blocker, std::ostream* out) {
    *out << NameOf(blocker);
}

class BlockedFileTest : public TagFileTest, public testing::WithParamInterface<Blocker> {
  protected:
    // Makes the file impossible to open for writing; the lock lasts as long as holder.
    void Block(const std::string& name, CFile& holder) {
        if (GetParam() == Blocker::ReadOnly) {
            MakeReadOnly(name);
        } else {
            ASSERT_TRUE(holder.Open(ProgramPath(name).c_str(), CFile::modeRead));
        }
    }
};

TEST_P(BlockedFileTest, WriteTagFailsWithMessageAndChangesNothing) {
    const std::string path = WriteFile("song.mp3", kAudio);
    TagRecord record = Load(path);
    CFile holder;
    // Comes after Load: with the lock already held, the record would be unreadable and WriteTag
    // refused for that reason instead.
    Block("song.mp3", holder);
    SetTitle(record, "New");
    EXPECT_FALSE(record.WriteTag());
    EXPECT_FALSE(record.hasTag);
    EXPECT_EQ(ReadFile("song.mp3"), kAudio);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, "Unable to write tag to " + path);
    EXPECT_EQ(Messages()[0].caption, "Error");
    EXPECT_EQ(Messages()[0].owner, nullptr);
}

// Unlike WriteTag, a failed RemoveTag shows no message; the caller learns of it from the result
// alone.
TEST_P(BlockedFileTest, RemoveTagFailsSilentlyAndChangesNothing) {
    TagRecord record = Load(WriteFile("song.mp3", kAudio + kTrailer));
    CFile holder;
    Block("song.mp3", holder);
    EXPECT_FALSE(record.RemoveTag());
    EXPECT_TRUE(record.hasTag);
    EXPECT_STREQ(record.title, "Old title");
    EXPECT_EQ(ReadFile("song.mp3"), kAudio + kTrailer);
    EXPECT_TRUE(Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Blockers, BlockedFileTest,
                         testing::Values(Blocker::ReadOnly, Blocker::Locked),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

// holder closes at the end of the inner block, so the file can be opened when WriteTag runs and
// the refusal comes from the record's unreadable flag. Such a record has empty fields, and saving
// them could wipe a tag that it never read.
TEST_F(TagFileTest, UnreadableRecordStaysRefusedAfterTheFileIsFree) {
    const std::string path = WriteFile("song.mp3", kAudio);
    TagRecord record{};
    {
        CFile holder;
        ASSERT_TRUE(holder.Open(path.c_str(), CFile::modeRead));
        record = Load(path);
    }
    ASSERT_TRUE(record.unreadable);
    EXPECT_FALSE(record.WriteTag());
    EXPECT_EQ(ReadFile("song.mp3"), kAudio);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, "Unable to write tag to " + path);
}

// A file size limit makes the append stop part way.
TEST_F(TagFileTest, FailedAppendIsCutBack) {
    const std::string path = WriteFile("song.mp3", kAudio);
    TagRecord record = Load(path);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default; ignored, the write
    // fails with an error instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // At most 10 of the trailer's 128 bytes fit. Lowering just the soft limit lets it be raised
    // again afterwards.
    limited.rlim_cur = kAudio.size() + 10;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const bool written = record.WriteTag();
    // The limit holds for the whole process, so it is lifted before the checks, which may
    // themselves write output or leave the test.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_FALSE(record.hasTag);
    EXPECT_EQ(ReadFile("song.mp3"), kAudio);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, "Unable to write tag to " + path);
}

}  // namespace
