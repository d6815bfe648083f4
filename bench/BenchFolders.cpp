/*
 * Lays out the folders of a run under one new base folder and removes them with it. The
 * constructor makes the base, then the roots inside it, then fills the roots through MakeSet and
 * WriteFolderTree. The base must be the first member, since the roots' initializers build their
 * paths from it.
 */
#include "bench/BenchFolders.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "bench/FolderTree.h"

namespace bench {

namespace {

std::string MakeFolder(const std::string& path) {
    // A path that already exists fails too, so each must be new.
    if (mkdir(path.c_str(), 0755) != 0) throw std::runtime_error("cannot make " + path);
    return path;
}

std::string MakeBase() {
    std::string pattern = "/tmp/sonvella-bench-XXXXXX";
    // mkdtemp writes the unique name over the X's in place, so pattern is the real path
    // afterwards.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a folder in /tmp");
    return pattern;
}

// A folder row shows its name with the first letter upper-cased, the rest lower-cased.
std::string RowTextOf(const std::string& name) {
    // Only ASCII letters change: "Songs SMALL" gives "Songs small".
    std::string text = name;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i == 0 && c >= 'a' && c <= 'z') text[i] = static_cast<char>(c - 'a' + 'A');
        if (i > 0 && c >= 'A' && c <= 'Z') text[i] = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

}  // namespace

BenchFolders::BenchFolders(const BenchSizes& sizes)
    : m_base(MakeBase()),
      m_songsRoot(MakeFolder(m_base + "/songs")),
      m_pickerRoot(MakeFolder(m_base + "/picker")),
      m_hugeRoot(MakeFolder(m_base + "/huge")),
      m_homesRoot(MakeFolder(m_base + "/homes")),
      m_treeFolders(sizes.treeFolders) {
    m_small = MakeSet(m_songsRoot, "Songs SMALL", sizes.small);
    m_medium = MakeSet(m_songsRoot, "Songs MEDIUM", sizes.medium);
    m_large = MakeSet(m_songsRoot, "Songs LARGE", sizes.large);
    m_saved = MakeSet(m_songsRoot, "Saved MEDIUM", sizes.medium);
    m_moved = MakeSet(m_songsRoot, "Moved MEDIUM", sizes.medium);
    m_huge = MakeSet(m_hugeRoot, "Songs HUGE", sizes.huge, SongSize::Small);
    m_emptyList = MakeSet(m_homesRoot, "Empty list", 0);
    m_oneSong = MakeSet(m_homesRoot, "One song", 1);
    m_pickerSongs = MakeSet(m_pickerRoot, "Songs", 100);
    // "Folders" itself counts as one of treeFolders, so 1000 asks for 999 below it.
    WriteFolderTree(MakeFolder(m_pickerRoot + "/Folders"), sizes.treeFolders - 1);
    // The disk writes the new files back now rather than during the measurements.
    sync();
}

BenchFolders::~BenchFolders() {
    // The error code keeps remove_all from throwing a filesystem error out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_base, ignored);
}

SongSet BenchFolders::MakeSet(const std::string& root, const std::string& name, int count,
                              SongSize size) const {
    SongSet set{RowTextOf(name), root + "/" + name, {}};
    set.songs = WriteSongFolder(set.real, count, size);
    return set;
}

}  // namespace bench
