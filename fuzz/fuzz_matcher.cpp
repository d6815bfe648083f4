// Arbitrary formats and names through MatchFileName and TagFillOf: no read or
// write past a buffer, no time beyond tokens times bytes (libFuzzer's timeout
// catches a blow-up), texts inside the name for exactly the fields the format
// names, fields within their widths, and for short inputs the very texts that
// plain backtracking, trying the shortest text first, finds.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/FuzzDrive.h"
#include "platform/AsciiCase.h"
#include "rename/MatchFileName.h"
#include "rename/TagFill.h"
#include "tag/TagRecord.h"

namespace {

constexpr std::size_t kMaxInput = 300;
// Backtracking over every split is exponential; kept to inputs this short.
constexpr std::size_t kBacktrackedLength = 12;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The format read backwards by trying every split in order, shortest first.
class Backtracker {
  public:
    Backtracker(std::string_view format, std::string_view name) : m_format(format), m_name(name) {}

    std::optional<NameFieldTexts> Match() {
        if (!From(0, 0)) return std::nullopt;
        return m_texts;
    }

  private:
    bool From(std::size_t f, std::size_t n) {
        if (f == m_format.size()) return n == m_name.size();
        const char c = m_format[f];
        if (c != '%') {
            if (nameformat::IsDroppedFromFormat(static_cast<unsigned char>(c)))
                return From(f + 1, n);
            return Literal(c, f + 1, n);
        }
        const char code = f + 1 < m_format.size() ? m_format[f + 1] : '\0';
        if (code == '%') return Literal('%', f + 2, n);
        if (code == '8') return Digits(f + 2, n);
        if (code == '7') return Text(std::nullopt, f + 2, n);
        if (const auto field = nameformat::FieldOfCode(code)) return Text(field, f + 2, n);
        return From(f + 1, n);  // an unknown code loses only the percent sign
    }
    bool Literal(char c, std::size_t next, std::size_t n) {
        return n < m_name.size() && platform::LowerAscii(m_name[n]) == platform::LowerAscii(c) &&
               From(next, n + 1);
    }
    bool Digits(std::size_t next, std::size_t n) {
        std::size_t end = n;
        while (end < m_name.size() && IsDigit(m_name[end])) ++end;
        return end > n && From(next, end);
    }
    bool Text(std::optional<nameformat::Field> field, std::size_t next, std::size_t n) {
        for (std::size_t end = n + 1; end <= m_name.size(); ++end) {
            const NameFieldTexts saved = m_texts;
            if (field && !m_texts[static_cast<std::size_t>(*field)])
                m_texts[static_cast<std::size_t>(*field)] = m_name.substr(n, end - n);
            if (From(next, end)) return true;
            m_texts = saved;
        }
        return false;
    }

    std::string_view m_format;
    std::string_view m_name;
    NameFieldTexts m_texts;
};

bool Inside(std::string_view text, std::string_view name) {
    return !text.empty() && text.data() >= name.data() &&
           text.data() + text.size() <= name.data() + name.size();
}

void CheckFill(const NameFieldTexts& texts) {
    const TagFill fill = TagFillOf(texts);
    TagRecord record{};
    fill.ApplyTo(record);
    for (int i = 0; i < nameformat::kTextCount; ++i) {
        const auto field = static_cast<nameformat::Field>(i);
        const TagFill::Text& text = fill.TextOf(field);
        // Blanks alone within the field's width, up to a zero byte, name no field.
        const std::optional<std::string_view>& found = texts[static_cast<std::size_t>(i)];
        std::string_view written = found ? found->substr(0, nameformat::WidthOf(field)) : "";
        written = written.substr(0, written.find('\0'));
        const bool givesText = found && written.find_first_not_of(' ') != std::string_view::npos;
        FUZZ_CHECK(text.named == givesText);
        FUZZ_CHECK(strnlen(text.text, sizeof text.text) <= nameformat::WidthOf(field));
        const auto stored = nameformat::TextOf(record, field);
        FUZZ_CHECK(strnlen(stored.data(), stored.size()) < stored.size());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string format = input.ConsumeRandomLengthString(kMaxInput);
    const std::string name = input.ConsumeRandomLengthString(kMaxInput);

    const std::optional<NameFieldTexts> texts = MatchFileName(format, name);
    const bool tooLong = format.size() > kMatchedLengthLimit || name.size() > kMatchedLengthLimit;
    if (tooLong) FUZZ_CHECK(!texts);
    if (!tooLong && format.size() <= kBacktrackedLength && name.size() <= kBacktrackedLength)
        FUZZ_CHECK(texts == Backtracker(format, name).Match());
    if (!texts) return 0;
    const auto named = FieldsNamedBy(format);
    for (std::size_t field = 0; field < texts->size(); ++field) {
        FUZZ_CHECK((*texts)[field].has_value() == named[field]);
        if ((*texts)[field]) FUZZ_CHECK(Inside(*(*texts)[field], name));
    }
    CheckFill(*texts);
    return 0;
}
