#pragma once

#include <cstdint>

#include "tag/Trailer.h"

class CFile;

// The trailer at the end of an open file: what the file ends in now, and the
// writes that put one there or take one off, each leaving the file whole when it
// stops part-way.
enum class Ending { NoTrailer, Trailer, Error };

// Read through one seek and one read of 128 bytes; length is the file's.
Ending ReadEnding(CFile& file, std::uint64_t& length, TrailerBytes& bytes);
// Over the trailer that ends the file, putting old back when the write stops.
bool OverwriteTrailer(CFile& file, std::uint64_t length, const TrailerBytes& bytes,
                      const TrailerBytes& old);
// After the last byte; a failed or short append is cut back.
bool AppendTrailer(CFile& file, std::uint64_t length, const TrailerBytes& bytes);
