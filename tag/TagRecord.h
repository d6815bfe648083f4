#pragma once

#include <cstddef>
#include <string_view>

#include "platform/fs/FileIdentity.h"

namespace platform {
struct EntryView;
}
struct TrailerChange;

// The ID3v1 trailer: the last 128 bytes of a tagged file, fields at fixed offsets.
namespace trailer {
inline constexpr std::size_t kSize = 128;
inline constexpr std::size_t kIdWidth = 3;
inline constexpr std::size_t kTextWidth = 30;
inline constexpr std::size_t kYearWidth = 4;

inline constexpr std::size_t kIdOffset = 0;
inline constexpr std::size_t kTitleOffset = kIdOffset + kIdWidth;
inline constexpr std::size_t kArtistOffset = kTitleOffset + kTextWidth;
inline constexpr std::size_t kAlbumOffset = kArtistOffset + kTextWidth;
inline constexpr std::size_t kYearOffset = kAlbumOffset + kTextWidth;
inline constexpr std::size_t kCommentOffset = kYearOffset + kYearWidth;
inline constexpr std::size_t kGenreOffset = kCommentOffset + kTextWidth;

static_assert(kTitleOffset == 3 && kArtistOffset == 33 && kAlbumOffset == 63);
static_assert(kYearOffset == 93 && kCommentOffset == 97 && kGenreOffset == 127);
static_assert(kGenreOffset + 1 == kSize);

// ID3v1.1: a zero in the comment's byte 28 and a track number other than zero in
// byte 29, which leaves the comment 28 bytes.
inline constexpr std::size_t kTrackCommentWidth = kTextWidth - 2;
inline constexpr std::size_t kTrackMarkOffset = kCommentOffset + kTrackCommentWidth;
inline constexpr std::size_t kTrackOffset = kTrackMarkOffset + 1;
static_assert(kTrackOffset == 126 && kTrackOffset + 1 == kGenreOffset);
}  // namespace trailer

inline constexpr std::size_t kTagPathSize = 512;

// One listed .mp3 file: its ID3v1 fields as terminated 8-bit texts, its full path
// and what is known of its trailer. A record holds no open file.
struct TagRecord {
    char tagId[trailer::kIdWidth + 1];
    char title[trailer::kTextWidth + 1];
    char artist[trailer::kTextWidth + 1];
    char album[trailer::kTextWidth + 1];
    char year[trailer::kYearWidth + 1];
    char comment[trailer::kTextWidth + 1];
    unsigned char track;  // ID3v1.1 track number; 0: none
    unsigned char genre;  // 255: no genre
    char path[kTagPathSize];
    bool hasTag;
    bool unreadable;  // the file failed to open or read when the record was made
    TagRecord* next;
    // The file LoadTag read: WriteTag and RemoveTag, and moves of the record's
    // file, refuse a path that leads to another file now.
    FileIdentity identity;

    // The path of the file name in folder (a program path ending in a
    // backslash), cut to fit.
    void SetPath(std::string_view folder, std::string_view name);
    // Fills every field from the trailer of the file that path names; the
    // outcome stands in the flags.
    void LoadTag();
    // The same for that file located already, such as one that a folder reading found.
    void LoadTag(const platform::EntryView& where);
    // The same for the file at fullPath, which becomes the path.
    void LoadTag(const char* fullPath);
    // Writes the fields as the file's trailer; on failure it has shown its message.
    // change, when given, receives what taking the write back needs.
    bool WriteTag(TrailerChange* change = nullptr);
    // The same without the message, so that it may run on the work pool.
    bool WriteTagQuietly(TrailerChange* change = nullptr);
    // The message of a failed write, naming the path.
    void ReportWriteFailure() const;
    // Cuts the trailer off; shows no message.
    bool RemoveTag(TrailerChange* change = nullptr);
};
