#pragma once

#include <string>

#include "platform/fs/FileIdentity.h"
#include "platform/fs/FileStamp.h"
#include "platform/fs/TransferResult.h"
#include "platform/fs/UniqueFd.h"

namespace platform {

struct SongEntry;

// A song's data copied into a fresh hidden file of a folder (kCopyPrefix) and
// forced to the disk, with the song's mode and times as far as the folder's
// file system holds them. Its exclusive lock lasts until it has its final name,
// so that a listing tells it from a copy that a killed run left. Unless it took
// its name, it is removed with the object: a failure leaves no partial copy.
class TemporaryCopy {
  public:
    // The song is shared-locked meanwhile, so that a file held open for writing
    // by the program is not copied half written.
    TemporaryCopy(const SongEntry& source, int folderFd);
    ~TemporaryCopy();
    TemporaryCopy(const TemporaryCopy&) = delete;
    TemporaryCopy& operator=(const TemporaryCopy&) = delete;

    // Whether the copy is complete.
    TransferResult Result() const { return m_result; }
    // The complete copy takes name in its folder, replacing nothing.
    TransferResult TakeName(const char* name);
    // The same, over the entry that has name now.
    TransferResult TakeNameReplacing(const char* name);
    // Removes the copy from under the name it took, while the name leads to it.
    void Withdraw();
    // The copy as it was when it took its name; empty before.
    const FileStamp& Made() const { return m_made; }

  private:
    TransferResult Write(const SongEntry& source);
    TransferResult CreateHidden();
    TransferResult Named(const char* name, int renameError);

    UniqueFd m_folder;  // a descriptor of its own, so that it lives as long
    UniqueFd m_file;
    std::string m_hiddenName;
    std::string m_name;  // the final name, once taken
    FileIdentity m_identity;
    FileStamp m_made;
    TransferResult m_result;
};

}  // namespace platform
