/*
 * Keeps one inotify descriptor, made at the first Add, and counts in m_users how many handles
 * share each watch. Drain empties the system's queue, and ReportEvents turns each event into a
 * FolderChange. The last handle to go ends its watch.
 */
#include "platform/fs/FolderWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

namespace platform {

namespace {

constexpr std::uint32_t kEntryMade = IN_CREATE | IN_MOVED_TO;
constexpr std::uint32_t kEntryGone = IN_DELETE | IN_MOVED_FROM;
constexpr std::uint32_t kFolderGone = IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT;

FolderChange::Kind KindOf(std::uint32_t mask) {
    // Tested first, so that an event with any of these bits never passes for a change of one
    // entry.
    if ((mask & (kFolderGone | IN_Q_OVERFLOW)) != 0) return FolderChange::Kind::Lost;
    return (mask & kEntryMade) != 0 ? FolderChange::Kind::Added : FolderChange::Kind::Removed;
}

}  // namespace

FolderWatch::~FolderWatch() {
    if (m_fd >= 0) close(m_fd);
}

FolderWatch::Handle FolderWatch::Add(const std::string& realFolder) {
    if (m_fd < 0) m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0) return {};
    const int watch =
        inotify_add_watch(m_fd, realFolder.c_str(),
                          kEntryMade | kEntryGone | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR);
    if (watch < 0) return {};
    // The system gives the same number for a folder watched already: a second Add raises the count
    // to 2, and both handles must go before the watch ends.
    ++m_users[watch];
    return {this, watch};
}

void FolderWatch::Remove(int watch) {
    const auto it = m_users.find(watch);
    // A number not found belongs to a watch that ReportEvents has erased, so there is nothing left
    // to end.
    if (it == m_users.end() || --it->second > 0) return;
    m_users.erase(it);
    inotify_rm_watch(m_fd, watch);
}

FolderWatch::Handle::Handle(Handle&& other) noexcept
    : m_owner(std::exchange(other.m_owner, nullptr)), m_id(std::exchange(other.m_id, -1)) {}

FolderWatch::Handle& FolderWatch::Handle::operator=(Handle&& other) noexcept {
    if (this == &other) return *this;
    // The share held so far is given back first, or its count would never reach 0.
    Release();
    m_owner = std::exchange(other.m_owner, nullptr);
    m_id = std::exchange(other.m_id, -1);
    return *this;
}

FolderWatch::Handle::~Handle() {
    Release();
}

void FolderWatch::Handle::Release() {
    if (m_owner != nullptr) m_owner->Remove(m_id);
    m_owner = nullptr;
    m_id = -1;
}

void FolderWatch::Drain(const std::function<void(const FolderChange&)>& report) {
    alignas(inotify_event) char buffer[16 * 1024];
    for (;;) {
        // The descriptor does not block: an empty queue gives EAGAIN, which ends the loop without
        // a report. With no descriptor, size 0 does the same.
        const ssize_t size = m_fd < 0 ? 0 : read(m_fd, buffer, sizeof buffer);
        if (size < 0 && errno == EINTR) continue;
        // After another error or a cut event, nobody can tell which folder's changes are missing,
        // so all are reported lost.
        if ((size < 0 && errno != EAGAIN) ||
            (size > 0 && !ReportEvents(buffer, static_cast<std::size_t>(size), report)))
            report({-1, FolderChange::Kind::Lost, {}});
        if (size <= 0) return;
    }
}

// A watch the system ended is forgotten, so that no handle let go later ends
// another watch that has got its number meanwhile.
bool FolderWatch::ReportEvents(const char* events, std::size_t size,
                               const std::function<void(const FolderChange&)>& report) {
    for (std::size_t at = 0; at + sizeof(inotify_event) <= size;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events + at);
        // len counts the name with its null padding; it is 0 for an event on the folder itself.
        at += sizeof(inotify_event) + event->len;
        if (at > size) return false;
        if ((event->mask & IN_IGNORED) != 0) m_users.erase(event->wd);
        const int watch = (event->mask & IN_Q_OVERFLOW) != 0 ? -1 : event->wd;
        // The name points into Drain's buffer, so report must copy what it keeps.
        report({watch, KindOf(event->mask), {event->name, strnlen(event->name, event->len)}});
    }
    return true;
}

}  // namespace platform
