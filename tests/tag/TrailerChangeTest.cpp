/*
 * Tests that RestoreTrailer takes back what WriteTag or RemoveTag did to the end of a file, and
 * that it refuses when the file is no longer as they left it. Save and Remove write song.mp3 with
 * a fixed old modification time, make the change and return the path with the TrailerChange it
 * filled in. A test then restores straight away, or first alters, replaces, protects, deletes or
 * locks the file and expects an error. The file name is shared, so a test works on one change at a
 * time.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "TagFixture.h"
#include "tag/TagRecord.h"
#include "tag/TrailerChange.h"
#include "tests/support/FixedField.h"

namespace {

// Longer than a 128-byte trailer, and all 'U', so no part of it can pass for a "TAG" identifier.
const std::string kAudio(300, '\x55');

// The parts add up to 3 + 30 + 30 + 30 + 4 + 30 + 1 = 128 bytes. The title may have at most 30
// characters, since the unsigned subtraction would wrap beyond that.
std::string TrailerOf(const std::string& title) {
    // An album padded with zero bytes, as other programs write it.
    return "TAG" + title + std::string(30 - title.size(), ' ') + std::string(30, ' ') + "Album" +
           std::string(25, '\0') + "1999" + std::string(30, ' ') + '\x11';
}

// The file as a write or a cut left it, and what taking that back needs.
struct Changed {
    std::string path;
    TrailerChange change;
};

class TrailerChangeTest : public TagFixture {
  protected:
    // A file whose modification time no write today gives.
    std::string WriteOld(const std::string& bytes) {
        const std::string path = WriteFile("song.mp3", bytes);
        // The access time comes first, then the modification time. The odd nanoseconds expose a
        // restore that brings back whole seconds only.
        const timespec times[2] = {{1'000'000'000, 0}, {1'234'567'890, 123'456'789}};
        EXPECT_EQ(utimensat(AT_FDCWD, Real().c_str(), times, 0), 0);
        return path;
    }
    std::string Real() const { return RealPath("song.mp3"); }
    Changed Save(const std::string& bytes) {
        const std::string path = WriteOld(bytes);
        TagRecord record{};
        // WriteTag is given no path, so the record has to learn it here.
        record.LoadTag(path.c_str());
        test_support::SetField(record.title, "Saved");
        TrailerChange change;
        EXPECT_TRUE(record.WriteTag(&change));
        return {path, change};
    }
    Changed Remove(const std::string& bytes) {
        const std::string path = WriteOld(bytes);
        TagRecord record{};
        record.LoadTag(path.c_str());
        TrailerChange change;
        EXPECT_TRUE(record.RemoveTag(&change));
        return {path, change};
    }
    timespec Modified() const {
        struct stat info {};
        EXPECT_EQ(stat(Real().c_str(), &info), 0);
        return info.st_mtim;
    }
};

struct ChangeRow {
    const char* name;
    std::string bytes;
    bool remove;
};

// GoogleTest finds this by its name and prints the row's name with it, instead of the raw bytes of
// the struct.
void PrintTo(const ChangeRow& row, std::ostream* out) {
    *out << row.name;
}

class TrailerChangeRestoreTest : public TrailerChangeTest,
                                 public testing::WithParamInterface<ChangeRow> {};

// Every byte and the modification time come back: an overwritten trailer, an
// appended one cut off again, a cut one appended again.
TEST_P(TrailerChangeRestoreTest, RestoreGivesTheFileItsOldEndingAndTime) {
    const ChangeRow& row = GetParam();
    const Changed changed = row.remove ? Remove(row.bytes) : Save(row.bytes);
    // Without a real change here, the comparison after the restore would pass for nothing.
    ASSERT_NE(ReadFile("song.mp3"), row.bytes);
    EXPECT_TRUE(RestoreTrailer(changed.path.c_str(), changed.change));
    EXPECT_EQ(ReadFile("song.mp3"), row.bytes);
    EXPECT_EQ(Modified().tv_sec, 1'234'567'890);
    EXPECT_EQ(Modified().tv_nsec, 123'456'789);
    EXPECT_TRUE(Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Changes, TrailerChangeRestoreTest,
                         testing::Values(ChangeRow{"Overwritten", kAudio + TrailerOf("Old"), false},
                                         ChangeRow{"Appended", kAudio, false},
                                         ChangeRow{"AppendedToEmpty", "", false},
                                         ChangeRow{"Cut", kAudio + TrailerOf("Old"), true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A file that is no longer as the change left it keeps every byte.
TEST_F(TrailerChangeTest, AFileChangedSinceIsLeftAsItIs) {
    struct Row {
        const char* name;
        bool remove;
        void (*change)(const std::string& real);  // on the file's real path
        TransferError error;
    };
    // The lambdas capture nothing, which lets them convert to the plain function pointer in Row.
    // The first row swaps in a trailer of the same length, so the file's size alone cannot give
    // the change away.
    const Row rows[] = {
        {"another trailer", false,
         [](const std::string& real) {
             test_support::WriteBytes(real, kAudio + TrailerOf("Other"));
         },
         TransferError::Changed},
        {"longer since the cut", true,
         [](const std::string& real) { test_support::WriteBytes(real, kAudio + "more"); },
         TransferError::Changed},
        {"another file", false,
         [](const std::string& real) {
             // The bytes stay the same, but the rename puts another inode under the old name.
             test_support::WriteBytes(real + ".new", test_support::ReadBytes(real));
             ASSERT_EQ(std::rename((real + ".new").c_str(), real.c_str()), 0);
         },
         TransferError::Changed},
        {"read-only", false, [](const std::string& real) { test_support::SetMode(real, 0444); },
         TransferError::NoPermission},
        {"gone", false, [](const std::string& real) { ASSERT_EQ(unlink(real.c_str()), 0); },
         TransferError::NotFound},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string bytes = kAudio + TrailerOf("Old");
        const Changed changed = row.remove ? Remove(bytes) : Save(bytes);
        row.change(Real());
        // Looked at after the row's change, because that is the state a refused restore must
        // leave. The "gone" row has no file to read.
        const bool exists = test_support::Exists(Real());
        const std::string before = exists ? ReadFile("song.mp3") : "";
        EXPECT_EQ(RestoreTrailer(changed.path.c_str(), changed.change).error, row.error);
        if (exists) {
            EXPECT_EQ(ReadFile("song.mp3"), before);
        }
        // The next round must start with a new file: one left at mode 0444 would not open for
        // writing.
        unlink(Real().c_str());
    }
}

TEST_F(TrailerChangeTest, AFileThatAnotherProgramHoldsLockedIsInUse) {
    const Changed changed = Save(kAudio);
    const std::string saved = ReadFile("song.mp3");
    // flock locks belong to the open file description, so a second open in this same process
    // conflicts just as another program's would. Closing it drops the lock.
    const int held = open(Real().c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    EXPECT_EQ(RestoreTrailer(changed.path.c_str(), changed.change).error, TransferError::InUse);
    close(held);
    EXPECT_EQ(ReadFile("song.mp3"), saved);
}

}  // namespace
