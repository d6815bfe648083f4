// Arbitrary bytes as the end of an .mp3 file: reading the trailer, writing it
// back and cutting it off must keep every field and every audio byte, and a
// trailer written back unchanged keeps every one of its bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/FuzzDrive.h"
#include "tag/Genre.h"
#include "tag/TagRecord.h"

namespace {

constexpr char kProgramPath[] = "c:\\song.mp3";

// The bytes before the fuzzed end; the input's first byte tells how many, so
// that files shorter than a trailer come up too.
std::string FileOf(std::string_view input) {
    std::string bytes;
    const std::size_t audioLength = input.empty() ? 0 : static_cast<unsigned char>(input[0]);
    for (std::size_t i = 0; i < audioLength; ++i) bytes += static_cast<char>(i * 37 + 11);
    if (!input.empty()) bytes += input.substr(1);
    return bytes;
}

bool EndsInTrailer(const std::string& bytes) {
    return bytes.size() >= trailer::kSize &&
           bytes.compare(bytes.size() - trailer::kSize, 3, "TAG") == 0;
}

// A field's text is its bytes up to the first zero, without trailing blanks.
std::string_view ExpectedText(std::string_view trailerBytes, std::size_t offset,
                              std::size_t width) {
    std::string_view text = trailerBytes.substr(offset, width);
    text = text.substr(0, text.find('\0'));
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// The record's texts, each held within its field and terminated.
void CheckTexts(const TagRecord& record, std::string_view trailerBytes) {
    struct Field {
        const char* text;
        std::size_t size;
        std::size_t offset;
    };
    const Field fields[] = {
        {record.title, sizeof record.title, trailer::kTitleOffset},
        {record.artist, sizeof record.artist, trailer::kArtistOffset},
        {record.album, sizeof record.album, trailer::kAlbumOffset},
        {record.year, sizeof record.year, trailer::kYearOffset},
        {record.comment, sizeof record.comment, trailer::kCommentOffset},
    };
    for (const Field& field : fields) {
        FUZZ_CHECK(strnlen(field.text, field.size) < field.size);
        const std::string_view expected =
            trailerBytes.empty() ? std::string_view()
                                 : ExpectedText(trailerBytes, field.offset, field.size - 1);
        FUZZ_CHECK(field.text == expected);
    }
}

void CheckLoaded(const TagRecord& record, const std::string& bytes) {
    const bool tagged = EndsInTrailer(bytes);
    FUZZ_CHECK(!record.unreadable);
    FUZZ_CHECK(record.hasTag == tagged);
    FUZZ_CHECK(std::strcmp(record.tagId, "TAG") == 0);
    FUZZ_CHECK(std::strcmp(record.path, kProgramPath) == 0);
    FUZZ_CHECK(record.next == nullptr);
    const std::string_view trailerBytes =
        tagged ? std::string_view(bytes).substr(bytes.size() - trailer::kSize) : std::string_view();
    CheckTexts(record, trailerBytes);
    FUZZ_CHECK(record.genre == (tagged ? static_cast<unsigned char>(bytes.back()) : kNoGenre));
    // ID3v1.1: a zero in the comment's byte 28, the track in byte 29.
    const bool track = tagged && trailerBytes[trailer::kTrackMarkOffset] == '\0';
    FUZZ_CHECK(record.track ==
               (track ? static_cast<unsigned char>(trailerBytes[trailer::kTrackOffset]) : 0));
}

bool SameFields(const TagRecord& a, const TagRecord& b) {
    return std::strcmp(a.title, b.title) == 0 && std::strcmp(a.artist, b.artist) == 0 &&
           std::strcmp(a.album, b.album) == 0 && std::strcmp(a.year, b.year) == 0 &&
           std::strcmp(a.comment, b.comment) == 0 && a.track == b.track && a.genre == b.genre;
}

// An appended trailer holds no zero byte in its text fields.
bool TextFieldsHoldNoZero(std::string_view written) {
    return written.substr(0, trailer::kGenreOffset).find('\0') == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string realPath = fuzz::RealPath("song.mp3");
    const std::string original = FileOf({reinterpret_cast<const char*>(data), size});
    fuzz::WriteFile(realPath, original);
    const std::string audio =
        EndsInTrailer(original) ? original.substr(0, original.size() - trailer::kSize) : original;

    TagRecord loaded{};
    loaded.LoadTag(kProgramPath);
    CheckLoaded(loaded, original);

    FUZZ_CHECK(loaded.WriteTag());
    FUZZ_CHECK(loaded.hasTag);
    const std::string written = fuzz::ReadFile(realPath);
    FUZZ_CHECK(written.size() == audio.size() + trailer::kSize);
    FUZZ_CHECK(written.compare(0, audio.size(), audio) == 0);
    const std::string_view writtenTrailer = std::string_view(written).substr(audio.size());
    if (EndsInTrailer(original))
        FUZZ_CHECK(writtenTrailer == std::string_view(original).substr(audio.size()));
    else
        FUZZ_CHECK(TextFieldsHoldNoZero(writtenTrailer));

    TagRecord reloaded{};
    reloaded.LoadTag(kProgramPath);
    CheckLoaded(reloaded, written);
    FUZZ_CHECK(SameFields(reloaded, loaded));

    FUZZ_CHECK(reloaded.RemoveTag());
    FUZZ_CHECK(!reloaded.hasTag);
    FUZZ_CHECK(fuzz::ReadFile(realPath) == audio);
    FUZZ_CHECK(fuzz::TakeMessageCount() == 0);
    return 0;
}
