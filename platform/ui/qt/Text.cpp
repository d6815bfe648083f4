/*
 * Converts between the code page's single bytes and Qt's 16-bit units one for one, so a text keeps
 * its length and a position in one form is the same position in the other.
 */
#include "platform/ui/qt/Text.h"

#include <algorithm>
#include <cstring>

#include "platform/CodePage.h"

namespace platform::ui {

QString ToQt(std::string_view text) {
    QString result;
    result.reserve(static_cast<qsizetype>(text.size()));
    for (char c : text) {
        result.append(
            QChar(static_cast<char16_t>(platform::ToUnicode(static_cast<unsigned char>(c)))));
    }
    return result;
}

std::string FromQt(const QString& text) {
    std::string result;
    result.reserve(static_cast<std::size_t>(text.size()));
    for (QChar c : text) {
        char byte = '?';
        if (c.isSurrogate() || !platform::FromUnicode(c.unicode(), byte)) byte = '?';
        result.push_back(byte);
    }
    return result;
}

bool FitsCodePage(const QString& text) {
    char byte = 0;
    return std::all_of(text.begin(), text.end(), [&byte](QChar c) {
        return !c.isSurrogate() && platform::FromUnicode(c.unicode(), byte);
    });
}

int CopyBounded(std::string_view text, char* buffer, int n) {
    if (buffer == nullptr || n < 1) return 0;
    // With n = 4, "hello" is cut to "hel" and 3 is returned; the fourth byte holds the zero.
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(n - 1));
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

}  // namespace platform::ui
