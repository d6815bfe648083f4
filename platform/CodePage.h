#pragma once

#include <string>
#include <string_view>

// The program's one 8-bit code page. Text inside the program is bytes of this code
// page; conversion happens only at the edges (file names on disk, widgets).
namespace platform {

// Supported: 874, 1250..1258. Returns false and changes nothing otherwise.
bool SetCodePage(int codePage);
int CodePage();

// The Windows code page that a locale name such as "ru_RU.UTF-8" gets.
int CodePageForLocale(std::string_view locale);
// Picks the code page from LC_ALL, else LC_CTYPE, else LANG.
void SelectCodePageFromEnvironment();

// One byte of the code page as a Unicode code point; bytes the code page leaves
// undefined map to the control character of the same number.
char32_t ToUnicode(unsigned char byte);
// False when the code page cannot hold the character.
bool FromUnicode(char32_t character, char& byte);

std::string ToUtf8(std::string_view text);
// Characters the code page cannot hold become '?'.
std::string FromUtf8(std::string_view utf8);

}  // namespace platform
