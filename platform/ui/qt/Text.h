#pragma once

#include <QString>
#include <string>
#include <string_view>

// The one place where the program's 8-bit text meets Qt's UTF-16.
namespace platform::ui {

QString ToQt(std::string_view text);
// Characters that the code page cannot hold become '?'.
std::string FromQt(const QString& text);
// True when every character of `text` has a byte in the code page.
bool FitsCodePage(const QString& text);

// Copies at most n - 1 bytes of `text` and a terminating zero into `buffer`;
// returns the bytes copied (0, and nothing written, when n < 1).
int CopyBounded(std::string_view text, char* buffer, int n);

}  // namespace platform::ui
