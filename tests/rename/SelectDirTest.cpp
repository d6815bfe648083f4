/*
 * Tests the folder picker by driving its dialog against temporary drives. A test makes folders on
 * disk, starts the picker, then reads the tree back through the driver or chooses an item and
 * looks at the resulting path. The fixture owns an empty drive c:, the driver and the picker, and
 * tests add further drives where they need them. Folders are made before the picker starts, and OK
 * or Cancel ends one opening before the next begins.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/WorkPool.h"
#include "platform/test/Driver.h"
#include "rename/SelectDirDlg.h"
#include "res/ResourceIds.h"
#include "tests/support/TempDrive.h"

namespace {

using test_support::TempDrive;
using Path = std::vector<std::string>;

// A tree item reports one number for its normal and one for its selected state: a drive has kDrive
// for both, a folder has kFolder until it is selected and then kFolderOpen.
constexpr int kFolderOpen = 0;
constexpr int kFolder = 1;
constexpr int kDrive = 2;

std::vector<std::string> TextsOf(const std::vector<uitest::TreeItem>& items) {
    std::vector<std::string> texts;
    for (const uitest::TreeItem& item : items) texts.push_back(item.text);
    return texts;
}

class SelectDirTest : public testing::Test {
  protected:
    // Members are destroyed in reverse order, so the drive outlives the driver and the picker.
    TempDrive c{'c'};
    uitest::Driver driver;
    CSelectDirDlg picker;

    // The path is made of texts as the tree lists them, from the drive down, so a folder made as
    // "Music" is reached by "music".
    std::vector<std::string> Children(const Path& path) const {
        return TextsOf(driver.TreeChildren(IDC_DIR_TREE, path));
    }
    // Opens the picker, selects the item at path and presses OK.
    std::string Choose(const Path& path) {
        // Start returns with the picker still open, so the selection and the click can follow it.
        driver.Start(picker);
        driver.SelectTreeItem(IDC_DIR_TREE, path);
        driver.Click(IDOK);
        EXPECT_EQ(driver.Result(picker), IDOK);
        return picker.m_szPath;
    }
};

TEST_F(SelectDirTest, ListsMappedDrivesInLetterOrderWithTheDriveIcon) {
    // e: is mapped before d:, so the order expected below differs from the order of mapping.
    TempDrive e{'e', "/tmp", DRIVE_REMOVABLE};  // an empty root: no medium
    TempDrive d{'d'};
    d.MakeFolder("Data");
    // The root of f: does not exist, so the drive must not be listed, while e:, whose root is
    // merely empty, must be. No TempDrive owns this mapping, so the test removes it itself at the
    // end.
    platform::MapDrive('f', "/nonexistent-sonvella-root", DRIVE_FIXED);
    driver.Start(picker);

    const std::vector<uitest::TreeItem> roots = driver.TreeChildren(IDC_DIR_TREE, {});
    EXPECT_EQ(TextsOf(roots), (std::vector<std::string>{"c:", "d:", "e:"}));
    for (const uitest::TreeItem& root : roots) {
        SCOPED_TRACE(root.text);
        EXPECT_EQ(root.image, kDrive);
        EXPECT_EQ(root.selectedImage, kDrive);
    }
    EXPECT_EQ(Children({"d:"}), std::vector<std::string>{"data"});
    EXPECT_TRUE(Children({"e:"}).empty());
    EXPECT_EQ(driver.FocusedControl(), IDOK);
    driver.Click(IDCANCEL);
    platform::UnmapDrive('f');
}

TEST_F(SelectDirTest, FoldersAreSortedLowerCasedAndFilesAndDotFoldersLeftOut) {
    // Dot folders are made at the top and inside Music, which checks the filter on both levels.
    for (const char* folder : {"Program Files", "zeta", "Music", "Music/Rock", "Music/Jazz",
                               "Alpha", ".config", ".config/Sub", "Music/.cache"})
        c.MakeFolder(folder);
    c.Write("song.mp3", "not a folder");
    c.Write("Music/track.mp3", "not a folder");
    driver.Start(picker);

    const std::vector<uitest::TreeItem> top = driver.TreeChildren(IDC_DIR_TREE, {"c:"});
    EXPECT_EQ(TextsOf(top), (std::vector<std::string>{"alpha", "music", "program files", "zeta"}));
    for (const uitest::TreeItem& folder : top) {
        SCOPED_TRACE(folder.text);
        EXPECT_EQ(folder.image, kFolder);
        EXPECT_EQ(folder.selectedImage, kFolderOpen);
    }
    EXPECT_EQ(Children({"c:", "music"}), (std::vector<std::string>{"jazz", "rock"}));
    driver.Click(IDCANCEL);
}

struct ChoiceCase {
    const char* name;
    Path item;
    std::string expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ChoiceCase.
void PrintTo(const ChoiceCase& row, std::ostream* out) {
    *out << row.name;
}

class SelectDirChoiceTest : public SelectDirTest, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(SelectDirChoiceTest, SelectedItemGivesItsPathWithABackslash) {
    c.MakeFolder("Music");
    c.MakeFolder("Music/Rock");
    EXPECT_EQ(Choose(GetParam().item), GetParam().expected);
}

// Both expected paths end in exactly one backslash, the drive root's included.
const ChoiceCase kChoices[] = {
    {"DriveRoot", {"c:"}, "c:\\"},
    {"Subfolder", {"c:", "music", "rock"}, "c:\\music\\rock\\"},
};

// The row's name becomes part of the test's name, so it has to be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Paths, SelectDirChoiceTest, testing::ValuesIn(kChoices),
                         [](const auto& info) { return std::string(info.param.name); });

// IDOK alone does not tell a caller that a folder was chosen: with nothing selected the dialog
// still ends with IDOK.
TEST_F(SelectDirTest, OkWithoutSelectionLeavesThePathEmpty) {
    c.MakeFolder("Music");
    driver.Start(picker);
    driver.Click(IDOK);
    EXPECT_EQ(driver.Result(picker), IDOK);
    EXPECT_STREQ(picker.m_szPath, "");
}

TEST_F(SelectDirTest, LinkToAFolderIsListedButNotFollowed) {
    c.MakeFolder("Music");
    c.MakeFolder("Music/Rock");
    // The link lies in Music and points back at Music, so a reader that followed it would find
    // music\loop\loop and so on without end.
    ASSERT_EQ(symlink(c.Real("Music").c_str(), c.Real("Music/Loop").c_str()), 0);
    driver.Start(picker);

    EXPECT_EQ(Children({"c:", "music"}), (std::vector<std::string>{"loop", "rock"}));
    EXPECT_TRUE(Children({"c:", "music", "loop"}).empty());
    driver.Click(IDCANCEL);
}

// "c:\" and a folder of 200 characters leave 50 for the next name's path, its
// backslash included, within the 254 that a destination holds.
TEST_F(SelectDirTest, FoldersTooDeepForADestinationAreLeftOut) {
    const std::string outer(200, 'o');
    const std::string fits(49, 'f');
    const std::string tooLong(50, 't');
    c.MakeFolder(outer);
    c.MakeFolder(outer + "/" + fits);
    c.MakeFolder(outer + "/" + tooLong);
    c.MakeFolder(outer + "/" + fits + "/x");

    // The longest path that fits has 3 + 200 + 1 + 49 + 1 = 254 characters. The 50-character name
    // would make it 255, and x below the fitting folder 254 + 2 = 256, so neither is listed.
    const std::string chosen = Choose({"c:", outer, fits});
    EXPECT_EQ(chosen, "c:\\" + outer + "\\" + fits + "\\");
    EXPECT_EQ(chosen.size(), 254u);
    driver.Start(picker);
    EXPECT_EQ(Children({"c:", outer}), std::vector<std::string>{fits});
    EXPECT_TRUE(Children({"c:", outer, fits}).empty());
    driver.Click(IDCANCEL);
}

TEST_F(SelectDirTest, EachOpeningReadsTheFoldersAgain) {
    driver.Start(picker);
    EXPECT_TRUE(Children({"c:"}).empty());
    driver.Click(IDCANCEL);
    c.MakeFolder("New");
    driver.Start(picker);
    EXPECT_EQ(Children({"c:"}), std::vector<std::string>{"new"});
    driver.Click(IDCANCEL);
}

// Every item below path, depth first, with its depth, text and images.
void CollectTree(const uitest::Driver& driver, const Path& path, std::vector<std::string>& out) {
    // The depth is the length of the parent's path: a drive gives "0 c: 22", a folder right below
    // it "1 music 10".
    for (const uitest::TreeItem& item : driver.TreeChildren(IDC_DIR_TREE, path)) {
        out.push_back(std::to_string(path.size()) + " " + item.text + " " +
                      std::to_string(item.image) + std::to_string(item.selectedImage));
        Path below = path;
        below.push_back(item.text);
        CollectTree(driver, below, out);
    }
}

TEST_F(SelectDirTest, TreeReadInParallelEqualsTheTreeReadOneFolderAfterAnother) {
    const std::string deep(200, 'd');
    for (const std::string& folder :
         {std::string("Music"), std::string("Music/Jazz"), std::string("Music/JAZZ"), deep})
        c.MakeFolder(folder);
    for (int artist = 0; artist < 40; ++artist) {
        const std::string folder = "Music/Artist " + std::to_string(artist);
        c.MakeFolder(folder);
        for (const char* album : {"/First", "/Caf\xC3\xA9", "/LIVE", "/.hidden"})
            c.MakeFolder(folder + album);
        c.Write(folder + "/song.mp3", "not a folder");
    }
    // Two names that differ only in case: both listed, neither reachable by its listed name.
    c.MakeFolder("Music/Jazz/Inside");
    c.MakeFolder("Music/JAZZ/Inside");
    ASSERT_EQ(symlink(c.Real("Music").c_str(), c.Real("Music/Loop").c_str()), 0);
    // This path would have 3 + 200 + 1 + 60 + 1 = 265 characters, so the folder is left out and
    // not counted below.
    c.MakeFolder(deep + "/" + std::string(60, 'x'));
    TempDrive d{'d'};
    d.MakeFolder("Backup");
    d.MakeFolder("Backup/Old");

    std::vector<std::string> sequential;
    // The setting lasts until it is cleared. It must be off again before the second opening, or
    // the test would compare two sequential readings.
    platform::SetSequentialWork(true);
    driver.Start(picker);
    CollectTree(driver, {}, sequential);
    driver.Click(IDCANCEL);
    platform::SetSequentialWork(false);
    std::vector<std::string> parallel;
    driver.Start(picker);
    CollectTree(driver, {}, parallel);
    driver.Click(IDCANCEL);

    // Two empty trees would be equal as well, so the number of entries, 169, is checked too.
    EXPECT_EQ(parallel, sequential);
    // Drives, their folders, Music's 40 artists, two jazz and the link, three albums each.
    EXPECT_EQ(sequential.size(), 2u + 3 + 1 + 40 + 3 + 40 * 3);
}

}  // namespace
