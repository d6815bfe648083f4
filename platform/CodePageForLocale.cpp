#include <cstdlib>
#include <string>

#include "platform/AsciiCase.h"
#include "platform/CodePage.h"

namespace platform {

namespace {

struct LanguageCodePage {
    std::string_view language;  // ISO 639 code, with a script modifier where it decides
    int codePage;
};

// The default ANSI code page that Windows gives each language (its locale's
// LOCALE_IDEFAULTANSICODEPAGE in Microsoft's National Language Support tables).
// Every language not listed, including those whose code page there is
// multi-byte (Chinese, Japanese, Korean) or Unicode only, gets 1252.
constexpr LanguageCodePage kLanguageCodePages[] = {
    {"bs", 1250},          {"cs", 1250},          {"hr", 1250}, {"hu", 1250}, {"pl", 1250},
    {"ro", 1250},          {"sk", 1250},          {"sl", 1250}, {"sq", 1250}, {"tk", 1250},
    {"sr@latin", 1250},    {"be", 1251},          {"bg", 1251}, {"ba", 1251}, {"kk", 1251},
    {"ky", 1251},          {"mk", 1251},          {"mn", 1251}, {"ru", 1251}, {"sah", 1251},
    {"sr", 1251},          {"tg", 1251},          {"tt", 1251}, {"uk", 1251}, {"uz@cyrillic", 1251},
    {"az@cyrillic", 1251}, {"bs@cyrillic", 1251}, {"el", 1253}, {"az", 1254}, {"tr", 1254},
    {"uz", 1254},          {"he", 1255},          {"iw", 1255}, {"ar", 1256}, {"ckb", 1256},
    {"fa", 1256},          {"prs", 1256},         {"ug", 1256}, {"ur", 1256}, {"et", 1257},
    {"lt", 1257},          {"lv", 1257},          {"vi", 1258}, {"th", 874},
};

constexpr int kDefaultCodePage = 1252;

int Lookup(std::string_view key) {
    for (const LanguageCodePage& row : kLanguageCodePages)
        if (row.language == key) return row.codePage;
    return 0;
}

const char* NonEmptyVariable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

}  // namespace

// A locale name is language[_territory][.codeset][@modifier]; "C" and "POSIX"
// are no listed language and get 1252 like English.
int CodePageForLocale(std::string_view locale) {
    const std::string name = LowerAscii(locale);
    const std::size_t modifierStart = name.find('@');
    const std::string language = name.substr(0, name.find_first_of("_.@"));
    if (modifierStart != std::string::npos) {
        const int withModifier = Lookup(language + name.substr(modifierStart));
        if (withModifier != 0) return withModifier;
    }
    const int codePage = Lookup(language);
    return codePage != 0 ? codePage : kDefaultCodePage;
}

void SelectCodePageFromEnvironment() {
    const char* locale = NonEmptyVariable("LC_ALL");
    if (locale == nullptr) locale = NonEmptyVariable("LC_CTYPE");
    if (locale == nullptr) locale = NonEmptyVariable("LANG");
    SetCodePage(CodePageForLocale(locale != nullptr ? locale : ""));
}

}  // namespace platform
