/*
 * Expands a format into a name, character by character, through a NameBuilder that writes to the
 * caller's buffer and keeps count of the bytes the name will take on disk. Tag fields, the file
 * title and the number all pass through the same builder, so one limit covers them together.
 * Unsafe characters are replaced last, over the whole result, which also covers the title used
 * when the format gives nothing.
 */
#include "rename/FormatFileName.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/fs/DiskName.h"
#include "rename/NameFormat.h"
#include "tag/Genre.h"
#include "tag/TagRecord.h"

namespace {

constexpr std::size_t kFileTitleSize = 260;

std::string_view FileTitleView(const char* path) {
    std::string_view name = path;
    // The folder goes first, so that a dot in a folder's name is not taken for the extension's.
    // The view points into path; ".mp3" alone gives an empty title.
    const std::size_t backslash = name.rfind('\\');
    if (backslash != std::string_view::npos) name.remove_prefix(backslash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos) name = name.substr(0, dot);
    return name;
}

// Characters that a file name of the original system could not hold.
char FileNameSafe(char c) {
    switch (c) {
        case '\\':
        case ':':
        case '/':
            return '-';
        case '*':
            return 'o';
        case '|':
        case '?':
            return ' ';
        case '"':
            return '`';
        case '<':
            return '[';
        case '>':
            return ']';
        default:
            return c;
    }
}

// Appends to the caller's buffer until the name would take more than
// kFormattedNameLimit bytes on disk; the first character that does not fit ends it.
class NameBuilder {
  public:
    explicit NameBuilder(char* output) : m_output(output) { m_output[0] = '\0'; }

    bool IsEmpty() const { return m_length == 0; }

    void Append(char c) {
        if (m_full) return;
        const std::size_t bytes = platform::DiskBytesOf(c);
        if (m_diskBytes + bytes > kFormattedNameLimit) {
            // Later characters are refused even if they would fit: at 239 bytes a two-byte letter
            // would make 241, so the name ends there instead of skipping a letter.
            m_full = true;
            return;
        }
        m_diskBytes += bytes;
        m_output[m_length++] = c;
        m_output[m_length] = '\0';
    }

    void AppendText(std::string_view text) {
        for (char c : text) {
            // Slashes in a tag pass here and are replaced later, so "AC/DC" becomes "AC-DC"; those
            // typed in the format are dropped by ExpandFormat.
            if (!nameformat::IsControl(static_cast<unsigned char>(c))) Append(c);
        }
    }

    void AppendNumber(int number) {
        char digits[16];
        // 7 gives "07" and 123 stays "123"; the longest int, 11 characters with its sign, fits the
        // buffer.
        std::snprintf(digits, sizeof digits, "%02d", number);
        AppendText(digits);
    }

    void ReplaceUnsafeCharacters() {
        // Each character is swapped for exactly one other, so the length and the terminator stay
        // as they are.
        std::transform(m_output, m_output + m_length, m_output, FileNameSafe);
    }

  private:
    char* m_output;
    std::size_t m_length = 0;
    std::size_t m_diskBytes = 0;
    bool m_full = false;
};

// The text of the placeholders %1 to %7.
std::optional<std::string_view> FieldOf(char code, const TagRecord& record) {
    if (code == '7') return FileTitleView(record.path);
    const std::optional<nameformat::Field> field = nameformat::FieldOfCode(code);
    if (!field) return std::nullopt;
    if (*field == nameformat::Field::Genre) return GenreName(record.genre);
    // Going through data() ends the text at its first zero; the span itself would bring in the
    // terminator and the rest of the buffer.
    return nameformat::TextOf(record, *field).data();
}

// Appends what "%" followed by code stands for; false when code is no placeholder.
bool AppendPlaceholder(char code, const TagRecord& record, int number, NameBuilder& name) {
    if (code == '8') {
        name.AppendNumber(number);
    } else if (code == '%') {
        name.Append('%');
    } else if (const auto field = FieldOf(code, record)) {
        name.AppendText(*field);
    } else {
        return false;
    }
    return true;
}

void ExpandFormat(const char* format, const TagRecord& record, int number, NameBuilder& name) {
    for (const char* at = format; *at != '\0'; ++at) {
        if (*at == '%') {
            // An unknown code loses only the percent sign; the code itself is read next.
            if (AppendPlaceholder(at[1], record, number, name)) ++at;
        } else if (!nameformat::IsDroppedFromFormat(static_cast<unsigned char>(*at))) {
            name.Append(*at);
        }
    }
}

}  // namespace

void FormatFileName(const char* format, char* output, const TagRecord* record, int number) {
    NameBuilder name(output);
    ExpandFormat(format, *record, number, name);
    // Must precede the replacement, so that the title is treated like any other text.
    if (name.IsEmpty()) name.AppendText(FileTitleView(record->path));
    name.ReplaceUnsafeCharacters();
}

const char* FileTitleOf(const char* path) {
    static char title[kFileTitleSize];
    const std::string_view view = FileTitleView(path);
    // A title longer than 259 bytes is cut to leave room for the zero.
    const std::size_t length = std::min(view.size(), sizeof title - 1);
    std::memcpy(title, view.data(), length);
    title[length] = '\0';
    return title;
}
