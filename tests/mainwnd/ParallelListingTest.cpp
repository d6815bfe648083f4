#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "platform/WorkPool.h"
#include "platform/fs/File.h"
#include "tests/mainwnd/MainWindowFixture.h"

namespace {

// Everything a listing leaves behind: the rows as shown and the records in
// their linked order, field by field.
struct Listing {
    std::vector<std::vector<std::string>> cells;
    std::vector<int> images;
    std::vector<std::vector<std::string>> records;

    bool operator==(const Listing&) const = default;
};

// A failure shows the rows and records, a line each, so that the one that
// differs can be found.
void PrintTo(const Listing& listing, std::ostream* out) {
    const auto line = [out](const std::vector<std::string>& texts) {
        *out << "\n ";
        for (const std::string& text : texts) *out << " [" << text << "]";
    };
    for (const std::vector<std::string>& cells : listing.cells) line(cells);
    *out << "\n images:";
    for (const int image : listing.images) *out << ' ' << image;
    for (const std::vector<std::string>& record : listing.records) line(record);
}

std::vector<std::string> Fields(const TagRecord& record) {
    return {record.tagId,
            record.title,
            record.artist,
            record.album,
            record.year,
            record.comment,
            std::to_string(record.track),
            std::to_string(record.genre),
            record.path,
            record.hasTag ? "tagged" : "untagged",
            record.unreadable ? "unreadable" : "readable",
            std::to_string(record.identity.device) + ":" + std::to_string(record.identity.inode)};
}

// The fields of the record of a file of the music folder.
std::vector<std::string> RecordOf(const Listing& listing, const std::string& name) {
    for (const std::vector<std::string>& record : listing.records) {
        if (record[8].ends_with("\\" + name)) return record;
    }
    ADD_FAILURE() << name << " is not listed";
    return std::vector<std::string>(Fields(TagRecord{}).size(), "not listed");
}

// The file rows come last, in the order of the linked records, and each shows
// its own record: the name its path ends in, and the fields of a tag read.
void ExpectRowsShowTheirRecords(const Listing& listing) {
    ASSERT_LE(listing.records.size(), listing.cells.size());
    const std::size_t firstFileRow = listing.cells.size() - listing.records.size();
    for (std::size_t i = 0; i < listing.records.size(); ++i) {
        const std::vector<std::string>& cells = listing.cells[firstFileRow + i];
        const std::vector<std::string>& record = listing.records[i];
        SCOPED_TRACE(cells[0]);
        EXPECT_TRUE(record[8].ends_with("\\" + cells[0]));
        const bool shown = record[9] == "tagged" && record[10] == "readable";
        for (std::size_t field = 1; field <= 5; ++field)
            EXPECT_EQ(cells[field], shown ? record[field] : "");
    }
}

constexpr int kSongs = 3000;

class ParallelListingTest : public MainWindowFixture {
  protected:
    void TearDown() override {
        platform::SetSequentialWork(false);
        MainWindowFixture::TearDown();
    }

    // A folder of many songs as a collection holds them, with every kind of
    // entry whose row a listing makes in its own way; more songs than a batch
    // of trailers takes, so that rows are made while the next batch is read.
    void MakeTree() {
        MakeFolder("music");
        MakeFolder("music/Sub Folder");
        MakeFolder("music/.hidden");
        for (int i = 0; i < kSongs; ++i) {
            const std::string number = std::to_string(i);
            // Every other tagged file carries an ID3v1.1 track number.
            const std::string track =
                i % 2 == 0 ? std::string(28, 'c') + '\0' + char(i / 3 % 250 + 1) : "";
            if (i % 3 == 0)
                WriteTagged(
                    "music/Track " + number + ".MP3",
                    {.title = "Title " + number, .artist = "Band", .comment = track, .genre = 7});
            else if (i % 3 == 1)
                WriteFile("music/caf\xC3\xA9 " + number + ".mp3", fixture::kAudio);
            else
                WriteFile("music/short" + number + ".mp3", "tiny");
        }
        WriteFile("music/cover.jpg", "jpeg");
        // Two names that differ only in case, names of one file, links that
        // lead to no song, and a FIFO.
        WriteTagged("music/song.mp3", {.title = "Lower"});
        WriteTagged("music/Song.mp3", {.title = "Upper"});
        WriteTagged("music/linked.mp3", {.title = "Linked"});
        ASSERT_EQ(link(C().Real("music/linked.mp3").c_str(), C().Real("music/also.mp3").c_str()),
                  0);
        ASSERT_EQ(symlink("linked.mp3", C().Real("music/pointer.mp3").c_str()), 0);
        ASSERT_EQ(symlink("cover.jpg", C().Real("music/elsewhere.mp3").c_str()), 0);
        ASSERT_EQ(symlink("nowhere.mp3", C().Real("music/dangling.mp3").c_str()), 0);
        ASSERT_EQ(mkfifo(C().Real("music/pipe.mp3").c_str(), 0644), 0);
        WriteTagged("music/held.mp3", {.title = "Held"});
    }

    Listing ListMusic() {
        Open("Music");
        Listing listing{{}, Images(), {}};
        for (int row = 0; row < RowCount(); ++row) {
            std::vector<std::string>& cells = listing.cells.emplace_back();
            for (int column = 0; column < 7; ++column)
                cells.push_back(m_driver.CellText(IDC_FILE_LIST, row, column));
        }
        for (const TagRecord* record = m_window->FirstRecord(); record != nullptr;
             record = record->next)
            listing.records.push_back(Fields(*record));
        Open("..");
        return listing;
    }
};

TEST_F(ParallelListingTest, EqualsTheListingOfOneFileAfterAnother) {
    MakeTree();
    CFile holder;
    ASSERT_TRUE(holder.Open(C().Program("music\\held.mp3").c_str(), CFile::modeRead));
    platform::SetSequentialWork(true);
    StartWindow();
    const Listing sequential = ListMusic();
    platform::SetSequentialWork(false);
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        EXPECT_EQ(ListMusic(), sequential);
    }
    ASSERT_EQ(sequential.records.size(), std::size_t{kSongs + 9});
    ExpectRowsShowTheirRecords(sequential);
    // What the two are compared in: a link reads its song, the same file;
    // other entries are unreadable; a track is read.
    EXPECT_EQ(RecordOf(sequential, "pointer.mp3")[11], RecordOf(sequential, "linked.mp3")[11]);
    EXPECT_NE(RecordOf(sequential, "linked.mp3")[11], "0:0");
    for (const char* other : {"elsewhere.mp3", "dangling.mp3", "pipe.mp3"})
        EXPECT_EQ(RecordOf(sequential, other)[10], "unreadable") << other;
    EXPECT_EQ(RecordOf(sequential, "track 0.mp3")[6], "1");
    EXPECT_TRUE(Boxes().empty());
}

// More entries than a part of the listing's passes takes, and more files than
// a batch of its trailers: the parts and batches join in the rows' order.
TEST_F(ParallelListingTest, AFolderOfManyPartsEqualsTheListingOfOneFileAfterAnother) {
    MakeFolder("music");
    constexpr int kEntries = 17000;
    for (int i = 0; i < kEntries; ++i) {
        const std::string name = "music/" + std::to_string(i * 7919 % kEntries);
        if (i % 5 == 0)
            WriteFile(name + ".txt", "not a song");
        else if (i % 5 == 1)
            WriteTagged(name + ".mp3", {.title = "Title " + std::to_string(i)});
        else
            WriteFile(name + ".mp3", fixture::kAudio);
    }
    platform::SetSequentialWork(true);
    StartWindow();
    const Listing sequential = ListMusic();
    platform::SetSequentialWork(false);
    EXPECT_EQ(ListMusic(), sequential);
    ASSERT_EQ(sequential.records.size(), std::size_t{kEntries / 5 * 4});
    ExpectRowsShowTheirRecords(sequential);
    std::vector<std::string> names;  // after ".."
    for (std::size_t row = 1; row < sequential.cells.size(); ++row)
        names.push_back(sequential.cells[row][0]);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}

}  // namespace
