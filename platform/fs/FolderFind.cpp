#include "platform/fs/FolderFind.h"

#include <optional>
#include <string_view>

#include "platform/CodePage.h"
#include "platform/fs/FolderIndex.h"
#include "platform/fs/FolderReader.h"
#include "platform/fs/ProgramPath.h"

namespace {

constexpr std::string_view kAllEntries = "*.*";

FindEntry DotEntry(const char* name) {
    return FindEntry{name, true, false};
}

}  // namespace

// A listing read to its end also becomes the folder's index, so resolving the
// listed names does not read the folder again.
struct CFolderFind::State {
    std::string realFolder;
    platform::FolderReader reader;
    std::optional<platform::FolderIndex> index;
    int dotsLeft = 0;
    bool ended = false;

    FindResult NextListed(FindEntry& entry) {
        platform::RawEntry raw{};
        for (;;) {
            const platform::ReadResult result = reader.Next(raw);
            if (result == platform::ReadResult::Failed) return FindResult::Failed;
            if (result == platform::ReadResult::End) return End();
            entry.name = platform::FromUtf8(raw.name);
            if (entry.name.find('\\') != std::string::npos) continue;
            index->Add(raw.name, entry.name);
            entry.isDirectory = raw.isDirectory;
            entry.isLink = raw.isLink;
            return FindResult::Found;
        }
    }

    FindResult End() {
        if (!ended) platform::FolderIndexCache::Instance().Store(realFolder, std::move(*index));
        ended = true;
        return FindResult::NoMoreFiles;
    }
};

CFolderFind::CFolderFind() = default;
CFolderFind::~CFolderFind() = default;

bool CFolderFind::FindFirst(const char* pattern, FindEntry& entry) {
    Close();
    const std::string_view text = pattern != nullptr ? pattern : "";
    if (text.size() >= platform::kMaxProgramPath || !text.ends_with(kAllEntries)) return false;
    const std::string_view folder = text.substr(0, text.size() - kAllEntries.size());
    const std::optional<platform::ProgramPathParts> parts = platform::SplitProgramPath(folder);
    if (!parts || !folder.ends_with('\\')) return false;
    std::optional<std::string> real = platform::ResolveProgramPath(*parts);
    auto state = std::make_unique<State>();
    if (!real || !state->reader.Open(*real)) return false;
    state->realFolder = std::move(*real);
    state->index.emplace(state->reader.Stamp());
    m_state = std::move(state);
    if (!parts->components.empty()) {
        m_state->dotsLeft = 1;
        entry = DotEntry(".");
        return true;
    }
    // A drive root without entries cannot be enumerated at all.
    if (m_state->NextListed(entry) == FindResult::Found) return true;
    Close();
    return false;
}

FindResult CFolderFind::FindNext(FindEntry& entry) {
    if (!m_state) return FindResult::Failed;
    if (m_state->ended) return FindResult::NoMoreFiles;
    if (m_state->dotsLeft > 0) {
        --m_state->dotsLeft;
        entry = DotEntry("..");
        return FindResult::Found;
    }
    return m_state->NextListed(entry);
}

void CFolderFind::Close() {
    m_state.reset();
}
