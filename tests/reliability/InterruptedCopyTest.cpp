// A copy stopped at any point (the program killed): no song name in the
// destination holds anything but a complete copy, and the next listing removes
// what the stopped one left.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

#include "platform/fs/FileOps.h"
#include "tests/reliability/ReliabilityFixture.h"

namespace {

constexpr int kRuns = 6;

std::string LargeSong() {
    std::string bytes(16 << 20, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 % 251);
    return bytes + fixture::Trailer({.title = "Large"});
}

// Starts the copy in a child and kills it after delay microseconds of copying.
void CopyAndKill(const std::string& from, const std::string& to, unsigned delay) {
    int started[2] = {-1, -1};
    ASSERT_EQ(pipe(started), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(started[0]);
        if (write(started[1], "s", 1) != 1) _exit(2);
        _exit(CopyFile(from.c_str(), to.c_str(), true) ? 0 : 1);
    }
    close(started[1]);
    char ignored = 0;
    EXPECT_EQ(read(started[0], &ignored, 1), 1);
    close(started[0]);
    usleep(delay);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

class InterruptedCopyTest : public ReliabilityFixture {};

TEST_F(InterruptedCopyTest, NoSongNameHoldsAnIncompleteCopy) {
    const std::string song = LargeSong();
    WriteFile("large.mp3", song);
    MakeFolder("Dest");
    std::mt19937 random(14);
    std::uniform_int_distribution<unsigned> delay(0, 200'000);
    for (int run = 0; run < kRuns; ++run)
        CopyAndKill(C().Program("large.mp3"),
                    C().Program("Dest\\copy" + std::to_string(run) + ".mp3"), delay(random));

    std::vector<std::string> songs;
    for (const std::string& name : Entries("Dest")) {
        if (name[0] == '.') continue;
        SCOPED_TRACE(name);
        EXPECT_TRUE(name.ends_with(".mp3"));
        EXPECT_TRUE(ReadFile("Dest/" + name) == song) << "an incomplete copy";
        songs.push_back(name);
    }
    StartWindow();
    Open("Dest");
    std::vector<std::string> listed{".."};
    listed.insert(listed.end(), songs.begin(), songs.end());
    EXPECT_EQ(Names(), listed);
    EXPECT_EQ(Entries("Dest"), songs);
    EXPECT_TRUE(Boxes().empty());
}

}  // namespace
