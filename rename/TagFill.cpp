/*
 * Turns the texts matched in a file name into tag values and writes them into a record. TagFillOf
 * trims and cuts each text and looks up the genre; ApplyTo then changes only what was found, so a
 * fill can be previewed before a record is touched.
 */
#include "rename/TagFill.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "tag/Genre.h"
#include "tag/Trailer.h"

namespace {

using nameformat::Field;

// The name's text without its trailing blanks, cut to width.
TagFill::Text FieldText(std::string_view found, std::size_t width) {
    while (!found.empty() && found.back() == ' ') found.remove_suffix(1);
    TagFill::Text text;
    text.named = true;
    // Measured after the blanks are gone: at width 3, "ABC  " is not cut, but "ABCD" is.
    text.cut = found.size() > width;
    found.copy(text.text, std::min(found.size(), width));
    // The cut itself can end on a blank: "AB CD" at width 3 leaves "AB ", which becomes "AB".
    TrimTrailingSpaces(text.text);
    return text;
}

}  // namespace

const TagFill::Text& TagFill::TextOf(Field field) const {
    return texts[static_cast<std::size_t>(field)];
}

bool TagFill::WritesAnything() const {
    return genre || std::any_of(texts.begin(), texts.end(), [](const Text& t) { return t.named; });
}

void TagFill::ApplyTo(TagRecord& record) const {
    for (int i = 0; i < nameformat::kTextCount; ++i) {
        const Field field = static_cast<Field>(i);
        if (!TextOf(field).named) continue;
        const std::span<char> target = nameformat::TextOf(record, field);
        // One place is kept for the terminator, so a longer text is shortened to fit.
        const std::size_t length = std::min(std::strlen(TextOf(field).text), target.size() - 1);
        std::memcpy(target.data(), TextOf(field).text, length);
        target[length] = '\0';
    }
    if (genre) record.genre = *genre;
}

TagFill TagFillOf(const NameFieldTexts& texts) {
    TagFill fill;
    for (int i = 0; i < nameformat::kTextCount; ++i) {
        const Field field = static_cast<Field>(i);
        const std::optional<std::string_view>& found = texts[static_cast<std::size_t>(field)];
        if (!found) continue;
        const TagFill::Text text = FieldText(*found, nameformat::WidthOf(field));
        // As an emptied edit in "Save tag", no text keeps the field as it is.
        if (text.text[0] != '\0') fill.texts[static_cast<std::size_t>(i)] = text;
    }
    if (const std::optional<std::string_view>& found =
            texts[static_cast<std::size_t>(Field::Genre)]) {
        // Set even when the lookup finds no genre, so that the preview can report the unknown
        // text.
        fill.genreNamed = true;
        fill.genreText = *found;
        fill.genre = GenreByName(*found);
    }
    return fill;
}
