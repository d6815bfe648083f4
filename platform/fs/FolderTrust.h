#pragma once

// While an object of this class lives, a folder that program paths pass through
// is checked against the disk once, at its first use, and trusted afterwards:
// for one long action over many files (a listing, a save over the selection),
// which runs without giving the user a turn. The trust is forgotten whenever
// the user gets one meanwhile (a message box), so folders are checked again.
namespace platform {

class FolderTrust {
  public:
    FolderTrust();
    ~FolderTrust();
    FolderTrust(const FolderTrust&) = delete;
    FolderTrust& operator=(const FolderTrust&) = delete;
};

void ForgetFolderTrust();

}  // namespace platform
