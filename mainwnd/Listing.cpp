#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "mainwnd/RowImages.h"
#include "mainwnd/TagFields.h"
#include "mainwnd/TagMainDlg.h"
#include "platform/AsciiCase.h"
#include "platform/MessageBox.h"
#include "platform/ResourceString.h"
#include "platform/fs/FolderFind.h"
#include "platform/fs/FolderTrust.h"
#include "platform/fs/ProgramPath.h"
#include "platform/ui/CWaitCursor.h"
#include "res/ResourceIds.h"
#include "tag/Genre.h"
#include "tag/TagRecord.h"
#include "tag/Trailer.h"

namespace {

constexpr std::string_view kAllEntries = "*.*";
constexpr std::size_t kCaptionLimit = 40;
constexpr std::size_t kCaptionPart = 23;
constexpr const char* kCaptionGap = "..\\...\\..";

// The pattern of a listable folder stays below the platform's limit on paths and
// a name is at most 255 bytes, so a listed file's full path fits its record.
constexpr std::size_t kLongestListedFolder = platform::kMaxProgramPath - 1 - kAllEntries.size();
constexpr std::size_t kLongestName = 255;
static_assert(kLongestListedFolder + kLongestName < kTagPathSize);

char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// A folder is shown with its first character upper-cased and the rest lower-cased.
std::string FolderRowText(const std::string& name) {
    std::string text = platform::LowerAscii(name);
    if (!text.empty()) text[0] = UpperAscii(text[0]);
    return text;
}

int ImageOf(const TagRecord& record) {
    if (record.unreadable) return kUnreadableImage;
    return record.hasTag ? kTaggedImage : kUntaggedImage;
}

// Long paths keep their head and tail; from 40 to 45 bytes the two overlap.
std::string ShortenedPath(const std::string& path) {
    if (path.size() < kCaptionLimit) return path;
    return path.substr(0, kCaptionPart) + kCaptionGap + path.substr(path.size() - kCaptionPart);
}

// A group box reads "&" as the mark of a mnemonic; a folder named "Rock & Roll"
// must show its "&".
std::string PathCaption(const std::string& path) {
    std::string caption;
    for (const char c : ShortenedPath(path)) {
        if (c == '&') caption += '&';
        caption += c;
    }
    return caption;
}

// The names of the folder's files that are in lower case already.
std::unordered_set<std::string_view> LowerCaseFileNames(const std::vector<FindEntry>& entries) {
    std::unordered_set<std::string_view> names;
    for (const FindEntry& entry : entries) {
        const bool lowerCase = std::none_of(entry.name.begin(), entry.name.end(),
                                            [](char c) { return c >= 'A' && c <= 'Z'; });
        if (!entry.isDirectory && lowerCase) names.insert(entry.name);
    }
    return names;
}

}  // namespace

void CTagMainDlg::RefreshFileList() {
    for (int edit : tagfields::kEdits) SetDlgItemText(edit, "");
    m_genreCombo.SetCurSel(0);
    FreeRecords();
    if (!ListFolder()) {
        MessageBox(this, LoadString(IDS_DRIVE_NOT_READY).c_str(),
                   LoadString(IDS_READ_ERROR).c_str());
        return;
    }
    m_fileList.SortItems(&FoldersFirst, 0);
    m_pathFrame.SetWindowText(PathCaption(m_strPath));
}

// False when the folder cannot be enumerated at all.
bool CTagMainDlg::ListFolder() {
    CWaitCursor wait;
    const platform::FolderTrust trust;
    std::vector<FindEntry> entries;
    if (!ReadFolder(entries)) return false;
    const std::unordered_set<std::string_view> lowerCaseNames = LowerCaseFileNames(entries);
    for (const FindEntry& entry : entries) {
        if (entry.isDirectory)
            ListFolderRow(entry.name);
        else
            ListFileRow(entry.name, lowerCaseNames);
    }
    return true;
}

bool CTagMainDlg::ReadFolder(std::vector<FindEntry>& entries) const {
    CFolderFind finder;
    FindEntry entry;
    if (!finder.FindFirst((m_strPath + std::string(kAllEntries)).c_str(), entry)) return false;
    do entries.push_back(std::move(entry));
    while (finder.FindNext(entry) == FindResult::Found);
    finder.Close();
    return true;
}

void CTagMainDlg::ListFolderRow(const std::string& name) {
    const std::string text = FolderRowText(name);
    if (text == ".") return;
    m_fileList.InsertItem(0, text.c_str(), text[0] == '.' ? kDotFolderImage : kFolderImage);
}

void CTagMainDlg::ListFileRow(const std::string& name,
                              const std::unordered_set<std::string_view>& lowerCaseNames) {
    const std::string text = platform::LowerAscii(name);
    if (!text.ends_with(".mp3")) return;
    auto* record = new TagRecord;
    record->LoadTag((m_strPath + text).c_str());
    // The listed name reaches the entry of exactly that name: this row must not
    // show or change another file's tag.
    if (text != name && lowerCaseNames.contains(text)) {
        MakeUntagged(*record);
        record->unreadable = true;
    }
    if (m_pLastRecord != nullptr)
        m_pLastRecord->next = record;
    else
        m_pFirstRecord = record;
    m_pLastRecord = record;
    const int row = m_fileList.InsertItem(0, text.c_str(), ImageOf(*record));
    if (record->hasTag) UpdateRow(row, record);
    m_fileList.SetItemData(row, reinterpret_cast<LPARAM>(record));
}

void CTagMainDlg::UpdateRow(int row, TagRecord* record) {
    if (record == nullptr) record = reinterpret_cast<TagRecord*>(m_fileList.GetItemData(row));
    if (record == nullptr) return;
    m_fileList.SetItemImage(row, ImageOf(*record));
    if (record->unreadable) return;
    const bool tagged = record->hasTag;
    for (int field = 0; field < tagfields::kCount; ++field) {
        const char* text = tagged ? tagfields::TextOf(*record, field).data() : "";
        m_fileList.SetItemText(row, tagfields::ColumnOf(field), text);
    }
    m_fileList.SetItemText(row, tagfields::kGenreColumn, tagged ? GenreName(record->genre) : "");
}

// Folder rows carry no record and stand before file rows.
int CTagMainDlg::FoldersFirst(LPARAM lParam1, LPARAM lParam2, LPARAM) {
    return (lParam1 != 0) - (lParam2 != 0);
}
