#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "platform/fs/DiskName.h"

namespace platform {

// The name of a folder entry on disk, owned, so that it outlives the index or
// the lock it was found under. A folder holds no name longer than
// kNameBytesOnDisk, so it fits a fixed buffer; anything longer is cut there.
class EntryName {
  public:
    EntryName() = default;
    explicit EntryName(std::string_view name) : m_size(std::min(name.size(), kNameBytesOnDisk)) {
        std::copy_n(name.data(), m_size, m_bytes);
        m_bytes[m_size] = '\0';
    }

    const char* c_str() const { return m_bytes; }
    std::string_view View() const { return {m_bytes, m_size}; }

  private:
    char m_bytes[kNameBytesOnDisk + 1] = {};
    std::size_t m_size = 0;
};

}  // namespace platform
