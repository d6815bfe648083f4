#include "platform/CodePage.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "platform/CodePageTables.h"
#include "platform/TextWords.h"
#include "platform/WorkPool.h"

namespace platform {

namespace {

// The characters of the code page's upper half, sorted by code point, so that
// FromUnicode is a binary search instead of a scan.
using ReverseTable = std::array<std::pair<char32_t, unsigned char>, 128>;

// The byte of each character from U+0080 up to U+07FF, 0 for one the upper half
// lacks: the letters of every code page but Thai lie there, and are looked up
// at once.
constexpr char32_t kShortEnd = 0x800;
using ShortTable = std::array<unsigned char, kShortEnd - 0x80>;

const CodePageTable* FindTable(int codePage) {
    for (const CodePageTable& table : CodePageTables())
        if (table.codePage == codePage) return &table;
    return nullptr;
}

class ActiveCodePage {
  public:
    // Out of line, so that every later call of Active only checks that it is made.
    [[gnu::noinline]] explicit ActiveCodePage(const CodePageTable& table) { Select(table); }

    void Select(const CodePageTable& table) {
        m_table = &table;
        for (int i = 0; i < 128; ++i)
            m_reverse[i] = {table.upperHalf[i], static_cast<unsigned char>(0x80 + i)};
        std::sort(m_reverse.begin(), m_reverse.end());
        m_short.fill(0);
        // From the top down, so that the lowest byte of a character held twice wins.
        for (int i = 127; i >= 0; --i) {
            const char32_t character = table.upperHalf[i];
            if (character >= 0x80 && character < kShortEnd)
                m_short[character - 0x80] = static_cast<unsigned char>(0x80 + i);
        }
    }
    const CodePageTable& Table() const { return *m_table; }
    const ReverseTable& Reverse() const { return m_reverse; }
    const ShortTable& Short() const { return m_short; }

  private:
    const CodePageTable* m_table = nullptr;
    ReverseTable m_reverse{};
    ShortTable m_short{};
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

bool IsAscii(char c) {
    return static_cast<unsigned char>(c) < 0x80;
}

// The length of the ASCII bytes that text begins with, looked at eight at a
// time; the last eight bytes end it, overlapping the word before.
std::size_t AsciiPrefix(std::string_view text) {
    if (text.size() < kWordBytes) {
        std::size_t at = 0;
        while (at < text.size() && IsAscii(text[at])) ++at;
        return at;
    }
    for (std::size_t at = 0; at + kWordBytes < text.size(); at += kWordBytes) {
        const std::size_t ascii = LeadingAsciiBytes(NativeEndianWord(text, at));
        if (ascii < kWordBytes) return at + ascii;
    }
    return text.size() - kWordBytes +
           LeadingAsciiBytes(NativeEndianWord(text, text.size() - kWordBytes));
}

}  // namespace

bool SetCodePage(int codePage) {
    const CodePageTable* table = FindTable(codePage);
    if (table == nullptr) return false;
    AssertNotWaitingForWork("the code page");
    Active().Select(*table);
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
    const ActiveCodePage& active = Active();
    if (character < kShortEnd) {
        const unsigned char held = active.Short()[character - 0x80];
        if (held == 0) return false;
        byte = static_cast<char>(held);
        return true;
    }
    const ReverseTable& reverse = active.Reverse();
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

// Every code page holds ASCII as it is, and most names are ASCII throughout:
// the name is copied whole and only its other characters are decoded, over the
// copy, which never runs short, as each sequence yields one byte. Measured, bench
// row "user-space instructions per listed file": 4,257, and 6,259 decoding each.
std::string FromUtf8(std::string_view utf8) {
    std::string out(utf8);
    std::size_t pos = 0;
    std::size_t end = 0;
    for (;;) {
        const std::size_t ascii = AsciiPrefix(utf8.substr(pos));
        if (end != pos) std::memcpy(out.data() + end, utf8.data() + pos, ascii);
        pos += ascii;
        end += ascii;
        if (pos == utf8.size()) break;
        char32_t character = 0;
        char byte = '?';
        if (!DecodeUtf8(utf8, pos, character) || !FromUnicode(character, byte)) byte = '?';
        out[end++] = byte;
    }
    out.resize(end);
    return out;
}

}  // namespace platform
