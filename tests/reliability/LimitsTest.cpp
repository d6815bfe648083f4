// Files and paths at the limits of what the program can name: past 4 GiB, and
// program paths of 260 characters or more, which the platform refuses.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <string>

#include "tests/reliability/ReliabilityFixture.h"

namespace {

constexpr int kUntagged = 1;
constexpr int kTagged = 2;
constexpr int kUnreadable = 3;

constexpr std::uint64_t kFourGiB = std::uint64_t{1} << 32;

// A folder's row shows its name with the first letter upper-cased.
std::string Capitalized(std::string name) {
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

std::uint64_t SizeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return static_cast<std::uint64_t>(info.st_size);
}

// The last count bytes of a file, without reading the rest.
std::string TailOf(const std::string& path, std::size_t count) {
    std::string tail(count, '\0');
    const int fd = open(path.c_str(), O_RDONLY);
    const off_t at = static_cast<off_t>(SizeOf(path) - count);
    EXPECT_EQ(pread(fd, tail.data(), count, at), static_cast<ssize_t>(count)) << path;
    close(fd);
    return tail;
}

// A file of size bytes that ends in tail; the rest is a hole that takes no disk.
bool MakeSparse(const std::string& path, std::uint64_t size, const std::string& tail) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const off_t at = static_cast<off_t>(size - tail.size());
    const bool made = fd >= 0 && ftruncate(fd, at) == 0 &&
                      pwrite(fd, tail.data(), tail.size(), at) == static_cast<ssize_t>(tail.size());
    if (fd >= 0) close(fd);
    return made;
}

class LimitsTest : public ReliabilityFixture {};

TEST_F(LimitsTest, TrailerOfAFileBeyondFourGibibytesIsReadWrittenAndCut) {
    const std::uint64_t size = kFourGiB + 1000;
    if (!MakeSparse(C().Real("big.mp3"), size, fixture::Trailer(kTag)))
        GTEST_SKIP() << "the file system of /tmp takes no sparse file of 4 GiB";
    StartWindow();
    EXPECT_EQ(m_driver.CellText(IDC_FILE_LIST, 0, 1), kTag.title);
    m_driver.ClickRow(IDC_FILE_LIST, 0);

    Act(Action::Save);
    EXPECT_EQ(SizeOf(C().Real("big.mp3")), size);
    EXPECT_EQ(TailOf(C().Real("big.mp3"), 129), std::string(1, '\0') + fixture::Trailer(kSavedTag));
    Act(Action::Remove);
    EXPECT_EQ(SizeOf(C().Real("big.mp3")), size - 128);
    EXPECT_EQ(m_driver.RowImage(IDC_FILE_LIST, 0), kUntagged);
    Act(Action::Save);
    EXPECT_EQ(SizeOf(C().Real("big.mp3")), size);
    EXPECT_EQ(m_driver.RowImage(IDC_FILE_LIST, 0), kTagged);
    EXPECT_TRUE(Boxes().empty());
}

// "c:\" and a folder of 200 characters and its backslash leave 55 characters
// for a file name within the 259 that a program path may have.
TEST_F(LimitsTest, FilePathOf260CharactersIsListedUnreadableAndNeverTouched) {
    const std::string folder(200, 'd');
    const std::string fits = std::string(51, 'f') + ".mp3";
    const std::string tooLong = std::string(52, 'l') + ".mp3";
    MakeFolder(folder);
    WriteTagged(folder + "/" + fits, kTag);
    WriteTagged(folder + "/" + tooLong, kTag);
    StartWindow();
    Open(Capitalized(folder));
    const std::string programFolder = std::string("c:\\").append(Capitalized(folder)).append("\\");
    EXPECT_EQ(m_driver.RowImage(IDC_FILE_LIST, Row(fits)), kTagged);
    EXPECT_EQ(m_driver.RowImage(IDC_FILE_LIST, Row(tooLong)), kUnreadable);

    SelectNames({fits, tooLong});
    Act(Action::Save);
    ExpectOnlyBox(FailureText(Action::Save, programFolder + tooLong));
    EXPECT_EQ(ReadFile(folder + "/" + fits), fixture::Tagged(kSavedTag));
    EXPECT_EQ(ReadFile(folder + "/" + tooLong), fixture::Tagged(kTag));

    m_driver.ClearMessageBoxes();
    SelectNames({tooLong});
    Act(Action::Rename);
    ExpectOnlyBox(FailureText(Action::Rename, programFolder + tooLong, "name or path too long"));
    EXPECT_EQ(Entries(folder), (std::vector<std::string>{fits, tooLong}));
}

TEST_F(LimitsTest, FolderWhosePathWouldReach260CharactersGivesTheReadError) {
    const std::string outer(200, 'o');
    const std::string inner(60, 'i');
    MakeFolder(outer);
    MakeFolder(outer + "/" + inner);
    WriteFile(outer + "/" + inner + "/a.mp3", fixture::kAudio);
    StartWindow();
    Open(Capitalized(outer));
    Open(Capitalized(inner));
    ExpectOnlyBox("Drive not ready");
    EXPECT_EQ(RowCount(), 0);
    m_driver.SelectDropDown(IDC_DRIVE, "c:");
    EXPECT_EQ(Names(), std::vector<std::string>{Capitalized(outer)});
}

}  // namespace
