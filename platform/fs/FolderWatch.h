#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {

// What the system reported of a watched folder's entries. Lost: the changes of
// the folder (of every folder, for watch -1) can no longer be told, as the
// folder went away or the system's queue overflowed.
struct FolderChange {
    enum class Kind { Added, Removed, Lost };
    int watch;
    Kind kind;
    std::string_view name;  // the entry's name on disk, for Added and Removed
};

// Watches folders for entries made, removed or renamed, all through one
// descriptor. The system queues a change before the call that made it returns,
// so a drain tells of every change made until then.
class FolderWatch {
  public:
    // One Add's share of a watch, which ends with the last handle that shares
    // it; empty when no watch could be made. Handles must go before their
    // FolderWatch.
    class Handle {
      public:
        Handle() = default;
        Handle(Handle&& other) noexcept;
        Handle& operator=(Handle&& other) noexcept;
        ~Handle();

        explicit operator bool() const { return m_id >= 0; }
        // The watch that changes name; -1 when empty.
        int Id() const { return m_id; }

      private:
        friend class FolderWatch;
        Handle(FolderWatch* owner, int id) : m_owner(owner), m_id(id) {}
        void Release();

        FolderWatch* m_owner = nullptr;
        int m_id = -1;
    };

    FolderWatch() = default;
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // A watch on realFolder from now on. A folder watched already, under this
    // path or another one, gets the same watch.
    Handle Add(const std::string& realFolder);
    // Hands every change queued so far to report, in the order they were made.
    void Drain(const std::function<void(const FolderChange&)>& report);

  private:
    void Remove(int watch);
    bool ReportEvents(const char* events, std::size_t size,
                      const std::function<void(const FolderChange&)>& report);

    int m_fd = -1;
    std::unordered_map<int, int> m_users;  // each watch and the handles sharing it
};

}  // namespace platform
