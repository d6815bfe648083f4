// Arbitrary format bytes and record fields through FormatFileName and
// FileTitleOf: the name fits its buffer and the cut, holds no separator or
// character a file name must not hold, and is what the format asks for.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/FuzzDrive.h"
#include "platform/CodePage.h"
#include "rename/FormatFileName.h"
#include "tag/Genre.h"
#include "tag/TagRecord.h"

namespace {

constexpr std::size_t kMaxFormat = 255;
constexpr std::string_view kForbidden = "\\/:*?\"<>|";

// A terminated text of at most size - 1 bytes; a zero byte ends it early.
template <std::size_t size>
void Fill(char (&field)[size], const std::string& text) {
    const std::size_t length = strnlen(text.c_str(), size - 1);
    std::memcpy(field, text.data(), length);
    field[length] = '\0';
}

TagRecord RecordFrom(FuzzedDataProvider& input) {
    TagRecord record{};
    Fill(record.artist, input.ConsumeRandomLengthString(trailer::kTextWidth));
    Fill(record.title, input.ConsumeRandomLengthString(trailer::kTextWidth));
    Fill(record.album, input.ConsumeRandomLengthString(trailer::kTextWidth));
    Fill(record.year, input.ConsumeRandomLengthString(trailer::kYearWidth));
    Fill(record.comment, input.ConsumeRandomLengthString(trailer::kTextWidth));
    record.genre = input.ConsumeIntegral<unsigned char>();
    Fill(record.path, input.ConsumeRandomLengthString(kTagPathSize));
    return record;
}

bool IsControl(char c) {
    return static_cast<unsigned char>(c) < 32 || c == 127;
}

std::string WithoutControls(std::string_view text) {
    std::string kept;
    for (char c : text)
        if (!IsControl(c)) kept += c;
    return kept;
}

std::string_view TitleOf(std::string_view path) {
    path = path.substr(path.rfind('\\') + 1);
    return path.substr(0, path.rfind('.'));
}

char SafeInName(char c) {
    constexpr std::string_view replacements = "---o `[] ";
    const std::size_t at = kForbidden.find(c);
    return at == std::string_view::npos ? c : replacements[at];
}

std::string TwoDigitsAtLeast(int number) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", number);
    return digits;
}

// "%1" to "%8" in the order of the dialog's help text, and "%%".
std::optional<std::string> PlaceholderText(char code, const TagRecord& record, int number) {
    if (code == '%') return "%";
    if (code < '1' || code > '8') return std::nullopt;
    const std::string texts[] = {record.artist,
                                 record.title,
                                 record.album,
                                 record.year,
                                 record.comment,
                                 GenreName(record.genre),
                                 std::string(TitleOf(record.path)),
                                 TwoDigitsAtLeast(number)};
    return texts[code - '1'];
}

// The longest start of the name whose UTF-8 form, as the name is stored on
// disk, fits the formatter's limit.
std::string CutForDisk(std::string name) {
    while (platform::ToUtf8(name).size() > kFormattedNameLimit) name.pop_back();
    return name;
}

// The name the format asks for, unbounded, before the cut.
std::string ExpectedName(std::string_view format, const TagRecord& record, int number) {
    std::string name;
    for (std::size_t at = 0; at < format.size(); ++at) {
        const char next = at + 1 < format.size() ? format[at + 1] : '\0';
        const std::optional<std::string> text =
            format[at] == '%' ? PlaceholderText(next, record, number) : std::nullopt;
        if (text) {
            name += WithoutControls(*text);
            ++at;
        } else if (format[at] != '%' && format[at] != '\\' && format[at] != '/') {
            name += WithoutControls(format.substr(at, 1));
        }
    }
    if (name.empty()) name = WithoutControls(TitleOf(record.path));
    for (char& c : name) c = SafeInName(c);
    return CutForDisk(name);
}

void CheckFileTitle(const TagRecord& record) {
    const char* title = FileTitleOf(record.path);
    const std::size_t length = std::strlen(title);
    FUZZ_CHECK(length < 260);
    FUZZ_CHECK(std::string_view(title) == TitleOf(record.path).substr(0, length));
    FUZZ_CHECK(length == std::min<std::size_t>(TitleOf(record.path).size(), 259));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const int number = input.ConsumeIntegral<int>();
    const TagRecord record = RecordFrom(input);
    std::string format = input.ConsumeRemainingBytesAsString();
    format.resize(strnlen(format.c_str(), std::min(format.size(), kMaxFormat)));

    // Exactly the buffer's size, so that AddressSanitizer sees a write past it.
    const auto output = std::make_unique<char[]>(kNewNameSize);
    FormatFileName(format.c_str(), output.get(), &record, number);
    const std::size_t length = strnlen(output.get(), kNewNameSize);
    FUZZ_CHECK(platform::ToUtf8(std::string_view(output.get(), length)).size() <=
               kFormattedNameLimit);
    const std::string_view name(output.get(), length);
    FUZZ_CHECK(name.find_first_of(kForbidden) == std::string_view::npos);
    for (char c : name) FUZZ_CHECK(!IsControl(c));
    FUZZ_CHECK(name == ExpectedName(format, record, number));
    CheckFileTitle(record);
    return 0;
}
