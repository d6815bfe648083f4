#pragma once

// While an object of this class lives, a folder that program paths pass through
// is checked against the disk once, at its first use, and trusted afterwards:
// for one long action over many files (a listing, a save over the selection),
// which runs without giving the user a turn. The action opens it where it starts.
namespace platform {

class FolderTrust {
  public:
    FolderTrust();
    ~FolderTrust();
    FolderTrust(const FolderTrust&) = delete;
    FolderTrust& operator=(const FolderTrust&) = delete;
};

// While an object of this class lives, the user has a turn (a modal dialog or a
// message box runs) and may change the disk from elsewhere: no folder is trusted,
// and the folders trusted before are checked again afterwards.
class UserTurn {
  public:
    UserTurn();
    ~UserTurn();
    UserTurn(const UserTurn&) = delete;
    UserTurn& operator=(const UserTurn&) = delete;

  private:
    int m_suspendedTrusts;
};

}  // namespace platform
