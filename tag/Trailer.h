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

// Renders the record's texts and genre as a trailer that holds no zero byte in
// its text fields.
void RenderTrailer(const TagRecord& record, TrailerBytes& bytes);
