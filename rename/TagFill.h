#pragma once

#include <array>
#include <optional>
#include <string>

#include "rename/MatchFileName.h"
#include "tag/TagRecord.h"

// What a file name read by a format gives the file's tag, as it will be
// written: only the fields that the format names.
struct TagFill {
    struct Text {
        bool named = false;  // the format names the field and the name gives it a text
        bool cut = false;    // the name held more than the field's width
        char text[trailer::kTextWidth + 1] = {};
    };
    std::array<Text, nameformat::kTextCount> texts;  // by nameformat::Field
    bool genreNamed = false;                         // the format has %6
    std::string genreText;                           // what %6 took from the name
    std::optional<unsigned char> genre;              // the genre that text names

    const Text& TextOf(nameformat::Field field) const;
    // Whether a write would change a field: a text named, or a genre found.
    bool WritesAnything() const;
    // Sets the named texts and a genre found; every other field stays.
    void ApplyTo(TagRecord& record) const;
};

// Each text cut to its field's width, blanks at its end left out as a reader
// of the tag leaves them out; a text of blanks alone names no field. A genre
// by its name, ASCII letters in either case.
TagFill TagFillOf(const NameFieldTexts& texts);
