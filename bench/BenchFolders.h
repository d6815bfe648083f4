#pragma once

#include <string>
#include <vector>

#include "bench/SongFolder.h"

// The generated folders of one benchmark run, in a fresh folder in /tmp that is
// removed with everything in it at the end.
namespace bench {

struct SongSet {
    std::string rowText;  // the folder's row in the file list
    std::string real;     // its real path
    std::vector<SongKeys> songs;

    int Files() const { return static_cast<int>(songs.size()); }
};

struct BenchSizes {
    int small;        // the rename plan's smaller selection
    int medium;       // listing, selection, save, rename plan, moves
    int large;        // listing, selection, memory
    int huge;         // listing of small files, a start in such a home, sort
    int treeFolders;  // the folder picker
};

class BenchFolders {
  public:
    explicit BenchFolders(const BenchSizes& sizes);
    ~BenchFolders();
    BenchFolders(const BenchFolders&) = delete;
    BenchFolders& operator=(const BenchFolders&) = delete;

    // Drive c: for the main window: one folder per song set.
    const std::string& SongsRoot() const { return m_songsRoot; }
    const SongSet& Small() const { return m_small; }
    const SongSet& Medium() const { return m_medium; }
    const SongSet& Large() const { return m_large; }
    const SongSet& Saved() const { return m_saved; }  // a copy of Medium that "Save tag" changes
    // A copy of Medium whose files the moves rename; its songs keep their first names.
    const SongSet& Moved() const { return m_moved; }
    // Drive c: with one folder of Huge small songs.
    const std::string& HugeRoot() const { return m_hugeRoot; }
    const SongSet& Huge() const { return m_huge; }

    // Home folders for the starts of the program as a process: one whose list
    // shows no row (its one file is no song), and one of a single tagged song.
    const SongSet& EmptyList() const { return m_emptyList; }
    const SongSet& OneSong() const { return m_oneSong; }

    // Drive c: for the folder picker: a few songs and the folder tree.
    const std::string& PickerRoot() const { return m_pickerRoot; }
    const SongSet& PickerSongs() const { return m_pickerSongs; }
    int TreeFolders() const { return m_treeFolders; }

  private:
    SongSet MakeSet(const std::string& root, const std::string& name, int count,
                    SongSize size = SongSize::Usual) const;

    std::string m_base;
    std::string m_songsRoot;
    std::string m_pickerRoot;
    std::string m_hugeRoot;
    std::string m_homesRoot;
    SongSet m_small;
    SongSet m_medium;
    SongSet m_large;
    SongSet m_saved;
    SongSet m_moved;
    SongSet m_huge;
    SongSet m_emptyList;
    SongSet m_oneSong;
    SongSet m_pickerSongs;
    int m_treeFolders;
};

}  // namespace bench
