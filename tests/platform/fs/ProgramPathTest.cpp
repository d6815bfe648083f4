/*
 * Checks how a program's path, with a drive letter and backslashes, is split, matched to real
 * entries in any case, and turned into a real path. The split is tested as a table of accepted and
 * refused paths. The other tests write files to a temporary drive and resolve paths against it,
 * which also exercises the shared folder index cache: an index may be reused only while it still
 * tells the truth about its folder, so several tests change the disk between two lookups or store
 * an outdated index on purpose.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/fs/FolderIndexCache.h"
#include "platform/fs/FolderReuseScope.h"
#include "platform/fs/ProgramPath.h"
#include "tests/support/CodePageScope.h"
#include "tests/support/TempDrive.h"

namespace {

using test_support::TempDrive;

// One path and what splitting it must give; components counts only for accepted paths and stays
// empty in refused rows.
struct SplitCase {
    const char* name;
    std::string path;
    bool accepted;
    std::vector<std::string_view> components;
};

std::ostream& operator<<(std::ostream& out, const SplitCase& row) {
    return out << row.name;
}

class SplitProgramPathTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitProgramPathTest, SplitsOrRefuses) {
    const SplitCase& row = GetParam();
    const auto parts = platform::SplitProgramPath(row.path);
    ASSERT_EQ(parts.has_value(), row.accepted);
    // A refused path has no parts to compare, so the row ends here.
    if (!parts) return;
    EXPECT_EQ(parts->drive, 'c');
    EXPECT_EQ(parts->components, row.components);
}

// Three characters of "c:\" and 256 of the name make 259, the longest path accepted; one more
// makes 260, which is refused. It lives at namespace scope because the length_259 row keeps a view
// into it.
const std::string k259 = "c:\\" + std::string(256, 'a');

// The zero_byte row gives its length, 6, since a string built from the literal alone would end at
// the zero byte and become "c:\a", a good path.
INSTANTIATE_TEST_SUITE_P(
    Rows, SplitProgramPathTest,
    testing::Values(SplitCase{"root", "c:\\", true, {}}, SplitCase{"bare_drive", "C:", true, {}},
                    SplitCase{"file", "c:\\music\\song.mp3", true, {"music", "song.mp3"}},
                    SplitCase{"folder", "c:\\music\\", true, {"music"}},
                    SplitCase{"dotted_names", "c:\\.cache\\..x", true, {".cache", "..x"}},
                    SplitCase{"length_259", k259, true, {std::string_view(k259).substr(3)}},
                    SplitCase{"length_260", k259 + "a", false, {}},
                    SplitCase{"dot_dot", "c:\\music\\..\\x", false, {}},
                    SplitCase{"dot", "c:\\.\\x", false, {}},
                    SplitCase{"empty_name", "c:\\music\\\\x", false, {}},
                    SplitCase{"slash", "c:\\a/b", false, {}},
                    SplitCase{"zero_byte", std::string("c:\\a\0b", 6), false, {}},
                    SplitCase{"no_backslash", "c:music", false, {}},
                    SplitCase{"no_drive", "\\music", false, {}}, SplitCase{"empty", "", false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

class ResolveTest : public testing::Test {
  protected:
    TempDrive drive;

    std::optional<std::string> Resolve(const std::string& relative) {
        return platform::ResolveProgramPath(drive.Program(relative));
    }
};

TEST_F(ResolveTest, MatchesExactNameFirstThenTheOneCaseInsensitiveMatch) {
    drive.MakeFolder("Music");
    drive.Write("Music/Song.mp3", "s");
    drive.Write("Music/Pair.mp3", "1");
    drive.Write("Music/PAIR.mp3", "2");
    drive.Write("Music/Caf\u00e9.mp3", "c");
    EXPECT_EQ(Resolve("music\\song.mp3"), drive.Real("Music/Song.mp3"));
    EXPECT_EQ(Resolve("MUSIC\\SONG.MP3"), drive.Real("Music/Song.mp3"));
    // Two entries match when case is ignored, but one has exactly this name and wins. The next
    // lookup, pair.mp3, has no exact match among the two and so resolves to nothing.
    EXPECT_EQ(Resolve("music\\PAIR.mp3"), drive.Real("Music/PAIR.mp3"));
    EXPECT_EQ(Resolve("music\\pair.mp3"), std::nullopt) << "two candidates";
    EXPECT_EQ(Resolve("music\\caf\xe9.mp3"), drive.Real("Music/Caf\u00e9.mp3"));
    EXPECT_EQ(Resolve("music\\CAF\xe9.MP3"), drive.Real("Music/Caf\u00e9.mp3"));
    // The entry has the small letter, byte e9 in the code page, and the path asks for the capital,
    // c9. The lookup before it differs from the entry only in ASCII letters and succeeds.
    EXPECT_EQ(Resolve("music\\caf\xc9.mp3"), std::nullopt) << "only ASCII letters fold";
    // Guards case folding that works on several bytes at once: the name spans more than one
    // eight-byte word, with letters to fold in each.
    drive.Write("Music/Long Name Across Eight-Byte Words.MP3", "l");
    drive.Write("Music/[@]Z.mp3", "b");
    EXPECT_EQ(Resolve("music\\long name across eight-byte words.mp3"),
              drive.Real("Music/Long Name Across Eight-Byte Words.MP3"));
    EXPECT_EQ(Resolve("music\\[@]z.mp3"), drive.Real("Music/[@]Z.mp3"));
    // '[' is 0x5B and '{' is 0x7B, 0x20 apart just like 'A' and 'a'; '@' and '`' are 0x40 and
    // 0x60. Folding that flips this bit without checking for a letter would wrongly match both
    // pairs.
    EXPECT_EQ(Resolve("music\\{@]z.mp3"), std::nullopt) << "'[' is no letter";
    EXPECT_EQ(Resolve("music\\[`]z.mp3"), std::nullopt) << "'@' is no letter";
    // A file in the middle of the path cannot be gone into, though its own name resolves.
    EXPECT_EQ(Resolve("music\\song.mp3\\x"), std::nullopt);
    EXPECT_EQ(Resolve("music\\missing.mp3"), std::nullopt);
}

// The name as the entry has it, in the code page; a character that the code
// page cannot hold reads as '?'.
TEST_F(ResolveTest, EntryNameOfGivesTheNameOnDiskInTheCodePage) {
    drive.MakeFolder("Music");
    drive.Write("Music/AC-DC - Back In Black.MP3", "a");
    drive.Write("Music/\u00c9dith \u20ac \u0416.mp3", "e");
    EXPECT_EQ(platform::EntryNameOf(drive.Program("music\\ac-dc - back in black.mp3")),
              "AC-DC - Back In Black.MP3");
    // The literal is split after \xc9 because a hex escape takes all hex digits that follow, and
    // the 'd' of "dith" is one. Byte 80 is the euro sign, and the Cyrillic letter, which the code
    // page lacks, becomes '?'.
    const std::string accented = std::string("\xc9") + "dith \x80 ?.mp3";
    EXPECT_EQ(platform::EntryNameOf(drive.Program("music\\" + accented)), accented);
    EXPECT_EQ(platform::EntryNameOf(drive.Program("music\\gone.mp3")), std::nullopt);
}

TEST_F(ResolveTest, FindsEntriesMadeAndMissesEntriesRemovedSinceTheLastLookup) {
    drive.Write("first.mp3", "1");
    ASSERT_TRUE(Resolve("first.mp3"));
    drive.Write("Second.mp3", "2");
    EXPECT_EQ(Resolve("second.mp3"), drive.Real("Second.mp3"));
    drive.Write("FIRST.mp3", "3");
    EXPECT_EQ(Resolve("First.mp3"), std::nullopt) << "now ambiguous";
    // With one of the two names gone, the path that was ambiguous has a single match again.
    ASSERT_EQ(std::remove(drive.Real("first.mp3").c_str()), 0);
    EXPECT_EQ(Resolve("first.mp3"), drive.Real("FIRST.mp3"));
}

// Past the file system clock's granularity, so that the folder's index is
// taken as current as long as the folder's stamp stays the same.
void WaitPastTheClockGranularity() {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

TEST_F(ResolveTest, CurrentIndexIsReadAgainWhenTheFolderChanges) {
    drive.Write("a.mp3", "1");
    // The first wait lets the index read next count as current, so the test covers the reuse of an
    // index; the second sets the new entry clearly after that reading.
    WaitPastTheClockGranularity();
    ASSERT_EQ(Resolve("A.mp3"), drive.Real("a.mp3"));
    WaitPastTheClockGranularity();
    drive.Write("A.MP3", "2");
    EXPECT_EQ(Resolve("a.MP3"), std::nullopt) << "now ambiguous";
}

// Some file systems (network ones caching attributes, coarse clocks) show a
// folder unchanged although an entry was just added to it.
TEST_F(ResolveTest, IndexThatLooksCurrentIsReadAgainBeforeAnsweringNotFound) {
    drive.Write("New.mp3", "n");
    platform::FolderStamp stamp{};
    ASSERT_TRUE(platform::StampFolder(drive.Root(), stamp));
    // Claims a reading one second after the folder's last change, so the index looks settled. It
    // holds no entries, though New.mp3 is on disk, so the lookup below finds the file only if a
    // miss makes the folder be read again.
    stamp.readStartNs = std::max(stamp.modifiedNs, stamp.changedNs) + 1'000'000'000;
    platform::FolderIndexCache::Instance().Store(drive.Root(), platform::FolderIndex(stamp));
    EXPECT_EQ(Resolve("new.mp3"), drive.Real("New.mp3"));
}

// A location holds its folder: the next resolution on the same thread, in
// another folder, leaves it as it was.
TEST_F(ResolveTest, LocationKeepsItsFolderPastTheNextResolution) {
    drive.MakeFolder("One");
    drive.MakeFolder("Two");
    drive.Write("One/a.mp3", "1");
    drive.Write("Two/b.mp3", "2");
    const platform::FolderReuseScope reuse;
    const std::optional<platform::EntryLocation> first =
        platform::LocateProgramEntry(drive.Program("one\\A.mp3"));
    ASSERT_TRUE(first);
    const std::optional<platform::EntryLocation> second =
        platform::LocateProgramEntry(drive.Program("two\\b.MP3"));
    ASSERT_TRUE(second);
    // Compared only after the second lookup, which would show if it had replaced the folder that
    // the first location refers to.
    EXPECT_EQ(first->Full(), drive.Real("One/a.mp3"));
    EXPECT_EQ(second->Full(), drive.Real("Two/b.mp3"));
}

TEST_F(ResolveTest, NameTheCodePageCannotHoldIsReachedThroughItsListedForm) {
    drive.Write("\u0416\u0443\u043a.mp3", "beetle");
    EXPECT_EQ(Resolve("???.mp3"), drive.Real("\u0416\u0443\u043a.mp3"));
    test_support::CodePageScope cyrillic(1251);
    EXPECT_EQ(Resolve("\xc6\xf3\xea.mp3"), drive.Real("\u0416\u0443\u043a.mp3"));
    EXPECT_EQ(Resolve("\xc6\xd3\xca.mp3"), std::nullopt) << "only ASCII letters fold";
}

TEST_F(ResolveTest, UnmappedDriveAndMissingRootResolveNothing) {
    EXPECT_EQ(platform::ResolveProgramPath("q:\\x"), std::nullopt);
    TempDrive gone('e');
    // The drive stays mapped while its root is gone, unlike q:, which has no mapping at all.
    test_support::RemoveTree(gone.Root());
    EXPECT_EQ(platform::ResolveProgramPath("e:\\x"), std::nullopt);
}

TEST_F(ResolveTest, NewEntryPathResolvesTheFolderAndConvertsTheLastName) {
    drive.MakeFolder("Dest");
    // The file need not exist: "dest" is matched to Dest on disk, while the last name keeps its
    // case and is only converted from the code page, byte e9 becoming the UTF-8 form.
    const auto target = platform::ResolveNewEntryPath(drive.Program("dest\\Caf\xe9.mp3"));
    ASSERT_TRUE(target);
    EXPECT_EQ(target->Full(), drive.Real("Dest/Caf\u00e9.mp3"));
    EXPECT_FALSE(platform::ResolveNewEntryPath(drive.Program("missing\\x.mp3")));
    // A path that ends in a backslash, or is the drive root, has no last name to make.
    EXPECT_FALSE(platform::ResolveNewEntryPath(drive.Program("dest\\")));
    EXPECT_FALSE(platform::ResolveNewEntryPath(drive.Program()));
}

}  // namespace
