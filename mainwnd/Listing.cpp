#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <numeric>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "mainwnd/RowImages.h"
#include "mainwnd/RowOrder.h"
#include "mainwnd/TagFields.h"
#include "mainwnd/TagMainDlg.h"
#include "platform/AsciiCase.h"
#include "platform/FetchAhead.h"
#include "platform/FreeMemory.h"
#include "platform/MessageBox.h"
#include "platform/ResourceString.h"
#include "platform/WorkPool.h"
#include "platform/fs/FolderFind.h"
#include "platform/fs/FolderReuseScope.h"
#include "platform/fs/Leftovers.h"
#include "platform/fs/LocatedFolder.h"
#include "platform/fs/ProgramPath.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/MadeRows.h"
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

// A listed .mp3 file: its entry, the name its row shows (its lowered name), its
// record once loaded, and its place in the rows' order.
struct ListedFile {
    const FindEntry* entry;
    std::string_view text;
    TagRecord* record;  // in its part's records (RowPart)
    std::uint32_t row;
};

// Every entry's name lowered, which orders the rows as the list orders them:
// the names one after another in one run of memory, so that they take one
// allocation and go at once.
struct LoweredNames {
    std::unique_ptr<char[]> bytes;
    std::vector<std::string_view> names;  // one for each entry, in bytes
};

// What a listing reads before it makes any row; plain data, read off the UI thread.
struct FolderContents {
    bool read = false;  // false: the folder cannot be enumerated at all
    std::vector<FindEntry> entries;
    LoweredNames lowered;
    std::vector<std::uint32_t> rows;  // the entries' places in the order of their rows
    std::vector<ListedFile> files;    // in the order of the rows
    std::optional<std::unordered_set<std::string_view>> lowerCaseNames;  // when first needed
    platform::LocatedFolder located;       // reaches the entries by their names on disk
    platform::SettledLeftovers leftovers;  // what killed runs had left in the folder
};

bool ReadFolder(const std::string& folder, std::vector<FindEntry>& entries) {
    CFolderFind finder;
    return finder.FindAll((folder + std::string(kAllEntries)).c_str(), entries);
}

// The listing's passes over every entry run in parts of this many on the pool.
constexpr std::size_t kEntriesPerPart = 16384;

// Runs each(part, i) for every i below count, a part at a time on the pool.
template <class Each>
void ForEachInParts(CWaitCursor& wait, std::size_t count, Each each) {
    platform::RunInParts(
        count, kEntriesPerPart,
        [&](std::size_t part, std::size_t first, std::size_t end) {
            for (std::size_t i = first; i < end; ++i) each(part, i);
        },
        [&wait] { wait.PaintWhileWaiting(); });
}

// Each part of the entries lowers its names into a stretch of the run of its
// own, the run's pages first touched by the pool's threads. A string for each
// name, one by one on the pool, took 65-85 ms for a million names, and letting
// go of them 10-25 ms more.
LoweredNames LowerNames(CWaitCursor& wait, const std::vector<FindEntry>& entries) {
    std::vector<std::size_t> starts(platform::PartCount(entries.size(), kEntriesPerPart) + 1, 0);
    ForEachInParts(wait, entries.size(), [&](std::size_t part, std::size_t i) {
        starts[part + 1] += entries[i].name.size();
    });
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    LoweredNames lowered;
    // The room is made on the pool: the window did not paint for the 30-40 ms
    // that a million empty names took to make.
    wait.RunOnPool([&] {
        lowered.bytes = std::make_unique_for_overwrite<char[]>(starts.back());
        lowered.names.resize(entries.size());
    });
    ForEachInParts(wait, entries.size(), [&](std::size_t part, std::size_t i) {
        const std::string& name = entries[i].name;
        char* const lower = lowered.bytes.get() + starts[part];
        std::transform(name.begin(), name.end(), lower,
                       [](char c) { return platform::LowerAscii(c); });
        lowered.names[i] = std::string_view(lower, name.size());
        starts[part] += name.size();
    });
    return lowered;
}

// The folder's entries, what a killed run left settled first; the folder is
// read again only if that changed it.
void ReadEntries(const std::string& folder, FolderContents& contents) {
    contents.read = ReadFolder(folder, contents.entries);
    contents.leftovers = platform::SettleLeftovers(folder, contents.entries);
    if (contents.leftovers.changed) contents.read = ReadFolder(folder, contents.entries);
    if (contents.read) contents.located.Locate(folder);
}

// The .mp3 files among the entries, in the order of the rows: each part of
// the rows finds its own, and the parts are joined in order.
void ListFiles(CWaitCursor& wait, FolderContents& contents) {
    const std::vector<std::uint32_t>& rows = contents.rows;
    const std::vector<std::string_view>& names = contents.lowered.names;
    std::vector<std::vector<ListedFile>> parts(platform::PartCount(rows.size(), kEntriesPerPart));
    ForEachInParts(wait, rows.size(), [&](std::size_t part, std::size_t i) {
        const FindEntry& entry = contents.entries[rows[i]];
        if (!entry.isDirectory && names[rows[i]].ends_with(".mp3"))
            parts[part].push_back({&entry, names[rows[i]], nullptr, static_cast<std::uint32_t>(i)});
    });
    if (parts.size() == 1) {  // a folder of few entries: nothing to join
        contents.files = std::move(parts.front());
        return;
    }
    wait.RunOnPool([&] {
        std::size_t files = 0;
        for (const std::vector<ListedFile>& part : parts) files += part.size();
        contents.files.reserve(files);
        for (std::vector<ListedFile>& part : parts)
            contents.files.insert(contents.files.end(), std::make_move_iterator(part.begin()),
                                  std::make_move_iterator(part.end()));
        parts.clear();
    });
}

// The rows come in the order the list places them, equal names in the
// folder's order as the list places a row after its equals, so that each row
// the listing adds goes after the last one.
FolderContents ReadFolderContents(CWaitCursor& wait, const std::string& folder) {
    FolderContents contents;
    wait.RunOnPool([&] { ReadEntries(folder, contents); });
    contents.lowered = LowerNames(wait, contents.entries);
    contents.rows = RowOrder(contents.lowered.names, [&wait] { wait.PaintWhileWaiting(); });
    ListFiles(wait, contents);
    return contents;
}

// A file whose path surely reaches its entry is read in the folder read just
// now by its name there; false, the record untouched, for any other.
bool LoadTagByEntry(ListedFile& file, const std::string& folder,
                    const platform::LocatedFolder& located) {
    if (folder.size() + file.text.size() >= platform::kMaxProgramPath) return false;
    const std::optional<platform::EntryView> where = located.Entry(*file.entry);
    if (where) file.record->LoadTag(*where);
    return where.has_value();
}

// By the file's entry where that surely reaches it; else through its path, as
// every other open goes.
void LoadTagOf(ListedFile& file, const std::string& folder,
               const platform::LocatedFolder& located) {
    if (!LoadTagByEntry(file, folder, located)) file.record->LoadTag();
}

// The trailers are read a batch of files at a time while the UI thread takes
// the rows of the batch before: enough batches that the first one's reading and
// the last one's rows, which nothing overlaps, are short, and few enough that
// each keeps the pool busy. A million files go in 62 batches: in 16 the ends
// took 0.1-0.2 s more. Each batch costs the crew's waking and its last thread's
// finish: 10,000 files from a real start took 16-21 ms in batches of 625 and
// 11-13 ms in batches of 2,048.
constexpr std::size_t kTagBatches = 16;
constexpr std::size_t kFewestFilesPerBatch = 2048;
constexpr std::size_t kMostFilesPerBatch = 16384;

// A thread of the crew reads the trailers of a part of this many files and
// makes their rows: the rows' memory is first touched, and the records' fields
// copied, by the thread that has just written them. The UI thread making a
// million rows itself spent 0.7-1.0 s on them, most of it waiting for memory.
constexpr std::size_t kFilesPerPart = 64;

// Whole parts, so that a batch ends where a part does.
std::size_t FilesPerBatch(std::size_t files) {
    const std::size_t perBatch = std::clamp((files + kTagBatches - 1) / kTagBatches,
                                            kFewestFilesPerBatch, kMostFilesPerBatch);
    return platform::PartCount(perBatch, kFilesPerPart) * kFilesPerPart;
}

// Each thread of the crew fills records of its own and shows nothing: the
// first touch of a large folder's records, a page fault every few of them, is
// spread over the crew. It reads only a file that its entry in the folder read
// just now reaches: a path goes through the folder cache, which a crew's thread
// may not use, so any other file is left as unreadable, to be read again alone.
void LoadNewTag(ListedFile& file, TagRecord& record, const std::string& folder,
                const platform::LocatedFolder& located) {
    file.record = &record;
    file.record->SetPath(folder, file.text);
    if (!LoadTagByEntry(file, folder, located)) file.record->unreadable = true;
}

// The listed name reaches the entry of exactly that name: this row must not
// show or change another file's tag. A name that no other entry's matches, case
// aside, leads to no other entry, so the lower-case names are gathered only for
// a name that another shares.
void ApplyCaseRule(ListedFile& file, FolderContents& contents) {
    if (contents.located.Unique(file.entry->NameOnDisk()) || file.text == file.entry->name) return;
    if (!contents.lowerCaseNames) contents.lowerCaseNames = LowerCaseFileNames(contents.entries);
    if (!contents.lowerCaseNames->contains(file.text)) return;
    MakeUntagged(*file.record);
    file.record->unreadable = true;
}

// A folder's row, as add(text, image, subTexts, data) takes it, with no record;
// none for "." (the folder itself).
template <class AddRow>
void FolderRow(const std::string& name, AddRow add) {
    const std::string text = FolderRowText(name);
    if (text != ".") add(text, text[0] == '.' ? kDotFolderImage : kFolderImage, {}, 0);
}

// A file's row, as add(text, image, subTexts, data) takes it: with the texts
// that UpdateRow would set, and its record.
template <class AddRow>
void FileRow(std::string_view text, TagRecord& record, AddRow add) {
    std::array<std::string_view, tagfields::kGenreColumn> subTexts;
    const bool tagged = record.hasTag && !record.unreadable;
    if (tagged) {
        for (int field = 0; field < tagfields::kCount; ++field)
            subTexts[tagfields::ColumnOf(field) - 1] = tagfields::TextOf(record, field).data();
        subTexts[tagfields::kGenreColumn - 1] = GenreName(record.genre);
    }
    add(text, ImageOf(record),
        std::span<const std::string_view>(subTexts).first(tagged ? subTexts.size() : 0),
        reinterpret_cast<LPARAM>(&record));
}

// An add for FolderRow and FileRow that inserts each row into the list.
auto InsertingInto(CListCtrl& list) {
    return [&list](std::string_view text, int image, std::span<const std::string_view> subTexts,
                   LPARAM data) { list.InsertItem(0, text, image, subTexts, data); };
}

// How far the rows are made: the next of the rows in their order, and the
// next of the listed files among them.
struct RowCursor {
    std::size_t row = 0;
    std::size_t file = 0;
};

// The rows are made in their order, while the entries and records that they
// read lie far apart in memory (the entries in the folder's order, the records
// where the crew's threads made them): so those of the rows a few ahead are
// fetched meanwhile. A million rows took 0.88-1.05 s to make without, 0.66-0.82 s
// with.
constexpr std::size_t kRowsAhead = 16;
constexpr std::size_t kFilesAhead = 8;

// What a file's row reads of its record: the fields, and the flags beside the
// link to the next record.
[[gnu::always_inline]] inline void FetchRowParts(const TagRecord& record) {
    platform::FetchAhead(record.tagId);
    platform::FetchAhead(record.album);
    platform::FetchAhead(&record.genre);
    platform::FetchAhead(&record.hasTag);
}

// The records of the files before `loaded` are made.
[[gnu::always_inline]] inline void FetchAhead(const RowCursor& at, std::size_t loaded,
                                              const FolderContents& contents) {
    if (at.row + kRowsAhead < contents.rows.size())
        platform::FetchAhead(&contents.entries[contents.rows[at.row + kRowsAhead]]);
    if (at.file + kFilesAhead < loaded)
        FetchRowParts(*contents.files[at.file + kFilesAhead].record);
}

// Walks the rows in their order from `at` up to `end`, calling folderRow(name)
// for each folder and fileRow(file) for each listed file, and stops before a
// file that ready(file) refuses. The files before end.file are loaded.
template <class Ready, class FolderRow, class FileRow>
void WalkRows(RowCursor& at, RowCursor end, FolderContents& contents, Ready ready,
              FolderRow folderRow, FileRow fileRow) {
    for (; at.row < end.row; ++at.row) {
        FetchAhead(at, end.file, contents);
        const FindEntry& entry = contents.entries[contents.rows[at.row]];
        if (entry.isDirectory) {
            folderRow(entry.name);
            continue;
        }
        if (at.file == contents.files.size() || contents.files[at.file].entry != &entry) continue;
        ListedFile& file = contents.files[at.file];
        if (at.file == end.file || !ready(file)) return;
        fileRow(file);
        ++at.file;
    }
}

// What the crew made of a part of the files: their records, in one block that
// goes to the record list whole; the rows from its first file's up to the next
// part's first file's, folders' among them, as far as MakePart went.
struct RowPart {
    explicit RowPart(const CListCtrl& list) : rows(list) {}

    std::unique_ptr<TagRecord[]> records;
    MadeRows rows;
    RowCursor end;               // where the made rows end
    TagRecord* first = nullptr;  // the made rows' records, linked in their order
    TagRecord* last = nullptr;
};

// Where a part's rows begin; for the part after the last, the end of the rows.
RowCursor PartStart(std::size_t part, const FolderContents& contents) {
    const std::size_t file = part * kFilesPerPart;
    if (file >= contents.files.size()) return {contents.rows.size(), contents.files.size()};
    return {contents.files[file].row, file};
}

// On a thread of the crew: loads the part's records and makes their rows as
// the UI thread would, up to a record to be read again alone, from which the UI
// thread makes them. A record read by its entry needs no case rule: the entry
// reached it only for a name that no other entry's matches. A first walk sizes
// the room for the rows, made at once.
void MakePart(RowPart& part, std::size_t index, const std::string& folder,
              FolderContents& contents) {
    const RowCursor start = PartStart(index, contents);
    const RowCursor end = PartStart(index + 1, contents);
    // One allocation for the part's records, rather than one each: every
    // allocation that grows a thread's heap takes the process's lock on its
    // memory map, which the crew's threads then wait for.
    part.records = std::make_unique_for_overwrite<TagRecord[]>(end.file - start.file);
    for (std::size_t file = start.file; file < end.file; ++file)
        LoadNewTag(contents.files[file], part.records[file - start.file], folder, contents.located);
    const auto ready = [](const ListedFile& file) { return !file.record->unreadable; };
    // Both walks make their rows through one add, which the first only counts;
    // the second links the records of the rows it made.
    const auto walk = [&](RowCursor& at, auto add, auto madeFile) {
        WalkRows(
            at, end, contents, ready, [&add](const std::string& name) { FolderRow(name, add); },
            [&](ListedFile& file) {
                FileRow(file.text, *file.record, add);
                madeFile(*file.record);
            });
    };
    std::size_t rows = 0;
    std::size_t textBytes = 0;
    RowCursor sized = start;
    walk(
        sized,
        [&](std::string_view text, int, std::span<const std::string_view> subTexts, LPARAM) {
            ++rows;
            textBytes += part.rows.TextBytes(text, subTexts);
        },
        [](TagRecord&) {});
    part.rows.Reserve(rows, textBytes);
    part.end = start;
    walk(
        part.end,
        [&part](std::string_view text, int image, std::span<const std::string_view> subTexts,
                LPARAM data) { part.rows.Add(text, image, subTexts, data); },
        [&part](TagRecord& record) {
            (part.last != nullptr ? part.last->next : part.first) = &record;
            part.last = &record;
        });
}

// Makes the rows in order up to the file at `loaded`, whose part the crew has
// not made yet: each part's made rows taken in one step (takePart), the rows
// before them and those that the crew left made here. A file that two threads
// reached at once (two names of one file) may fail the lock of one of them,
// and the crew leaves a file that it cannot reach by its entry, so a record
// read as unreadable is read again alone, as a listing of one file after
// another would read it: unless `alone`, while the crew reads other trailers,
// the making stops before it.
template <class FolderRow, class FileRow, class TakePart>
void MakeRowsUpTo(std::size_t loaded, bool alone, RowCursor& at, std::vector<RowPart>& parts,
                  const std::string& folder, FolderContents& contents, FolderRow folderRow,
                  FileRow fileRow, TakePart takePart) {
    const auto ready = [&](ListedFile& file) {
        if (file.record->unreadable && !alone) return false;
        if (file.record->unreadable) LoadTagOf(file, folder, contents.located);
        ApplyCaseRule(file, contents);
        return true;
    };
    for (std::size_t part = platform::PartCount(at.file, kFilesPerPart);; ++part) {
        const RowCursor start = PartStart(part, contents);
        if (start.file >= loaded) {
            WalkRows(at, {contents.rows.size(), loaded}, contents, ready, folderRow, fileRow);
            return;
        }
        WalkRows(at, start, contents, ready, folderRow, fileRow);
        if (at.row != start.row) return;
        RowPart& made = parts[part];
        takePart(made);
        at = made.end;
    }
}

// Makes every row: the crew reads the trailers and makes the rows of a batch
// of parts while the UI thread takes those of the batch before. The parts go
// before the listing lets go of what it read, so that their pages may go too.
template <class FolderRow, class FileRow, class TakePart>
void MakeAllRows(CWaitCursor& wait, const std::string& folder, FolderContents& contents,
                 const CListCtrl& list, FolderRow folderRow, FileRow fileRow, TakePart takePart) {
    const std::size_t perBatch = FilesPerBatch(contents.files.size());
    std::vector<RowPart> parts;
    parts.reserve(platform::PartCount(contents.files.size(), kFilesPerPart));
    while (parts.size() < parts.capacity()) parts.emplace_back(list);
    RowCursor rows;
    std::size_t read = 0;
    const auto makeRows = [&](bool alone) {
        MakeRowsUpTo(read, alone, rows, parts, folder, contents, folderRow, fileRow, takePart);
    };
    {
        platform::FileCrew crew(parts.size());
        while (read < contents.files.size()) {
            const std::size_t batch = std::min(perBatch, contents.files.size() - read);
            const std::size_t firstPart = read / kFilesPerPart;
            crew.RunInParallelAlongside(
                platform::PartCount(batch, kFilesPerPart),
                [&parts, firstPart, &folder, &contents](std::size_t i) {
                    MakePart(parts[firstPart + i], firstPart + i, folder, contents);
                },
                [&makeRows] { makeRows(false); }, [&wait] { wait.PaintWhileWaiting(); });
            makeRows(true);
            read += batch;
        }
    }
    makeRows(true);
}

// The songs that a killed rename had left under hidden names, by the paths
// they have now.
void ReportNamesGivenBack(const CWnd* owner, const std::string& folder,
                          const std::vector<std::string>& names) {
    std::string text = LoadString(IDS_NAMES_GIVEN_BACK);
    for (const std::string& name : names) text.append("\n").append(folder).append(name);
    MessageBox(owner, text.c_str(), LoadString(IDS_NAMES_GIVEN_BACK_CAPTION).c_str());
}

}  // namespace

void CTagMainDlg::RefreshFileList() {
    if (!ReplaceRows())
        MessageBox(this, LoadString(IDS_DRIVE_NOT_READY).c_str(),
                   LoadString(IDS_READ_ERROR).c_str());
}

// One wait cursor from the old rows' end to the new caption, so that the window
// keeps repainting throughout; false when the folder cannot be enumerated.
bool CTagMainDlg::ReplaceRows() {
    const CWaitCursor wait;
    for (int edit : tagfields::kEdits) SetDlgItemText(edit, "");
    m_genreCombo.SetCurSel(0);
    FreeRecords();
    if (!ListFolder()) return false;
    m_fileList.SortItems(&FoldersFirst, 0);
    m_pathFrame.SetWindowText(PathCaption(m_strPath));
    return true;
}

// False when the folder cannot be enumerated at all. The work pool reads the
// folder and a crew of threads (platform::FileCrew) the trailers, and makes
// most rows, while the window keeps painting; the list takes the rows here,
// each after the last, those of one batch of files while the crew reads the
// next. The work gets the folder as a copy of its own and fills contents, of
// which the rows take only what the work is done with.
bool CTagMainDlg::ListFolder() {
    CWaitCursor wait;
    const platform::FolderReuseScope reuse;
    const std::string folder = m_strPath;
    FolderContents contents = ReadFolderContents(wait, folder);
    if (!contents.read) return false;
    MakeAllRows(
        wait, folder, contents, m_fileList,
        [this](const std::string& name) { ListFolderRow(name); },
        [this](ListedFile& file) { ListFileRow(file.text, file.record); },
        [this](RowPart& part) {
            // The record list owns the records before a row shows one of them.
            m_recordBlocks.push_back(std::move(part.records));
            if (part.first != nullptr) AppendRecords(part.first, part.last);
            m_fileList.TakeRows(part.rows);
        });
    const std::vector<std::string> namesGivenBack = std::move(contents.leftovers.namesGivenBack);
    // What the rows did not take is let go of on the pool, as the window repaints,
    // and its pages go back to the system rather than stay resident for nothing.
    wait.RunOnPool([&contents] {
        contents = FolderContents();
        platform::ReturnFreeMemory();
    });
    if (!namesGivenBack.empty()) {
        ReportNamesGivenBack(this, folder, namesGivenBack);
        wait.Restore();
    }
    return true;
}

void CTagMainDlg::ListFolderRow(const std::string& name) {
    FolderRow(name, InsertingInto(m_fileList));
}

// The row comes with its texts, as UpdateRow would set them, and its record, in
// one step.
void CTagMainDlg::ListFileRow(std::string_view text, TagRecord* record) {
    AppendRecords(record, record);
    FileRow(text, *record, InsertingInto(m_fileList));
}

// Records linked from first to last go after the last one listed.
void CTagMainDlg::AppendRecords(TagRecord* first, TagRecord* last) {
    platform::AssertNotWaitingForWork(kRecordList);
    if (m_pLastRecord != nullptr)
        m_pLastRecord->next = first;
    else
        m_pFirstRecord = first;
    m_pLastRecord = last;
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
