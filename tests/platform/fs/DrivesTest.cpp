/*
 * Maps drive letters to folders and checks the type reported for each. The mappings are global:
 * TempDrive sets one up for a test, while tests that call MapDrive or UseSystemDrives clear them
 * with UnmapAllDrives.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/fs/Drives.h"
#include "tests/support/TempDrive.h"

namespace {

TEST(DrivesTest, MappedLettersReportTheirTypeAndOthersNoRoot) {
    test_support::TempDrive c('c');
    test_support::TempDrive d('d', "/tmp", DRIVE_REMOVABLE);
    EXPECT_EQ(GetDriveType("c:"), DRIVE_FIXED);
    EXPECT_EQ(GetDriveType("C:\\"), DRIVE_FIXED);
    EXPECT_EQ(GetDriveType("d:"), DRIVE_REMOVABLE);
    // Only a letter with a colon, optionally followed by a backslash, names a drive. Here e: is
    // well formed but not mapped, and the other names are malformed.
    for (const char* name : {"e:", "c", "c:\\x", "cc:", "", "1:"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(GetDriveType(name), DRIVE_NO_ROOT_DIR);
    }
    EXPECT_EQ(GetDriveType(nullptr), DRIVE_NO_ROOT_DIR);
}

TEST(DrivesTest, LetterWhoseRootIsGoneReportsNoRoot) {
    test_support::TempDrive c('c');
    // The letter stays mapped while its folder goes, so the type has to depend on the folder still
    // existing.
    test_support::RemoveTree(c.Root());
    EXPECT_EQ(GetDriveType("c:"), DRIVE_NO_ROOT_DIR);
    platform::MapDrive('f', "/nonexistent-sonvella-root", DRIVE_FIXED);
    EXPECT_EQ(GetDriveType("f:"), DRIVE_NO_ROOT_DIR);
    platform::UnmapAllDrives();
    EXPECT_EQ(platform::DriveRoot('f'), nullptr);
}

TEST(DrivesTest, SystemDrivesMapTheHomeFolderAsC) {
    test_support::TempFolder home;
    const char* realHome = std::getenv("HOME");
    const std::string saved = realHome != nullptr ? realHome : "";
    setenv("HOME", home.Path().c_str(), 1);
    platform::UseSystemDrives();
    // HOME is put back before the assertions, which may leave the test early. The root checked
    // below must therefore have been taken during UseSystemDrives.
    setenv("HOME", saved.c_str(), 1);
    ASSERT_NE(platform::DriveRoot('c'), nullptr);
    EXPECT_EQ(*platform::DriveRoot('c'), home.Path());
    EXPECT_EQ(GetDriveType("c:"), DRIVE_FIXED);
    platform::UnmapAllDrives();
}

}  // namespace
