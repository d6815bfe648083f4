/*
 * Makes numbered folders breadth first: a queue holds the folders that have no children yet, and
 * each in turn gets up to ten.
 */
#include "bench/FolderTree.h"

#include <sys/stat.h>

#include <cstdio>
#include <deque>
#include <stdexcept>

namespace bench {

namespace {

constexpr int kChildrenPerFolder = 10;
constexpr int kDotFolderEvery = 41;

// Index 1 gives "Folder 000001 Of Rock", 2 ends in "JAZZ", and 41 gives ".Hidden 000041".
std::string NameOf(int index) {
    char name[64];
    if (index % kDotFolderEvery == 0)
        std::snprintf(name, sizeof name, ".Hidden %06d", index);
    else
        std::snprintf(name, sizeof name, "Folder %06d Of %s", index, index % 2 ? "Rock" : "JAZZ");
    return name;
}

}  // namespace

void WriteFolderTree(const std::string& realRoot, int count) {
    std::deque<std::string> parents{realRoot};
    int made = 0;
    while (made < count) {
        const std::string parent = parents.front();
        parents.pop_front();
        for (int child = 0; child < kChildrenPerFolder && made < count; ++child, ++made) {
            // With a count of 25 the root gets 1 to 10, folder 1 gets 11 to 20 and folder 2 the
            // rest.
            std::string path = parent + "/" + NameOf(made + 1);
            if (mkdir(path.c_str(), 0755) != 0) throw std::runtime_error("cannot make " + path);
            parents.push_back(std::move(path));
        }
    }
}

}  // namespace bench
