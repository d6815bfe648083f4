#pragma once

// While an object of this class lives, a folder that program paths pass through
// is checked against the disk once, at its first use, and its index is reused
// afterwards without another check: for one long action over many files (a
// listing, a save over the selection), which gives the user no turn meanwhile.
// The action opens the scope where it starts. A modal loop inside it (a dialog,
// a message box) is the user's turn: it suspends the scope, and the folders are
// checked again after it.
namespace platform {

class FolderReuseScope {
  public:
    FolderReuseScope();
    ~FolderReuseScope();
    FolderReuseScope(const FolderReuseScope&) = delete;
    FolderReuseScope& operator=(const FolderReuseScope&) = delete;
};

}  // namespace platform
