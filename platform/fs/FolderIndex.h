#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fs/EntryName.h"
#include "platform/fs/FolderStamp.h"

namespace platform {

// The entries of one folder, looked up by program name: a name in the code page
// with ASCII letters compared case-insensitively. Names holding a backslash are
// left out, as no program path can name them.
class FolderIndex {
  public:
    explicit FolderIndex(const FolderStamp& stamp) : m_stamp(stamp) {}

    // name is UTF-8 as on disk, programName the same name read in the code page.
    // Adding a name held already, or removing one not held, changes nothing.
    void Add(std::string_view name, std::string_view programName);
    // Makes room for count more entries whose names take nameBytes, each name on
    // disk counted only where it is not the program name, so that adding them
    // moves nothing that is held already.
    void Reserve(std::size_t count, std::size_t nameBytes);
    // Starts fetching the place where a name will be looked for, so that adding
    // many names, each a cache miss apart, waits for a few at once.
    void Prefetch(std::string_view programName) const;
    // Leaves out the entry with this name on disk.
    void Remove(std::string_view name, std::string_view programName);
    // Whether most of the entries added are removed again, so that a fresh
    // reading would take much less memory.
    bool MostlyRemoved() const {
        return m_removed >= kMostlyRemovedAfter && m_removed * 2 > m_count;
    }
    // The name on disk of the entry with exactly this name, else of the one
    // entry that matches; nullopt when none or several match.
    std::optional<EntryName> Find(std::string_view programName) const;
    // Whether an entry other than the one named exceptName on disk matches.
    bool HasOtherMatch(std::string_view programName, std::string_view exceptName) const;
    // The names on disk of the entries that a lookup by program name does not
    // plainly reach: those sharing their program name with another, and removed
    // ones. They view the index, until it next changes.
    std::vector<std::string_view> UnsureNames() const;
    const FolderStamp& Stamp() const { return m_stamp; }

  private:
    // The entries lie one after another in m_records, in the order of the
    // folder, so that a walk in that order reads memory in order and a lookup
    // reaches a single record: three bytes (flags: another entry matches the
    // same program name, the entry is gone; the program name's length; the
    // name's length, 0 when it is the program name), the program name and a
    // zero byte, then the name on disk and a zero byte unless it is the same.
    struct Record {
        bool shared;
        bool removed;
        std::string_view programName;
        const char* name;
        std::size_t size;
    };

    static constexpr std::size_t kMostlyRemovedAfter = 1024;

    Record RecordAt(std::size_t offset) const;
    // Calls visit with the offset of every record that matches programName.
    template <typename Visit>
    void ForEachMatch(std::string_view programName, std::uint32_t hash, Visit visit) const;
    std::optional<EntryName> FindExact(std::string_view programName, std::uint32_t hash) const;
    void Place(std::uint32_t hash, std::size_t offset);
    // Spreads the entries over places, a power of two.
    void Rehash(std::size_t places);

    FolderStamp m_stamp;
    std::string m_records;
    std::size_t m_count = 0;
    std::size_t m_removed = 0;
    // Open addressing: each place holds a record's hash and its offset + 1, or 0.
    std::vector<std::uint64_t> m_places;
    // A walk through the folder in its order asks for one entry after another.
    mutable std::size_t m_next = 0;
};

}  // namespace platform
