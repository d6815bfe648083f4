/*
 * Moves, copies and deletes files by program paths such as c:\song.mp3 and checks the outcome on
 * the real files underneath with stat, rename and the like. The main fixture gives each case a
 * fresh drive with a song and a Dest folder that already holds a file, and runs it once with and
 * once without a folder reuse scope. Failures are brought about by real means: name clashes,
 * permission bits, a read-only mount, or a file size limit set in a child process. The last
 * fixture puts two drives on different file systems, where a move has to copy the data and then
 * remove the source.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <optional>

#include "platform/fs/FileOps.h"
#include "platform/fs/FolderReuseScope.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDrive.h"
#include "tests/support/WithoutPermissionOverride.h"

namespace {

using test_support::Exists;
using test_support::TempDrive;

// Follows links, so for a link this describes the file it leads to. When stat fails the test is
// marked as failed but goes on with the zeroed struct.
struct stat StatOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info;
}

// Gives path a mode and a modification time that a fresh file would not have.
void MakeDistinct(const std::string& path) {
    test_support::SetMode(path, 0640);
    // The first entry is the access time and the second the modification time. They differ so that
    // a copy that mixed them up would show, and the nanoseconds catch one that keeps whole seconds
    // only.
    const timespec times[2] = {{1'000'000'000, 0}, {1'234'567'890, 123'456'789}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Compares the copy with the values MakeDistinct sets, not with those of original. That file only
// has to exist, to show by its inode that the copy is a file of its own.
void ExpectSameModeAndTime(const std::string& copy, const std::string& original) {
    const struct stat copied = StatOf(copy);
    // 0100640 is the type bits of a regular file, 0100000, together with the permissions 0640.
    EXPECT_EQ(copied.st_mode, 0100640u);
    EXPECT_EQ(copied.st_mtim.tv_sec, 1'234'567'890);
    EXPECT_EQ(copied.st_mtim.tv_nsec, 123'456'789);
    EXPECT_NE(copied.st_ino, StatOf(original).st_ino);
}

// Runs body in a child that may not grow any file beyond limit bytes.
int WithFileSizeLimit(rlim_t limit, const std::function<TransferResult()>& body) {
    // The limit is set in a child because it would otherwise stay in force for the tests that
    // follow. The outcome is 0 when body failed, 1 when it succeeded and 2 when the limit could
    // not be set, so that a broken setup is not taken for the failure a caller expects.
    return test_support::RunInChild([&] {
        // Growing a file past the limit raises SIGXFSZ, which ends the process by default. With
        // the signal ignored the write fails with an error instead, and body gets to report it.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit fileSize{limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &fileSize) != 0) return 2;
        return body() ? 1 : 0;
    });
}

// Each case runs as one action would, and as a step of one that goes over many
// files, while folders are reused: the source's folder is then the one held open.
class FileOpsTest : public testing::TestWithParam<bool> {
  protected:
    TempDrive drive;
    // Empty in the runs without reuse. Declared after drive, so that the scope ends before the
    // drive it works on is destroyed.
    std::optional<platform::FolderReuseScope> reuse;

    void SetUp() override {
        drive.MakeFolder("Dest");
        drive.Write("Song.mp3", "song");
        drive.Write("Dest/Taken.mp3", "taken");
        // The scope begins only after the files are laid out, so the setup itself does not run
        // under it.
        if (GetParam()) reuse.emplace();
    }
    TransferResult Move(const std::string& from, const std::string& to) {
        return MoveFile(drive.Program(from).c_str(), drive.Program(to).c_str());
    }
    TransferResult Copy(const std::string& from, const std::string& to, bool failIfExists = true) {
        return CopyFile(drive.Program(from).c_str(), drive.Program(to).c_str(), failIfExists);
    }
};

TEST_P(FileOpsTest, NeitherMoveNorCopyReplacesAnExistingName) {
    // The same existing file in its own spelling, in lower case and in upper case. Names match
    // whatever their case, although the file system below keeps them apart.
    for (const char* target : {"dest\\Taken.mp3", "dest\\taken.mp3", "DEST\\TAKEN.MP3"}) {
        SCOPED_TRACE(target);
        EXPECT_FALSE(Move("song.mp3", target));
        EXPECT_FALSE(Copy("song.mp3", target));
        EXPECT_EQ(drive.Read("Song.mp3"), "song");
        EXPECT_EQ(drive.Read("Dest/Taken.mp3"), "taken");
    }
    EXPECT_FALSE(Copy("song.mp3", "SONG.mp3")) << "a file is not copied onto itself";
    // The target is the very name the file has on disk, so there is nothing to rename and the move
    // fails. A target that differs in case does succeed, as the next test shows.
    EXPECT_FALSE(Move("song.mp3", "Song.mp3"));
    EXPECT_EQ(drive.Read("Song.mp3"), "song");
}

TEST_P(FileOpsTest, MovesIntoAnotherFolderAndRenamesChangingOnlyTheCase) {
    // The only entry that matches the target is the source itself, so this is no clash.
    ASSERT_TRUE(Move("song.mp3", "song.MP3"));
    EXPECT_EQ(drive.Read("song.MP3"), "song");
    EXPECT_FALSE(Exists(drive.Real("Song.mp3")));
    // The entry is called song.MP3 by now. Finding it as song.mp3 shows that the lookup keeps up
    // with the move just made, also while folders are reused.
    ASSERT_TRUE(Move("song.mp3", "dest\\New.mp3"));
    EXPECT_EQ(drive.Read("Dest/New.mp3"), "song");
    EXPECT_FALSE(Exists(drive.Real("song.MP3")));
}

TEST_P(FileOpsTest, MissingSourceOrTargetFolderOrADriveRootChangesNothing) {
    EXPECT_FALSE(Move("missing.mp3", "dest\\x.mp3"));
    EXPECT_FALSE(Move("song.mp3", "missing\\x.mp3"));
    EXPECT_FALSE(Copy("song.mp3", "missing\\x.mp3"));
    // A target that ends in a backslash names a folder but no file in it.
    EXPECT_FALSE(Move("song.mp3", "dest\\"));
    // Makes d: a drive that exists, so that the two moves below fail because of their source and
    // not for want of a target.
    TempDrive other('d');
    EXPECT_FALSE(MoveFile("c:\\", "d:\\moved")) << "a drive root is not moved";
    EXPECT_FALSE(MoveFile("c:", "d:\\moved"));
    EXPECT_EQ(drive.Read("Song.mp3"), "song");
}

TEST_P(FileOpsTest, CopyKeepsDataModeAndModificationTime) {
    MakeDistinct(drive.Real("Song.mp3"));
    ASSERT_TRUE(Copy("song.mp3", "dest\\Copy.mp3"));
    EXPECT_EQ(drive.Read("Dest/Copy.mp3"), "song");
    EXPECT_EQ(drive.Read("Song.mp3"), "song");
    ExpectSameModeAndTime(drive.Real("Dest/Copy.mp3"), drive.Real("Song.mp3"));
}

// What a move and a copy give for taking them back: the file under its new name,
// the old name as it was on disk, and the copy as made.
TEST_P(FileOpsTest, MoveAndCopyTellWhatTheyMade) {
    FileStamp made;
    ASSERT_TRUE(CopyFile("c:\\song.mp3", "c:\\dest\\Copy.mp3", true, {}, &made));
    const struct stat copy = StatOf(drive.Real("Dest/Copy.mp3"));
    EXPECT_EQ(made.identity, (FileIdentity{copy.st_dev, copy.st_ino}));
    EXPECT_EQ(made.length, 4u);
    EXPECT_EQ(made.modified, (FileTime{copy.st_mtim.tv_sec, copy.st_mtim.tv_nsec}));

    // Taken before the move. A rename within one file system keeps device and inode, so the moved
    // file must still have this identity.
    const struct stat song = StatOf(drive.Real("Song.mp3"));
    MovedFile moved;
    ASSERT_TRUE(MoveFile("c:\\song.mp3", "c:\\dest\\moved.mp3", {}, &moved));
    EXPECT_EQ(moved.identity, (FileIdentity{song.st_dev, song.st_ino}));
    EXPECT_EQ(moved.oldName, "Song.mp3");
    EXPECT_TRUE(moved.oldNameHeld);
}

// A copy goes only while it is the file made: as long, as old, the same file, no
// link to it, and held by no other program.
TEST_P(FileOpsTest, RemoveUnchangedFileLeavesAFileChangedSince) {
    struct Row {
        const char* name;
        // Run between the copy and its removal, on the real files. The lambdas in the table
        // capture nothing, so a plain function pointer can hold them.
        void (*change)(const TempDrive& drive);
        // What the removal must report. It also decides whether an entry must still be there
        // afterwards.
        TransferError error;
    };
    const Row rows[] = {
        {"as made", [](const TempDrive&) {}, TransferError::None},
        {"longer", [](const TempDrive& d) { d.Write("Dest/Copy.mp3", "songs"); },
         TransferError::Changed},
        {"touched", [](const TempDrive& d) { MakeDistinct(d.Real("Dest/Copy.mp3")); },
         TransferError::Changed},
        {"replaced",
         [](const TempDrive& d) {
             // As long as the copy, so the length cannot tell the two apart. The rename then puts
             // a different inode under the copy's name.
             d.Write("Dest/other", "song");
             ASSERT_EQ(rename(d.Real("Dest/other").c_str(), d.Real("Dest/Copy.mp3").c_str()), 0);
         },
         TransferError::Changed},
        {"a link now",
         [](const TempDrive& d) {
             // The link leads to the very file that was made, with its length, time and inode. A
             // check that followed links would find nothing changed, so the entry itself has to be
             // looked at.
             ASSERT_EQ(rename(d.Real("Dest/Copy.mp3").c_str(), d.Real("Dest/kept.mp3").c_str()), 0);
             ASSERT_EQ(symlink("kept.mp3", d.Real("Dest/Copy.mp3").c_str()), 0);
         },
         TransferError::Changed},
        {"gone", [](const TempDrive& d) { ASSERT_EQ(unlink(d.Real("Dest/Copy.mp3").c_str()), 0); },
         TransferError::NotFound},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FileStamp made;
        ASSERT_TRUE(CopyFile("c:\\song.mp3", "c:\\dest\\Copy.mp3", true, {}, &made));
        row.change(drive);
        EXPECT_EQ(RemoveUnchangedFile("c:\\dest\\copy.mp3", made).error, row.error);
        // Only Changed leaves an entry under the name: after None it has been removed, and after
        // NotFound it was gone before.
        EXPECT_EQ(Exists(drive.Real("Dest/Copy.mp3")), row.error == TransferError::Changed);
        // Clears both names for the next row, whose copy would otherwise be refused because the
        // target exists. In rows where a name is missing, unlink fails and that does not matter.
        unlink(drive.Real("Dest/Copy.mp3").c_str());
        unlink(drive.Real("Dest/kept.mp3").c_str());
    }
    EXPECT_EQ(drive.Read("Song.mp3"), "song");
}

TEST_P(FileOpsTest, RemoveUnchangedFileLeavesACopyThatAnotherProgramHolds) {
    FileStamp made;
    ASSERT_TRUE(CopyFile("c:\\song.mp3", "c:\\dest\\Copy.mp3", true, {}, &made));
    const int held = test_support::RunInChild([&] {
        // A flock lock belongs to the open file and not to the process, so a lock taken through fd
        // in this same child stands for one held by another program. It lasts until the child
        // ends, since fd is not closed.
        const int fd = open(drive.Real("Dest/Copy.mp3").c_str(), O_RDONLY);
        if (fd < 0 || flock(fd, LOCK_SH) != 0) return 2;
        return RemoveUnchangedFile("c:\\dest\\copy.mp3", made).error == TransferError::InUse ? 0
                                                                                             : 1;
    });
    EXPECT_EQ(held, 0);
    EXPECT_EQ(drive.Read("Dest/Copy.mp3"), "song");
}

// Why a file was not opened for writing, as a look at it now tells.
TEST_P(FileOpsTest, WhyNotOpenedTellsTheReason) {
    const struct stat song = StatOf(drive.Real("Song.mp3"));
    const FileIdentity identity{song.st_dev, song.st_ino};
    EXPECT_EQ(WhyNotOpened("c:\\missing.mp3", identity), TransferError::NotFound);
    // The file is there, but its inode is not the one in identity, so the name no longer leads to
    // the file meant.
    EXPECT_EQ(WhyNotOpened("c:\\dest\\taken.mp3", identity), TransferError::Changed);
    // No write bit is left for anyone.
    test_support::SetMode(drive.Real("Song.mp3"), 0444);
    EXPECT_EQ(WhyNotOpened("c:\\song.mp3", identity), TransferError::NoPermission);
}

// The look opens the file as the failed open did, for reading and writing, so
// that a file this user may not open so is told as a missing permission.
TEST_P(FileOpsTest, WhyNotOpenedTellsAFileThatMayNotBeOpened) {
    // A process that may override permissions, as root does, would open these files regardless of
    // their mode. The case then runs in a child without that power, and nothing is left to do
    // here.
    if (test_support::RanInChildWithoutPermissionOverride()) return;
    const struct stat song = StatOf(drive.Real("Song.mp3"));
    const FileIdentity identity{song.st_dev, song.st_ino};
    // 0200 lets the owner write but not read, and 0000 allows neither. An open for reading and
    // writing needs both, so it fails even where the write bit is set.
    for (const mode_t mode : {0200, 0000}) {
        SCOPED_TRACE(mode);
        test_support::SetMode(drive.Real("Song.mp3"), mode);
        EXPECT_EQ(WhyNotOpened("c:\\song.mp3", identity), TransferError::NoPermission);
    }
}

// A drive that the system mounted read-only, as it remounts a stick with errors.
TEST(WhyNotOpenedTest, FileOnADriveMountedReadOnlyIsToldAsNoPermission) {
    if (geteuid() != 0) GTEST_SKIP() << "mounting needs root";
    const test_support::TempFolder folder;
    const std::string root = folder.Path();
    // A file system of its own, so that making it read-only affects nothing else. The song has to
    // be written before the remount.
    ASSERT_EQ(mount("tmpfs", root.c_str(), "tmpfs", 0, "size=64k"), 0) << errno;
    test_support::WriteBytes(root + "/song.mp3", "song");
    const struct stat song = StatOf(root + "/song.mp3");
    platform::MapDrive('r', root, DRIVE_REMOVABLE);
    // An EXPECT and not an ASSERT, because returning here would leave the drive mapped and the
    // file system mounted.
    EXPECT_EQ(mount(nullptr, root.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0) << errno;
    EXPECT_EQ(WhyNotOpened("r:\\song.mp3", {song.st_dev, song.st_ino}),
              TransferError::NoPermission);
    platform::UnmapDrive('r');
    // Detaching takes the mount out of the tree at once, even if a file in it is still in use,
    // before folder is destroyed.
    EXPECT_EQ(umount2(root.c_str(), MNT_DETACH), 0);
}

TEST_P(FileOpsTest, CopyAllowedToReplaceOverwritesTheMatchingEntry) {
    ASSERT_TRUE(Copy("song.mp3", "dest\\taken.mp3", false));
    EXPECT_EQ(drive.Read("Dest/Taken.mp3"), "song");
    // The replaced entry keeps its own spelling. A second entry taken.mp3 beside it would leave
    // two names that match one program path.
    EXPECT_FALSE(Exists(drive.Real("Dest/taken.mp3")));
}

TEST_P(FileOpsTest, FailedCopyLeavesNoPartialTarget) {
    drive.Write("Big.mp3", std::string(4096, 'b'));
    // Only 1000 of the 4096 bytes fit, so the copy gets under way and then fails.
    EXPECT_EQ(WithFileSizeLimit(1000, [&] { return Copy("big.mp3", "dest\\Big.mp3"); }), 0);
    EXPECT_EQ(WithFileSizeLimit(1000, [&] { return Copy("big.mp3", "dest\\taken.mp3", false); }),
              0);
    EXPECT_FALSE(Exists(drive.Real("Dest/Big.mp3")));
    // The failed replacement must not have touched the old contents, so the target cannot be
    // emptied before the new data is complete.
    EXPECT_EQ(drive.Read("Dest/Taken.mp3"), "taken");
    EXPECT_EQ(drive.Read("Big.mp3"), std::string(4096, 'b'));
}

INSTANTIATE_TEST_SUITE_P(, FileOpsTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "FoldersReused" : "OneAction";
                         });

// A rename cannot cross file systems, so a move between these two drives takes the path of copying
// and removing. The drives are optional so that SetUp can skip the test before it makes either.
class MoveAcrossFileSystemsTest : public testing::Test {
  protected:
    void SetUp() override {
        // Two paths are on the same file system when their st_dev is equal; a move would then be a
        // plain rename.
        if (!Exists("/dev/shm") || StatOf("/dev/shm").st_dev == StatOf("/tmp").st_dev)
            GTEST_SKIP() << "needs /dev/shm and /tmp on different file systems";
        drive.emplace('c', "/tmp");
        other.emplace('d', "/dev/shm");
        // Twice the 50'000 bytes that the failure case allows, so that its copy breaks off
        // half-way.
        drive->Write("Song.mp3", std::string(100'000, 's'));
        other->Write("Taken.mp3", "taken");
    }
    std::optional<TempDrive> drive;
    std::optional<TempDrive> other;
};

TEST_F(MoveAcrossFileSystemsTest, CopiesThenRemovesTheSource) {
    MakeDistinct(drive->Real("Song.mp3"));
    ASSERT_TRUE(MoveFile("c:\\song.mp3", "d:\\Moved.mp3"));
    EXPECT_FALSE(Exists(drive->Real("Song.mp3")));
    EXPECT_EQ(other->Read("Moved.mp3"), std::string(100'000, 's'));
    // The source is gone by now, so Taken.mp3 serves as the other file whose inode must differ.
    ExpectSameModeAndTime(other->Real("Moved.mp3"), other->Real("Taken.mp3"));
}

TEST_F(MoveAcrossFileSystemsTest, FailureKeepsTheSourceAndLeavesNoTarget) {
    EXPECT_FALSE(MoveFile("c:\\song.mp3", "d:\\TAKEN.mp3"));
    EXPECT_EQ(WithFileSizeLimit(50'000, [] { return MoveFile("c:\\song.mp3", "d:\\Moved.mp3"); }),
              0);
    // The source may go only once the copy is whole, so after either failure it still has all its
    // data.
    EXPECT_EQ(drive->Read("Song.mp3"), std::string(100'000, 's'));
    EXPECT_EQ(other->Read("Taken.mp3"), "taken");
    EXPECT_FALSE(Exists(other->Real("Moved.mp3")));
}

}  // namespace
