/*
 * Exercises CFile on real files in a temporary drive: which names and links open at all, who may
 * hold a file at the same time, and how reading, writing and changing the length behave. Each case
 * starts with a song.mp3 of ten digits. Cases that need a second process, a resource limit or an
 * alarm run in a child and hand back a number to compare. Refused locks are simulated by system
 * calls of the test's own, in force for the length of a scope.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/fs/File.h"
#include "platform/fs/FileSystemCalls.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDrive.h"

namespace {

using test_support::TempDrive;

const unsigned kModes[] = {CFile::modeRead, CFile::modeWrite, CFile::modeReadWrite};

class FileTest : public ::testing::Test {
  protected:
    TempDrive drive;
    // Built from drive, so it has to be declared after it.
    const std::string song = drive.Program("song.mp3");

    void SetUp() override { drive.Write("song.mp3", "0123456789"); }
};

TEST_F(FileTest, HeldFileCannotBeOpenedAgainInThisOrAnotherProcess) {
    // Goes through all nine pairs of modes. Reading with reading is among them: even two readers
    // exclude each other.
    for (unsigned held : kModes) {
        for (unsigned second : kModes) {
            SCOPED_TRACE(testing::Message() << "held " << held << ", second " << second);
            CFile first;
            ASSERT_TRUE(first.Open(song.c_str(), held));
            CFile again;
            EXPECT_FALSE(again.Open(song.c_str(), second));
            EXPECT_EQ(test_support::RunInChild([&] {
                          CFile inChild;
                          return inChild.Open(song.c_str(), second) ? 1 : 0;
                      }),
                      0);
            ASSERT_TRUE(first.Close());
            // The object whose open was refused is still usable once the first has let go. Both
            // are destroyed at the end of the pass, which must release the file, or the next pass
            // could not open it.
            EXPECT_TRUE(again.Open(song.c_str(), second));
        }
    }
}

// Locks that the system refuses a number of times before it grants them.
class RefusingLocks : public platform::FileSystemCalls {
  public:
    explicit RefusingLocks(int refusals) : m_refusals(refusals) {}
    // With 3 refusals, three calls fail with EWOULDBLOCK, as flock does for a lock held elsewhere,
    // and the fourth goes to the real system call.
    int Lock(int fd, int operation) const override {
        if (m_refusals == 0) return FileSystemCalls::Lock(fd, operation);
        --m_refusals;
        errno = EWOULDBLOCK;
        return -1;
    }

  private:
    // Mutable because Lock is const and still has to count down.
    mutable int m_refusals;
};

// A lock refused for a moment is asked for again; one that stays refused is a
// file held elsewhere.
TEST_F(FileTest, ALockRefusedForAMomentOpensTheFileAndOneNeverGrantedDoesNot) {
    // 1000 refusals stand for a lock that is never granted: the open has to give up before it has
    // asked that often.
    const struct {
        int refusals;
        bool opens;
    } cases[] = {{1, true}, {3, true}, {1000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusals);
        const RefusingLocks calls(c.refusals);
        const platform::FileSystemCallsScope scope(calls);
        CFile file;
        EXPECT_EQ(file.Open(song.c_str(), CFile::modeReadWrite), c.opens);
    }
}

TEST_F(FileTest, FileWithoutWriteBitIsReadOnlyAlsoForRoot) {
    test_support::SetMode(drive.Real("song.mp3"), 0444);
    CFile file;
    // The system lets root write whatever the mode bits say, so this holds for root only if the
    // open looks at the write bits itself.
    EXPECT_FALSE(file.Open(song.c_str(), CFile::modeWrite));
    EXPECT_FALSE(file.Open(song.c_str(), CFile::modeReadWrite));
    EXPECT_TRUE(file.Open(song.c_str(), CFile::modeRead));
}

TEST_F(FileTest, OpensOnlyExistingRegularFilesAndCreatesNothing) {
    drive.MakeFolder("folder.mp3");
    for (const char* name : {"missing.mp3", "folder.mp3", ""}) {
        for (unsigned mode : kModes) {
            SCOPED_TRACE(testing::Message() << name << ", mode " << mode);
            CFile file;
            EXPECT_FALSE(file.Open(drive.Program(name).c_str(), mode));
        }
    }
    EXPECT_FALSE(test_support::Exists(drive.Real("missing.mp3")));
}

// In a child with an alarm, so that an open waiting for a writer fails the test
// instead of hanging it.
TEST_F(FileTest, FifoWithTheNameOfASongFailsToOpenWithoutWaiting) {
    ASSERT_EQ(mkfifo(drive.Real("fifo.mp3").c_str(), 0644), 0);
    const std::string fifo = drive.Program("fifo.mp3");
    EXPECT_EQ(test_support::RunInChild([&] {
                  alarm(10);
                  int opened = 0;
                  // Opening a FIFO normally waits for the other end: a reader for a writer, a
                  // writer for a reader. The sum counts the modes that opened, so 0 means that
                  // each was refused.
                  for (unsigned mode : kModes) opened += CFile().Open(fifo.c_str(), mode) ? 1 : 0;
                  return opened;
              }),
              0);
}

TEST_F(FileTest, ReadsWritesAndSetsLengthAtSeekPositions) {
    CFile file;
    ASSERT_TRUE(file.Open(song.c_str(), CFile::modeReadWrite));
    std::uint64_t length = 0;
    ASSERT_TRUE(file.GetLength(length));
    EXPECT_EQ(length, 10u);
    char bytes[8] = {};
    std::size_t bytesRead = 0;
    // Four back from the end of ten bytes is position 6. The read asks for eight bytes and gets
    // the four that are left, which counts as success with bytesRead at 4.
    ASSERT_TRUE(file.Seek(-4, CFile::end));
    ASSERT_TRUE(file.Read(bytes, sizeof bytes, bytesRead));
    EXPECT_EQ(std::string(bytes, bytesRead), "6789");
    ASSERT_TRUE(file.Seek(0, CFile::end));
    ASSERT_TRUE(file.Write("AB", 2));
    // Writing AB at the end made the length and the position 12, so going back 12 reaches the
    // start, where x replaces the 0.
    ASSERT_TRUE(file.Seek(-12, CFile::current));
    ASSERT_TRUE(file.Write("x", 1));
    // A position before the start of the file is refused.
    EXPECT_FALSE(file.Seek(-1, CFile::begin));
    ASSERT_TRUE(file.GetLength(length));
    EXPECT_EQ(length, 12u);
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(drive.Read("song.mp3"), "x123456789AB");

    // A closed CFile can be opened again.
    ASSERT_TRUE(file.Open(song.c_str(), CFile::modeReadWrite));
    ASSERT_TRUE(file.SetLength(3));
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(drive.Read("song.mp3"), "x12");
}

TEST_F(FileTest, ReadOnlyOpenCannotWriteAndClosedFileDoesNothing) {
    CFile file;
    ASSERT_TRUE(file.Open(song.c_str(), CFile::modeRead));
    EXPECT_FALSE(file.Write("x", 1));
    EXPECT_FALSE(file.SetLength(0));
    ASSERT_TRUE(file.Close());
    std::uint64_t length = 0;
    EXPECT_FALSE(file.GetLength(length));
    // The file was closed above, so a second Close has nothing to close and reports that.
    EXPECT_FALSE(file.Close());
    EXPECT_EQ(drive.Read("song.mp3"), "0123456789");
}

// A write beyond the file size limit fails part-way; the file keeps its old
// length, with no part of the write left behind.
TEST_F(FileTest, WriteFailingPartWayIsReportedAndLeavesFileAsItWas) {
    const int outcome = test_support::RunInChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        // The file has ten bytes and may grow to 14, so four of the 128 bytes fit before the
        // system refuses the rest. Those four must be gone again afterwards.
        const rlimit limit{14, 14};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
        CFile file;
        // Each step that can go wrong has its own number: 3 for the limit, 2 for opening or
        // seeking, 1 for a write that wrongly succeeds and 4 for closing.
        if (!file.Open(song.c_str(), CFile::modeWrite) || !file.Seek(0, CFile::end)) return 2;
        const std::string tail(128, 'T');
        if (file.Write(tail.data(), tail.size())) return 1;
        return file.Close() ? 0 : 4;
    });
    EXPECT_EQ(outcome, 0);
    EXPECT_EQ(drive.Read("song.mp3"), "0123456789");
}

struct LinkCase {
    const char* name;
    const char* target;  // where link.mp3 leads, from the drive root
    bool opens;
};

const LinkCase kLinks[] = {
    {"ToASongInAFolder", "music/song.MP3", true},
    {"ToAFileNotNamedLikeASong", "music/notes.txt", false},
    {"ToTheNullDevice", "/dev/null", false},
    {"ToAFolderNamedLikeASong", "music/folder.mp3", false},
    {"ToALinkToASong", "music/hop.mp3", true},
    {"Nowhere", "missing.mp3", false},
    {"ToItself", "link.mp3", false},
};

// A link is followed only to a regular file whose own name ends in .mp3; an
// open file tells which file it reached.
TEST_F(FileTest, OpensALinkOnlyWhenItLeadsToASong) {
    drive.MakeFolder("music");
    drive.MakeFolder("music/folder.mp3");
    drive.Write("music/song.MP3", "song");
    drive.Write("music/notes.txt", "notes");
    // The target is relative and so is resolved from the music folder. A link.mp3 that leads here
    // passes through two links before it reaches song.MP3.
    ASSERT_EQ(symlink("song.MP3", drive.Real("music/hop.mp3").c_str()), 0);
    struct stat songInfo {};
    ASSERT_EQ(stat(drive.Real("music/song.MP3").c_str(), &songInfo), 0);
    for (const LinkCase& link : kLinks) {
        SCOPED_TRACE(link.name);
        // A target with a leading slash, such as /dev/null, is used as it stands; the others are
        // made absolute under the drive's real folder.
        const std::string target = link.target[0] == '/' ? link.target : drive.Real(link.target);
        ASSERT_EQ(symlink(target.c_str(), drive.Real("link.mp3").c_str()), 0);
        for (unsigned mode : kModes) {
            CFile file;
            EXPECT_EQ(file.Open(drive.Program("link.mp3").c_str(), mode), link.opens);
            if (!link.opens) continue;
            // The identity is that of the song at the end of the links and not of a link on the
            // way.
            EXPECT_EQ(file.Identity(), (FileIdentity{songInfo.st_dev, songInfo.st_ino}));
        }
        // Removes the link and not its target, as symlink would fail in the next row if the name
        // were still taken.
        ASSERT_EQ(unlink(drive.Real("link.mp3").c_str()), 0);
    }
    EXPECT_EQ(drive.Read("music/notes.txt"), "notes");
}

}  // namespace
