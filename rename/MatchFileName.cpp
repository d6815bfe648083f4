#include "rename/MatchFileName.h"

#include <bitset>

#include "platform/AsciiCase.h"

namespace {

using nameformat::Field;

enum class TokenKind { Literal, Field, SkippedText, SkippedDigits };

struct Token {
    TokenKind kind = TokenKind::Literal;
    char literal = '\0';
    Field field = Field::Artist;
};

// At most one token per byte of a format that is not longer than the limit.
struct Tokens {
    std::array<Token, kMatchedLengthLimit> items;
    std::size_t count = 0;

    void Add(Token token) {
        if (count < items.size()) items[count++] = token;
    }
};

std::optional<Token> PlaceholderToken(char code) {
    if (code == '%') return Token{TokenKind::Literal, '%'};
    if (code == '7') return Token{TokenKind::SkippedText};
    if (code == '8') return Token{TokenKind::SkippedDigits};
    if (const std::optional<Field> field = nameformat::FieldOfCode(code))
        return Token{TokenKind::Field, '\0', *field};
    return std::nullopt;
}

Tokens ParseFormat(std::string_view format) {
    Tokens tokens;
    for (std::size_t at = 0; at < format.size(); ++at) {
        const char c = format[at];
        if (c == '%') {
            // An unknown code loses only the percent sign, as in a rename.
            const char code = at + 1 < format.size() ? format[at + 1] : '\0';
            if (const std::optional<Token> token = PlaceholderToken(code)) {
                tokens.Add(*token);
                ++at;
            }
        } else if (!nameformat::IsDroppedFromFormat(static_cast<unsigned char>(c))) {
            tokens.Add({TokenKind::Literal, c});
        }
    }
    return tokens;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Row t, bit i: tokens t and after match the name from byte i to its end. The
// rows are filled from the last token back, each from the one after it, so the
// whole match costs tokens times bytes, however the placeholders could be split.
using Reach = std::bitset<kMatchedLengthLimit + 1>;
using ReachTable = std::array<Reach, kMatchedLengthLimit + 1>;

void FillRow(const Token& token, std::string_view name, const Reach& rest, Reach& here) {
    const std::size_t length = name.size();
    switch (token.kind) {
        case TokenKind::Literal:
            for (std::size_t i = 0; i < length; ++i)
                here[i] = rest[i + 1] &&
                          platform::LowerAscii(name[i]) == platform::LowerAscii(token.literal);
            break;
        case TokenKind::Field:
        case TokenKind::SkippedText: {
            bool restMatchesLater = false;
            for (std::size_t i = length + 1; i-- > 0;) {
                here[i] = restMatchesLater;
                restMatchesLater = restMatchesLater || rest[i];
            }
            break;
        }
        case TokenKind::SkippedDigits: {
            std::size_t runEnd = length;
            for (std::size_t i = length; i-- > 0;) {
                if (IsDigit(name[i]))
                    here[i] = rest[runEnd];
                else
                    runEnd = i;
            }
            break;
        }
    }
}

void FillTable(const Tokens& tokens, std::string_view name, ReachTable& table) {
    table[tokens.count].set(name.size());
    for (std::size_t t = tokens.count; t-- > 0;)
        FillRow(tokens.items[t], name, table[t + 1], table[t]);
}

// Where a placeholder's text ends: a number after its last digit, other text
// as soon as the rest matches.
std::size_t TokenEnd(const Token& token, std::string_view name, std::size_t at, const Reach& rest) {
    std::size_t end = at + 1;
    if (token.kind == TokenKind::SkippedDigits) {
        while (end < name.size() && IsDigit(name[end])) ++end;
    } else {
        while (end < name.size() && !rest[end]) ++end;
    }
    return end;
}

// Each placeholder in turn takes the shortest text after which the rest
// matches; the table says there is one.
NameFieldTexts ReadFields(const Tokens& tokens, std::string_view name, const ReachTable& table) {
    NameFieldTexts texts;
    std::size_t at = 0;
    for (std::size_t t = 0; t < tokens.count; ++t) {
        const Token& token = tokens.items[t];
        if (token.kind == TokenKind::Literal) {
            ++at;
            continue;
        }
        const std::size_t end = TokenEnd(token, name, at, table[t + 1]);
        if (token.kind == TokenKind::Field) {
            std::optional<std::string_view>& text = texts[static_cast<std::size_t>(token.field)];
            if (!text) text = name.substr(at, end - at);
        }
        at = end;
    }
    return texts;
}

}  // namespace

std::optional<NameFieldTexts> MatchFileName(std::string_view format, std::string_view name) {
    if (format.size() > kMatchedLengthLimit || name.size() > kMatchedLengthLimit)
        return std::nullopt;
    const Tokens tokens = ParseFormat(format);
    ReachTable table{};
    FillTable(tokens, name, table);
    if (!table[0][0]) return std::nullopt;
    return ReadFields(tokens, name, table);
}

std::array<bool, nameformat::kFieldCount> FieldsNamedBy(std::string_view format) {
    std::array<bool, nameformat::kFieldCount> named{};
    const Tokens tokens = ParseFormat(format.substr(0, kMatchedLengthLimit));
    for (std::size_t t = 0; t < tokens.count; ++t) {
        const Token& token = tokens.items[t];
        if (token.kind == TokenKind::Field) named[static_cast<std::size_t>(token.field)] = true;
    }
    return named;
}
