#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "rename/NameFormat.h"

// The longest format and name that are read: the format edit holds 255
// characters, and a name on disk 255 bytes, never more in the code page.
inline constexpr std::size_t kMatchedLengthLimit = 255;

// The text that each of %1 to %6 took from a name, by nameformat::Field; none
// for a field that the format does not name.
using NameFieldTexts = std::array<std::optional<std::string_view>, nameformat::kFieldCount>;

// Reads a name by a format of the rename's placeholders, the rename read
// backwards. Literal text matches itself, ASCII letters in either case; bytes
// that a rename drops from a format are dropped here too. Each placeholder
// takes at least one character: %8 the whole run of digits that starts there,
// any other the shortest text that lets the rest of the format match the rest
// of the name, so that the last one takes what remains. %7 and %8 take text
// that is skipped, and a field named twice keeps its first text. None when the
// name does not match, or when the format or the name is longer than
// kMatchedLengthLimit. The texts point into name.
std::optional<NameFieldTexts> MatchFileName(std::string_view format, std::string_view name);

// The fields that a format names, by nameformat::Field.
std::array<bool, nameformat::kFieldCount> FieldsNamedBy(std::string_view format);
