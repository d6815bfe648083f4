#pragma once

#include <cstddef>

#include "tag/TagRecord.h"

using TrailerBytes = unsigned char[trailer::kSize];

// Removes the blanks (0x20 only) at the end of a terminated text, in place.
void TrimTrailingSpaces(char* text);

// Fills a trailer field with blanks from the end of its text (its first zero byte)
// up to width; writes no terminating zero.
void PadWithSpaces(unsigned char* field, std::size_t width);

// The identifier is compared byte for byte: "tag" or "Tag" is no trailer.
bool IsTrailer(const TrailerBytes& bytes);

// Gives the record the untagged state: identifier "TAG", texts empty, no genre.
void MakeUntagged(TagRecord& record);

// Empties the five texts and the genre, leaving identifier, path and flags alone.
void ClearTagFields(TagRecord& record);

// Fills tagId, the texts, genre and hasTag from 128 trailer bytes; bytes that are
// no trailer give the untagged state.
void ParseTrailer(const TrailerBytes& bytes, TagRecord& record);

// Renders the record's texts and genre as a trailer whose texts are padded with
// blanks; a track number goes into the comment field's last two bytes as in
// ID3v1.1, while the comment leaves those two bytes free.
void RenderTrailer(const TagRecord& record, TrailerBytes& bytes);

// The track number that a trailer rendered from the record holds: none once the
// comment is longer than 28 bytes and takes the whole field, as in ID3v1.0.
unsigned char TrackKept(const TagRecord& record);

// Every text field of the new trailer that reads as the same text as in the old
// one (the comment with the same track) takes the old bytes back, so that a save
// keeps the bytes of the fields it did not change: zero padding, and bytes after
// a zero that no reader shows.
void RestoreUnchangedFields(const TrailerBytes& old, TrailerBytes& bytes);
