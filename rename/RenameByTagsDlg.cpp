#include "rename/RenameByTagsDlg.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/ResourceString.h"
#include "platform/fs/DiskName.h"
#include "platform/fs/FileOps.h"
#include "platform/fs/FolderReuseScope.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/MessageMap.h"
#include "rename/FailureReport.h"
#include "rename/FormatFileName.h"
#include "rename/ProgressWindow.h"
#include "rename/SelectDirDlg.h"
#include "rename/TransferReason.h"
#include "rename/UndoHistory.h"
#include "res/ResourceIds.h"
#include "tag/TagRecord.h"

namespace {

constexpr int kPlanTabStop = 128;  // dialog template units
constexpr std::size_t kFormatSize = 256;

template <std::size_t N>
void CopyBounded(char (&target)[N], const char* source) {
    std::snprintf(target, N, "%s", source);
}

const char* NameOf(const char* path) {
    const char* backslash = std::strrchr(path, '\\');
    return backslash != nullptr ? backslash + 1 : path;
}

bool IsSelectedFileRow(const CListCtrl& list, int row) {
    return list.GetItemData(row) != 0 && (list.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED);
}

// Numbers every group of equal base names in plan order, 1 for the first, and
// leaves unique names at 0; a hash of the names keeps this linear.
void NumberEqualNames(std::vector<RenamePlanEntry>& plan) {
    struct Group {
        int size = 0;
        int given = 0;
    };
    std::unordered_map<std::string_view, Group> groups;
    groups.reserve(plan.size());
    for (const RenamePlanEntry& entry : plan) ++groups[entry.newName].size;
    for (RenamePlanEntry& entry : plan) {
        Group& group = groups[entry.newName];
        if (group.size > 1) entry.dupNumber = ++group.given;
    }
}

// The base name becomes the final one: the number of equal names, if any, and
// the extension. The formatter leaves space for both, also on disk.
constexpr std::size_t kNumberDigits = 10;  // a positive 32-bit number
static_assert(kFormattedNameLimit + kNumberDigits + std::char_traits<char>::length(".mp3") <=
              platform::kNameBytesOnDisk);

void FinishName(RenamePlanEntry& entry) {
    const std::size_t length = std::strlen(entry.newName);
    char* end = entry.newName + length;
    const std::size_t left = sizeof entry.newName - length;
    if (entry.dupNumber != 0)
        std::snprintf(end, left, "%02d.mp3", static_cast<int>(entry.dupNumber));
    else
        std::snprintf(end, left, ".mp3");
}

}  // namespace

CRenameByTagsDlg::CRenameByTagsDlg(CWnd* parent) : CDialog(IDD_RENAME_BY_TAGS, parent) {}

CRenameByTagsDlg::~CRenameByTagsDlg() = default;

int CRenameByTagsDlg::DoModal() {
    const int result = CDialog::DoModal();
    m_bPlanning = false;
    m_plan = {};
    return result;
}

void CRenameByTagsDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_okButton);
    DDX_Control(pDX, IDC_PLAN_LIST, m_planList);
}

const MessageMapBase* CRenameByTagsDlg::GetMessageMap() const {
    static const MessageMap<CRenameByTagsDlg> map{
        OnControl(BN_CLICKED, IDC_BROWSE, &CRenameByTagsDlg::OnBrowse),
        OnControl(EN_CHANGE, IDC_FORMAT, &CRenameByTagsDlg::OnChangeFormat),
        OnControl(BN_DOUBLECLICKED, IDC_BROWSE, &CRenameByTagsDlg::OnBrowse),
    };
    return &map;
}

bool CRenameByTagsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (!ReservePlan()) {
        MessageBox(this, LoadString(IDS_PLAN_TOO_LARGE).c_str());
        EndDialog(0);
        return true;
    }
    m_planList.SetTabStops(kPlanTabStop);
    SetDlgItemText(IDC_DEST_DIR, m_szDestDir);
    m_okButton.SetWindowText(LoadString(m_bRename ? IDS_RENAME_OK : IDS_COPY_OK));
    SetWindowText(LoadString(m_bRename ? IDS_RENAME_CAPTION : IDS_COPY_CAPTION));
    m_bPlanning = true;
    BuildRenamePlan();
    return true;
}

// Capacity for every row of the file list, so that any selection fits and no
// keystroke in the format allocates.
bool CRenameByTagsDlg::ReservePlan() {
    const int rows = m_pFileList != nullptr ? m_pFileList->GetItemCount() : 0;
    try {
        m_plan.reserve(static_cast<std::size_t>(rows));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void CRenameByTagsDlg::BuildRenamePlan() {
    char format[kFormatSize];
    GetDlgItemText(IDC_FORMAT, format, sizeof format);
    FillPlan(format);
    NumberEqualNames(m_plan);
    ShowPlan();
    if (m_planList.GetCount() == 0) {
        MessageBox(this, LoadString(IDS_NO_FILES_TO_RENAME).c_str(),
                   LoadString(IDS_NO_FILES_CAPTION).c_str());
        EndDialog(0);
    }
}

// Walks the rows as they are now; the running number is the position in the plan.
void CRenameByTagsDlg::FillPlan(const char* format) {
    m_plan.clear();
    if (m_pFileList == nullptr) return;
    for (int row = 0; row < m_pFileList->GetItemCount(); ++row) {
        if (!IsSelectedFileRow(*m_pFileList, row)) continue;
        const auto* record = reinterpret_cast<const TagRecord*>(m_pFileList->GetItemData(row));
        RenamePlanEntry& entry = m_plan.emplace_back();
        CopyBounded(entry.oldPath, record->path);
        FormatFileName(format, entry.newName, record, static_cast<int>(m_plan.size()));
        entry.dupNumber = 0;
        entry.identity = record->identity;
    }
}

void CRenameByTagsDlg::ShowPlan() {
    m_planList.ResetContent();
    for (RenamePlanEntry& entry : m_plan) {
        FinishName(entry);
        const std::string line = std::string(NameOf(entry.oldPath)) + '\t' + entry.newName;
        m_planList.AddString(line.c_str());
    }
}

void CRenameByTagsDlg::OnChangeFormat() {
    // The edit may report its first text before the plan exists.
    if (m_bPlanning) BuildRenamePlan();
}

void CRenameByTagsDlg::OnBrowse() {
    CSelectDirDlg picker;
    if (picker.DoModal() != IDOK || picker.m_szPath[0] == '\0') return;
    CopyBounded(m_szDestDir, picker.m_szPath);
    SetDlgItemText(IDC_DEST_DIR, m_szDestDir);
}

// An empty format moves and copies nothing: its names are a preview only. What
// was moved or copied can be undone.
void CRenameByTagsDlg::OnOK() {
    char format[kFormatSize];
    GetDlgItemText(IDC_FORMAT, format, sizeof format);
    FailureReport report(m_bRename ? IDS_NOT_MOVED : IDS_NOT_COPIED, TransferReason);
    UndoChange done(m_bRename ? UndoKind::Rename : UndoKind::Copy);
    if (format[0] != '\0') TransferUnselected(report, done);
    if (m_pUndoHistory != nullptr) m_pUndoHistory->Add(std::move(done));
    report.Show(this);
    CDialog::OnOK();
}

// Every entry left unselected in the list, named in the progress window meanwhile.
void CRenameByTagsDlg::TransferUnselected(FailureReport& report, UndoChange& done) {
    CProgressWindow progress(this);
    CWaitCursor wait;
    const platform::FolderReuseScope reuse;
    for (int i = 0; i < m_planList.GetCount() && i < static_cast<int>(m_plan.size()); ++i) {
        if (m_planList.GetSel(i) > 0) continue;
        const RenamePlanEntry& entry = m_plan[static_cast<std::size_t>(i)];
        const std::string target = std::string(m_szDestDir) + entry.newName;
        progress.Show(entry.oldPath, target.c_str());
        report.Add(entry.oldPath, Transfer(entry, target, done));
    }
}

// Neither a move nor a copy ever replaces a file. A file that already has its
// new name in its own folder needs no move, whatever case the folder was picked in.
TransferResult CRenameByTagsDlg::Transfer(const RenamePlanEntry& entry, const std::string& target,
                                          UndoChange& done) const {
    if (!m_bRename) {
        FileStamp made;
        const TransferResult copied =
            CopyFile(entry.oldPath, target.c_str(), true, entry.identity, &made);
        if (copied) done.copies.push_back({target, made});
        return copied;
    }
    MovedFile moved;
    const TransferResult result = MoveFile(entry.oldPath, target.c_str(), entry.identity, &moved);
    if (result) {
        const std::string oldFolder(entry.oldPath, NameOf(entry.oldPath));
        done.moves.push_back(
            {oldFolder + moved.oldName, target, entry.identity, moved.identity, moved.oldNameHeld});
    }
    if (!result && IsSameEntry(entry.oldPath, target.c_str())) return {};
    return result;
}
