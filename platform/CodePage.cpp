#include "platform/CodePage.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/AsciiCase.h"
#include "platform/CodePageTables.h"

namespace platform {

namespace {

// The characters of the code page's upper half, sorted by code point, so that
// FromUnicode is a binary search instead of a scan.
using ReverseTable = std::array<std::pair<char32_t, unsigned char>, 128>;

const CodePageTable* FindTable(int codePage) {
    for (const CodePageTable& table : CodePageTables())
        if (table.codePage == codePage) return &table;
    return nullptr;
}

class ActiveCodePage {
  public:
    explicit ActiveCodePage(const CodePageTable& table) { Use(table); }

    void Use(const CodePageTable& table) {
        m_table = &table;
        for (int i = 0; i < 128; ++i)
            m_reverse[i] = {table.upperHalf[i], static_cast<unsigned char>(0x80 + i)};
        std::sort(m_reverse.begin(), m_reverse.end());
    }
    const CodePageTable& Table() const { return *m_table; }
    const ReverseTable& Reverse() const { return m_reverse; }

  private:
    const CodePageTable* m_table = nullptr;
    ReverseTable m_reverse{};
};

// Windows-1252 until the program picks another.
ActiveCodePage& Active() {
    static ActiveCodePage active(*FindTable(1252));
    return active;
}

// Decodes one UTF-8 sequence at text[pos]; an invalid or overlong sequence, a
// surrogate or a value beyond U+10FFFF consumes one byte and yields nothing.
bool DecodeUtf8(std::string_view text, std::size_t& pos, char32_t& character) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || pos + length > text.size()) {
        ++pos;
        return false;
    }
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return false;
        }
        value = (value << 6) | (next & 0x3F);
    }
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++pos;
        return false;
    }
    pos += length;
    character = value;
    return true;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The length of the ASCII bytes that text begins with, looked at eight at a time.
std::size_t AsciiPrefix(std::string_view text) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    std::size_t at = 0;
    while (at + 8 <= text.size() && (EightBytes(text, at) & kHighBits) == 0) at += 8;
    while (at < text.size() && static_cast<unsigned char>(text[at]) < 0x80) ++at;
    return at;
}

}  // namespace

bool SetCodePage(int codePage) {
    const CodePageTable* table = FindTable(codePage);
    if (table == nullptr) return false;
    Active().Use(*table);
    return true;
}

int CodePage() {
    return Active().Table().codePage;
}

char32_t ToUnicode(unsigned char byte) {
    return byte < 0x80 ? byte : Active().Table().upperHalf[byte - 0x80];
}

bool FromUnicode(char32_t character, char& byte) {
    if (character < 0x80) {
        byte = static_cast<char>(character);
        return true;
    }
    const ReverseTable& reverse = Active().Reverse();
    auto it = std::lower_bound(reverse.begin(), reverse.end(), character,
                               [](const auto& entry, char32_t c) { return entry.first < c; });
    if (it == reverse.end() || it->first != character) return false;
    byte = static_cast<char>(it->second);
    return true;
}

std::string ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) AppendUtf8(out, ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

std::string FromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0;;) {
        // Every code page holds ASCII as it is, and most names are ASCII throughout.
        const std::size_t ascii = AsciiPrefix(utf8.substr(pos));
        out.append(utf8.substr(pos, ascii));
        pos += ascii;
        if (pos == utf8.size()) return out;
        char32_t character = 0;
        char byte = '?';
        if (!DecodeUtf8(utf8, pos, character) || !FromUnicode(character, byte)) byte = '?';
        out += byte;
    }
}

}  // namespace platform
