#include "rename/TagFromFileNameDlg.h"

#include <array>
#include <new>
#include <string_view>
#include <utility>

#include "platform/AsciiCase.h"
#include "platform/MessageBox.h"
#include "platform/ResourceString.h"
#include "platform/fs/FolderReuseScope.h"
#include "platform/fs/ProgramPath.h"
#include "platform/ui/MessageMap.h"
#include "rename/FormattedString.h"
#include "res/ResourceIds.h"
#include "tag/Genre.h"
#include "tag/TagRecord.h"

namespace {

using nameformat::Field;

constexpr std::size_t kFormatSize = 256;
constexpr std::string_view kExtension = ".mp3";

// The preview's columns after the name, in the main list's order, and the note.
struct FieldColumn {
    Field field;
    int heading;
    int width;  // pixels, while the format names the field
};
constexpr std::array<FieldColumn, nameformat::kFieldCount> kFieldColumns{{
    {Field::Title, IDS_COLUMN_TITLE, 100},
    {Field::Artist, IDS_COLUMN_ARTIST, 100},
    {Field::Album, IDS_COLUMN_ALBUM, 90},
    {Field::Year, IDS_COLUMN_YEAR, 40},
    {Field::Comment, IDS_COLUMN_COMMENT, 90},
    {Field::Genre, IDS_COLUMN_GENRE, 80},
}};
constexpr int kNameWidth = 150;
constexpr int kNoteWidth = 180;
constexpr int kNoteColumn = 1 + static_cast<int>(kFieldColumns.size());

const char* NameOf(const std::string& path) {
    const std::size_t backslash = path.rfind('\\');
    return path.c_str() + (backslash == std::string::npos ? 0 : backslash + 1);
}

// The name that is read: without its extension, in whatever case that is.
std::string_view WithoutExtension(std::string_view name) {
    const bool extended =
        name.size() >= kExtension.size() &&
        platform::FoldedEqual(name.substr(name.size() - kExtension.size()), kExtension);
    return extended ? name.substr(0, name.size() - kExtension.size()) : name;
}

std::string CellText(const TagFill& fill, Field field) {
    if (field == Field::Genre) return fill.genre ? GenreName(*fill.genre) : "";
    const TagFill::Text& text = fill.TextOf(field);
    return text.named ? text.text : "";
}

// The cut fields by their headings, and a genre text that names no genre.
std::string FillNote(const TagFill& fill) {
    std::string cut;
    for (const FieldColumn& column : kFieldColumns) {
        if (column.field == Field::Genre || !fill.TextOf(column.field).cut) continue;
        cut += cut.empty() ? LoadString(IDS_FILL_CUT) + ' ' : std::string(", ");
        cut += LoadString(column.heading);
    }
    if (!fill.genreNamed || fill.genre) return cut;
    if (!cut.empty()) cut += "; ";
    return cut + LoadString(IDS_FILL_UNKNOWN_GENRE) + ' ' + fill.genreText;
}

bool IsSelected(const CListCtrl& list, int row) {
    return (list.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) != 0;
}

}  // namespace

// A selected file: its name as it is on disk (none when it is no longer there)
// and what that name gives by the format typed last (none when it does not match).
struct CTagFromFileNameDlg::Entry {
    FileNameFill file;
    std::optional<std::string> name;
    std::optional<TagFill> fill;
};

bool FileNameFill::IsFileOf(const TagRecord& record) const {
    return record.identity == identity && path == record.path;
}

CTagFromFileNameDlg::CTagFromFileNameDlg(CWnd* parent) : CDialog(IDD_TAG_FROM_FILE_NAME, parent) {}

CTagFromFileNameDlg::~CTagFromFileNameDlg() = default;

int CTagFromFileNameDlg::DoModal() {
    const int result = CDialog::DoModal();
    m_bPreviewing = false;
    m_entries = {};
    if (result != IDOK) m_fills = {};
    return result;
}

std::vector<FileNameFill> CTagFromFileNameDlg::TakeFills() {
    return std::exchange(m_fills, {});
}

void CTagFromFileNameDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_okButton);
    DDX_Control(pDX, IDC_FILL_LIST, m_previewList);
}

const MessageMapBase* CTagFromFileNameDlg::GetMessageMap() const {
    using D = CTagFromFileNameDlg;
    static const MessageMap<D> map{
        OnControl(EN_CHANGE, IDC_FORMAT, &D::OnChangeFormat),
        OnNotify(LVN_ITEMCHANGED, IDC_FILL_LIST, &D::OnItemChangedPreview),
    };
    return &map;
}

// The format is typed first, so it has the focus.
bool CTagFromFileNameDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_fills = {};
    if (!ReadSelection()) {
        MessageBox(this, LoadString(IDS_FILL_TOO_LARGE).c_str());
        EndDialog(0);
        return true;
    }
    if (m_entries.empty()) {
        MessageBox(this, LoadString(IDS_NO_FILES_TO_FILL).c_str(),
                   LoadString(IDS_NO_FILES_CAPTION).c_str());
        EndDialog(0);
        return true;
    }
    AddColumns();
    AddRows();
    m_bPreviewing = true;
    MatchNames();
    GetDlgItem(IDC_FORMAT)->SetFocus();
    return false;
}

// The selected files of the main list, each with its name as the entry has it
// on disk: the list shows names lower-cased, and the tag wants them as written.
// Their folder is checked against the disk once for them all, not once a file.
bool CTagFromFileNameDlg::ReadSelection() {
    m_entries.clear();
    if (m_pFileList == nullptr) return true;
    try {
        m_entries.reserve(static_cast<std::size_t>(m_pFileList->GetSelectedCount()));
    } catch (const std::bad_alloc&) {
        return false;
    }
    const platform::FolderReuseScope reuse;
    for (int row = m_pFileList->GetNextItem(-1, LVNI_SELECTED); row != -1;
         row = m_pFileList->GetNextItem(row, LVNI_SELECTED)) {
        const auto* record = reinterpret_cast<const TagRecord*>(m_pFileList->GetItemData(row));
        if (record == nullptr) continue;  // a folder row
        m_entries.push_back({{row, record->path, record->identity, {}},
                             platform::EntryNameOf(record->path),
                             std::nullopt});
    }
    return true;
}

void CTagFromFileNameDlg::AddColumns() {
    m_previewList.InsertColumn(0, LoadString(IDS_COLUMN_NAME).c_str(), LVCFMT_LEFT, kNameWidth);
    int column = 1;
    for (const FieldColumn& field : kFieldColumns)
        m_previewList.InsertColumn(column++, LoadString(field.heading).c_str(), LVCFMT_LEFT,
                                   field.width);
    m_previewList.InsertColumn(kNoteColumn, LoadString(IDS_COLUMN_NOTE).c_str(), LVCFMT_LEFT,
                               kNoteWidth);
}

// A file that is no longer there is shown by its listed name.
void CTagFromFileNameDlg::AddRows() {
    int row = 0;
    for (const Entry& entry : m_entries) {
        const char* shown = entry.name ? entry.name->c_str() : NameOf(entry.file.path);
        m_previewList.InsertItem(row++, shown);
    }
}

void CTagFromFileNameDlg::OnChangeFormat() {
    // The edit may report its first text before the preview exists.
    if (m_bPreviewing) MatchNames();
}

void CTagFromFileNameDlg::OnItemChangedPreview(NMHDR*, LRESULT* pResult) {
    if (m_bPreviewing) ShowWriteCount();
    *pResult = 0;
}

// Every name read again by the format as it is now; the rows keep their
// selection, which excludes them.
void CTagFromFileNameDlg::MatchNames() {
    char format[kFormatSize];
    GetDlgItemText(IDC_FORMAT, format, sizeof format);
    const bool formatEmpty = format[0] == '\0';
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        Entry& entry = m_entries[i];
        entry.fill.reset();
        if (entry.name && !formatEmpty) {
            if (const std::optional<NameFieldTexts> texts =
                    MatchFileName(format, WithoutExtension(*entry.name)))
                entry.fill = TagFillOf(*texts);
        }
        ShowEntry(static_cast<int>(i), formatEmpty);
    }
    ShowColumns(format);
    ShowWriteCount();
}

// Only the fields that the format names have their column open.
void CTagFromFileNameDlg::ShowColumns(std::string_view format) {
    const std::array<bool, nameformat::kFieldCount> named = FieldsNamedBy(format);
    int column = 1;
    for (const FieldColumn& field : kFieldColumns) {
        const bool shown = named[static_cast<std::size_t>(field.field)];
        m_previewList.SetColumnWidth(column++, shown ? field.width : 0);
    }
}

void CTagFromFileNameDlg::ShowEntry(int index, bool formatEmpty) {
    const Entry& entry = m_entries[static_cast<std::size_t>(index)];
    int column = 1;
    for (const FieldColumn& field : kFieldColumns) {
        const std::string text = entry.fill ? CellText(*entry.fill, field.field) : "";
        m_previewList.SetItemText(index, column++, text.c_str());
    }
    std::string note;
    if (!entry.name)
        note = LoadString(IDS_FILL_NOT_FOUND);
    else if (!formatEmpty)
        note = entry.fill ? FillNote(*entry.fill) : LoadString(IDS_FILL_NO_MATCH);
    m_previewList.SetItemText(index, kNoteColumn, note.c_str());
}

bool CTagFromFileNameDlg::WillWrite(int index) const {
    const Entry& entry = m_entries[static_cast<std::size_t>(index)];
    return entry.fill && entry.fill->WritesAnything() && !IsSelected(m_previewList, index);
}

void CTagFromFileNameDlg::ShowWriteCount() {
    int count = 0;
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (WillWrite(static_cast<int>(i))) ++count;
    m_okButton.SetWindowText(FormattedString(count == 1 ? IDS_FILL_OK_ONE : IDS_FILL_OK, count));
}

// An empty format, or one that no name matches, hands nothing over.
void CTagFromFileNameDlg::OnOK() {
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        Entry& entry = m_entries[i];
        if (!WillWrite(static_cast<int>(i))) continue;
        entry.file.fill = *entry.fill;
        m_fills.push_back(std::move(entry.file));
    }
    CDialog::OnOK();
}
