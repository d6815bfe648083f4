#include "tag/Trailer.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "tag/Genre.h"

namespace {

constexpr char kTrailerId[] = "TAG";

// The length of a text that ends at its first zero byte or at width.
std::size_t BoundedLength(const void* text, std::size_t width) {
    const void* zero = std::memchr(text, '\0', width);
    return zero ? static_cast<std::size_t>(static_cast<const char*>(zero) -
                                           static_cast<const char*>(text))
                : width;
}

constexpr std::uint64_t kEightBlanks = 0x2020202020202020;

// How many blanks end eight bytes as they lie in memory, word holding them.
std::size_t BlanksEnding(std::uint64_t word) {
    const std::uint64_t notBlank = word ^ kEightBlanks;  // a zero byte for each blank
    const int zeroBits = std::endian::native == std::endian::little ? std::countl_zero(notBlank)
                                                                    : std::countr_zero(notBlank);
    return static_cast<std::size_t>(zeroBits) / 8;
}

// The length of a text with the blanks at its end left out: eight bytes at a
// time, as a field's short text is mostly followed by blanks.
std::size_t LengthWithoutTrailingBlanks(const void* text, std::size_t length) {
    const auto* bytes = static_cast<const unsigned char*>(text);
    while (length >= 8) {
        std::uint64_t last = 0;
        std::memcpy(&last, bytes + length - 8, 8);
        if (last != kEightBlanks) return length - BlanksEnding(last);
        length -= 8;
    }
    while (length > 0 && bytes[length - 1] == ' ') --length;
    return length;
}

// The length of a field's text as read: up to its first zero byte, blanks at
// the end left out.
std::size_t ReadLength(const unsigned char* field, std::size_t width) {
    return LengthWithoutTrailingBlanks(field, BoundedLength(field, width));
}

// A field's text ends at its first zero byte, or fills the whole field. The
// record's buffer holds the whole field and a terminator: the field is copied at
// its fixed width and then ended.
template <std::size_t size>
void ReadTextField(const unsigned char* field, char (&text)[size]) {
    constexpr std::size_t width = size - 1;
    std::memcpy(text, field, width);
    text[ReadLength(field, width)] = '\0';
}

// The text fills the field from its first byte, blanks the rest.
void WriteTextField(const char* text, std::size_t width, unsigned char* field) {
    std::memset(field, 0, width);
    std::memcpy(field, text, BoundedLength(text, width));
    PadWithSpaces(field, width);
}

unsigned char TrackOf(const TrailerBytes& bytes) {
    return bytes[trailer::kTrackMarkOffset] == 0 ? bytes[trailer::kTrackOffset] : 0;
}

bool ReadAlike(const unsigned char* field, const unsigned char* other, std::size_t width) {
    if (std::memcmp(field, other, width) == 0) return true;
    const std::size_t length = ReadLength(field, width);
    return length == ReadLength(other, width) && std::memcmp(field, other, length) == 0;
}

struct TextField {
    std::size_t offset;
    std::size_t width;
};

constexpr TextField kTextFields[] = {
    {trailer::kTitleOffset, trailer::kTextWidth},   {trailer::kArtistOffset, trailer::kTextWidth},
    {trailer::kAlbumOffset, trailer::kTextWidth},   {trailer::kYearOffset, trailer::kYearWidth},
    {trailer::kCommentOffset, trailer::kTextWidth},
};

}  // namespace

void TrimTrailingSpaces(char* text) {
    text[LengthWithoutTrailingBlanks(text, std::strlen(text))] = '\0';
}

void PadWithSpaces(unsigned char* field, std::size_t width) {
    const std::size_t length = BoundedLength(field, width);
    std::memset(field + length, ' ', width - length);
}

bool IsTrailer(const TrailerBytes& bytes) {
    return std::memcmp(bytes + trailer::kIdOffset, kTrailerId, trailer::kIdWidth) == 0;
}

void ClearTagFields(TagRecord& record) {
    record.title[0] = '\0';
    record.artist[0] = '\0';
    record.album[0] = '\0';
    record.year[0] = '\0';
    record.comment[0] = '\0';
    record.track = 0;
    record.genre = kNoGenre;
}

void MakeUntagged(TagRecord& record) {
    std::memcpy(record.tagId, kTrailerId, sizeof kTrailerId);
    ClearTagFields(record);
    record.hasTag = false;
}

void ParseTrailer(const TrailerBytes& bytes, TagRecord& record) {
    if (!IsTrailer(bytes)) {
        MakeUntagged(record);
        return;
    }
    std::memcpy(record.tagId, kTrailerId, sizeof kTrailerId);
    ReadTextField(bytes + trailer::kTitleOffset, record.title);
    ReadTextField(bytes + trailer::kArtistOffset, record.artist);
    ReadTextField(bytes + trailer::kAlbumOffset, record.album);
    ReadTextField(bytes + trailer::kYearOffset, record.year);
    ReadTextField(bytes + trailer::kCommentOffset, record.comment);
    record.track = TrackOf(bytes);
    record.genre = bytes[trailer::kGenreOffset];
    record.hasTag = true;
}

void RenderTrailer(const TagRecord& record, TrailerBytes& bytes) {
    std::memcpy(bytes + trailer::kIdOffset, kTrailerId, trailer::kIdWidth);
    WriteTextField(record.title, trailer::kTextWidth, bytes + trailer::kTitleOffset);
    WriteTextField(record.artist, trailer::kTextWidth, bytes + trailer::kArtistOffset);
    WriteTextField(record.album, trailer::kTextWidth, bytes + trailer::kAlbumOffset);
    WriteTextField(record.year, trailer::kYearWidth, bytes + trailer::kYearOffset);
    const unsigned char track = TrackKept(record);
    WriteTextField(record.comment, track != 0 ? trailer::kTrackCommentWidth : trailer::kTextWidth,
                   bytes + trailer::kCommentOffset);
    if (track != 0) {
        bytes[trailer::kTrackMarkOffset] = 0;
        bytes[trailer::kTrackOffset] = track;
    }
    bytes[trailer::kGenreOffset] = record.genre;
}

unsigned char TrackKept(const TagRecord& record) {
    const bool trackFits =
        BoundedLength(record.comment, sizeof record.comment) <= trailer::kTrackCommentWidth;
    return trackFits ? record.track : 0;
}

void RestoreUnchangedFields(const TrailerBytes& old, TrailerBytes& bytes) {
    const bool sameTrack = TrackOf(old) == TrackOf(bytes);
    for (const TextField& field : kTextFields) {
        const bool unchanged = ReadAlike(old + field.offset, bytes + field.offset, field.width) &&
                               (field.offset != trailer::kCommentOffset || sameTrack);
        if (unchanged) std::memcpy(bytes + field.offset, old + field.offset, field.width);
    }
}
