/*
 * Lists folders through CFolderFind, entry by entry and all at once, and compares the result with
 * what was put on the drive. ListAll walks a listing from its first entry to its end and returns a
 * map from name to kind, so that expected contents do not depend on the order on disk; where order
 * matters it is collected separately. The cases cover dot entries, patterns that are refused,
 * links and names converted to the code page.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>

#include "platform/fs/FolderFind.h"
#include "tests/support/CodePageScope.h"
#include "tests/support/TempDrive.h"

namespace {

using test_support::TempDrive;

struct Listed {
    bool isDirectory;
    bool isLink;
    // Lets whole maps of entries be compared with EXPECT_EQ.
    bool operator==(const Listed&) const = default;
};

// Used by the test framework when a comparison fails, so that the message reads like "folder link"
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Listed& entry) {
    return out << (entry.isDirectory ? "folder" : "file") << (entry.isLink ? " link" : "");
}

// Every entry of the listing by name; names listed twice fail the test.
std::map<std::string, Listed> ListAll(const std::string& pattern,
                                      std::vector<std::string>* order = nullptr) {
    std::map<std::string, Listed> listed;
    CFolderFind find;
    FindEntry entry;
    // A listing that cannot start fails the test and gives an empty map, so cases that expect a
    // refusal call FindFirst themselves.
    if (!find.FindFirst(pattern.c_str(), entry)) {
        ADD_FAILURE() << "cannot list " << pattern;
        return listed;
    }
    FindResult result = FindResult::Found;
    // FindFirst has already filled in the first entry, so the body runs before FindNext is asked
    // for another.
    for (; result == FindResult::Found; result = find.FindNext(entry)) {
        EXPECT_TRUE(listed.emplace(entry.name, Listed{entry.isDirectory, entry.isLink}).second)
            << entry.name << " listed twice";
        if (order) order->push_back(entry.name);
    }
    EXPECT_EQ(result, FindResult::NoMoreFiles);
    // Asking once more after the end must give the same answer again, not an error or a new start.
    EXPECT_EQ(find.FindNext(entry), FindResult::NoMoreFiles);
    return listed;
}

constexpr Listed kFile{false, false};
constexpr Listed kFolder{true, false};

class FolderFindTest : public testing::Test {
  protected:
    TempDrive drive;

    void SetUp() override {
        drive.MakeFolder("Music");
        drive.Write("Music/Song.mp3", "");
        drive.Write("top.mp3", "");
    }
};

TEST_F(FolderFindTest, DriveRootHasNoDotEntriesAndFoldersBelowListThemFirst) {
    EXPECT_EQ(ListAll(drive.Program("*.*")),
              (std::map<std::string, Listed>{{"Music", kFolder}, {"top.mp3", kFile}}));
    std::vector<std::string> order;
    EXPECT_EQ(
        ListAll(drive.Program("music\\*.*"), &order),
        (std::map<std::string, Listed>{{".", kFolder}, {"..", kFolder}, {"Song.mp3", kFile}}));
    // The map sorts its names, so only this vector shows that the dot entries really came first.
    EXPECT_EQ(order, (std::vector<std::string>{".", "..", "Song.mp3"}));
}

TEST_F(FolderFindTest, EmptyDriveRootCannotBeListedButAnEmptyFolderCan) {
    TempDrive empty('e');
    FindEntry entry;
    CFolderFind find;
    // A drive root has no dot entries, so an empty one has no first entry to give. An empty folder
    // below it still has two.
    EXPECT_FALSE(find.FindFirst("e:\\*.*", entry));
    empty.MakeFolder("x");
    EXPECT_EQ(ListAll("e:\\x\\*.*"),
              (std::map<std::string, Listed>{{".", kFolder}, {"..", kFolder}}));
}

TEST_F(FolderFindTest, CannotStartOnMissingFoldersFilesOrOtherPatterns) {
    // In turn: a missing folder, a file in place of a folder, a pattern other than *.*, one with
    // no backslash before the *.*, a drive that does not exist, and a step above the root.
    const char* patterns[] = {"c:\\missing\\*.*", "c:\\top.mp3\\*.*", "c:\\music\\*.mp3",
                              "c:\\music*.*",     "q:\\*.*",          "c:\\..\\*.*"};
    for (const char* pattern : patterns) {
        SCOPED_TRACE(pattern);
        CFolderFind find;
        FindEntry entry;
        EXPECT_FALSE(find.FindFirst(pattern, entry));
        // Failed and not NoMoreFiles, because no listing was ever started.
        EXPECT_EQ(find.FindNext(entry), FindResult::Failed);
    }
}

TEST_F(FolderFindTest, FlagsLinksAndLeavesOutNamesWithABackslash) {
    ASSERT_EQ(symlink("Music", drive.Real("to-folder").c_str()), 0);
    ASSERT_EQ(symlink("top.mp3", drive.Real("to-file.mp3").c_str()), 0);
    ASSERT_EQ(symlink("nowhere", drive.Real("broken.mp3").c_str()), 0);
    // On disk a backslash is an ordinary character in a name, but in a program path it separates
    // folders, so no path could name this entry.
    drive.Write("back\\slash.mp3", "");
    EXPECT_EQ(ListAll(drive.Program("*.*")), (std::map<std::string, Listed>{
                                                 {"Music", kFolder},
                                                 {"top.mp3", kFile},
                                                 {"to-folder", {true, true}},
                                                 {"to-file.mp3", {false, true}},
                                                 {"broken.mp3", {false, true}},
                                             }));
}

TEST_F(FolderFindTest, NamesComeInTheCodePageWithQuestionMarksForTheRest) {
    // U+00E9 is the byte E9 in the code page in force at first, which has no U+0416. Code page
    // 1251 has U+0416 as C6 but no U+00E9, so each listing loses the other letter.
    drive.Write("Music/Caf\u00e9 \u0416.mp3", "");
    const std::string pattern = drive.Program("music\\*.*");
    EXPECT_TRUE(ListAll(pattern).contains("Caf\xe9 ?.mp3"));
    test_support::CodePageScope cyrillic(1251);
    EXPECT_TRUE(ListAll(pattern).contains("Caf? \xc6.mp3"));
}

TEST_F(FolderFindTest, AllAtOnceIsWhatOneByOneYieldsInItsOrderAndFailsWhereItFails) {
    for (const char* name : {"b.mp3", "A.mp3", "c.txt"})
        drive.Write(std::string("Music/") + name, "");
    drive.MakeFolder("Music/Sub");
    const std::string pattern = drive.Program("music\\*.*");
    std::vector<std::string> oneByOne;
    ListAll(pattern, &oneByOne);
    CFolderFind find;
    std::vector<FindEntry> all;
    ASSERT_TRUE(find.FindAll(pattern.c_str(), all));
    std::vector<std::string> names;
    for (const FindEntry& entry : all) names.push_back(entry.name);
    EXPECT_EQ(names, oneByOne);
    // FindAll leaves no listing open to go on with. The entry passed is only a place for a result;
    // the names were copied out before.
    EXPECT_EQ(find.FindNext(all.front()), FindResult::Failed);
    EXPECT_FALSE(find.FindAll(drive.Program("missing\\*.*").c_str(), all));
}

}  // namespace
