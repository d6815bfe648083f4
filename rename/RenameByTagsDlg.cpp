#include "rename/RenameByTagsDlg.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/fs/FileOps.h"
#include "platform/fs/FolderTrust.h"
#include "platform/fs/ProgramPath.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/MessageMap.h"
#include "rename/FormatFileName.h"
#include "rename/SelectDirDlg.h"
#include "res/ResourceIds.h"
#include "tag/TagRecord.h"

namespace {

constexpr int kPlanTabStop = 128;  // dialog template units
constexpr std::size_t kFormatSize = 256;
constexpr std::size_t kFailuresNamed = 20;

constexpr const char* kNoFilesText =
    "There is no selected .mp3 files to rename or copy.\n"
    "Select one or more .mp3 files and try again.";
constexpr const char* kNoFilesCaption = "Error: no files";
constexpr const char* kNoMemoryText = "There is not enough memory to plan the new file names.";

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
void NumberEqualNames(RenamePlanEntry* plan, int count) {
    struct Group {
        int size = 0;
        int given = 0;
    };
    std::unordered_map<std::string_view, Group> groups;
    groups.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) ++groups[plan[i].newName].size;
    for (int i = 0; i < count; ++i) {
        Group& group = groups[plan[i].newName];
        if (group.size > 1) plan[i].dupNumber = ++group.given;
    }
}

// The base name becomes the final one: the number of equal names, if any, and
// the extension. The formatter leaves room for both.
void FinishName(RenamePlanEntry& entry) {
    const std::size_t length = std::strlen(entry.newName);
    char* end = entry.newName + length;
    const std::size_t room = sizeof entry.newName - length;
    if (entry.dupNumber != 0)
        std::snprintf(end, room, "%02d.mp3", static_cast<int>(entry.dupNumber));
    else
        std::snprintf(end, room, ".mp3");
}

// Paints the progress window now and then while files are handled: often enough
// to show which file is at hand, never for every file of a large selection.
class RepaintPacer {
  public:
    bool Due() {
        const Clock::time_point now = Clock::now();
        if (now - m_last < kInterval) return false;
        m_last = now;
        return true;
    }

  private:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kInterval{50};
    Clock::time_point m_last{};  // the clock's epoch: the first file is painted
};

}  // namespace

// The files that could not be moved or copied, the first of them by name.
struct CRenameByTagsDlg::TransferOutcome {
    int attempted = 0;
    int failed = 0;
    std::vector<std::string> firstFailed;
};

CRenameByTagsDlg::CRenameByTagsDlg(CWnd* parent) : CDialog(IDD_RENAME_BY_TAGS, parent) {}

CRenameByTagsDlg::~CRenameByTagsDlg() {
    FreePlan();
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
    if (!AllocatePlan()) {
        MessageBox(this, kNoMemoryText);
        EndDialog(0);
        return true;
    }
    m_planList.SetTabStops(kPlanTabStop);
    SetDlgItemText(IDC_DEST_DIR, m_szDestDir);
    m_okButton.SetWindowText(m_bRename ? "  Rename\nunselected" : "   Copy\nunselected");
    SetWindowText(m_bRename ? "Rename by tag fields" : "Copy by tag fields");
    BuildRenamePlan();
    return true;
}

// One entry for every row of the file list, so that any selection fits.
bool CRenameByTagsDlg::AllocatePlan() {
    FreePlan();
    const int rows = m_pFileList != nullptr ? m_pFileList->GetItemCount() : 0;
    m_pPlan = new (std::nothrow) RenamePlanEntry[static_cast<std::size_t>(rows)];
    if (m_pPlan == nullptr) return false;
    m_nPlanCapacity = rows;
    return true;
}

void CRenameByTagsDlg::FreePlan() {
    delete[] m_pPlan;
    m_pPlan = nullptr;
    m_pCurEntry = nullptr;
    m_nPlanCapacity = 0;
    m_nPlanEntries = 0;
}

void CRenameByTagsDlg::BuildRenamePlan() {
    char format[kFormatSize];
    GetDlgItemText(IDC_FORMAT, format, sizeof format);
    FillPlan(format);
    NumberEqualNames(m_pPlan, m_nPlanEntries);
    ShowPlan();
    if (m_planList.GetCount() == 0) {
        MessageBox(this, kNoFilesText, kNoFilesCaption);
        FreePlan();
        EndDialog(0);
    }
}

// Walks the rows as they are now; the running number is the position in the plan.
void CRenameByTagsDlg::FillPlan(const char* format) {
    m_nPlanEntries = 0;
    if (m_pFileList == nullptr) return;
    for (int row = 0; row < m_pFileList->GetItemCount() && m_nPlanEntries < m_nPlanCapacity;
         ++row) {
        if (!IsSelectedFileRow(*m_pFileList, row)) continue;
        const auto* record = reinterpret_cast<const TagRecord*>(m_pFileList->GetItemData(row));
        m_pCurEntry = &m_pPlan[m_nPlanEntries++];
        CopyBounded(m_pCurEntry->oldPath, record->path);
        FormatFileName(format, m_pCurEntry->newName, record, m_nPlanEntries);
        m_pCurEntry->dupNumber = 0;
        m_pCurEntry->identity = record->identity;
    }
}

void CRenameByTagsDlg::ShowPlan() {
    m_planList.ResetContent();
    for (int i = 0; i < m_nPlanEntries; ++i) {
        m_pCurEntry = &m_pPlan[i];
        FinishName(*m_pCurEntry);
        const std::string line =
            std::string(NameOf(m_pCurEntry->oldPath)) + '\t' + m_pCurEntry->newName;
        m_planList.AddString(line.c_str());
    }
}

void CRenameByTagsDlg::OnChangeFormat() {
    // The edit may report its first text before the plan exists.
    if (m_pPlan != nullptr) BuildRenamePlan();
}

void CRenameByTagsDlg::OnBrowse() {
    CSelectDirDlg picker;
    if (picker.DoModal() != IDOK || picker.m_szPath[0] == '\0') return;
    CopyBounded(m_szDestDir, picker.m_szPath);
    SetDlgItemText(IDC_DEST_DIR, m_szDestDir);
}

// An empty format moves and copies nothing: its names are a preview only.
void CRenameByTagsDlg::OnOK() {
    char format[kFormatSize];
    GetDlgItemText(IDC_FORMAT, format, sizeof format);
    const TransferOutcome outcome = format[0] != '\0' ? TransferUnselected() : TransferOutcome{};
    FreePlan();
    ReportFailures(outcome);
    CDialog::OnOK();
}

void CRenameByTagsDlg::OnCancel() {
    FreePlan();
    CDialog::OnCancel();
}

// Every entry left unselected in the list, named in the progress window meanwhile.
CRenameByTagsDlg::TransferOutcome CRenameByTagsDlg::TransferUnselected() {
    CDialog progress;
    progress.Create(IDD_PROGRESS, this);
    CWaitCursor wait;
    const platform::FolderTrust trust;
    RepaintPacer pacer;
    TransferOutcome outcome;
    for (int i = 0; i < m_planList.GetCount() && i < m_nPlanEntries; ++i) {
        if (m_planList.GetSel(i) > 0) continue;
        const RenamePlanEntry& entry = m_pPlan[i];
        const std::string target = std::string(m_szDestDir) + entry.newName;
        progress.SetDlgItemText(IDC_PROGRESS_FROM, entry.oldPath);
        progress.SetDlgItemText(IDC_PROGRESS_TO, target.c_str());
        if (pacer.Due()) progress.UpdateWindow();
        ++outcome.attempted;
        if (Transfer(entry, target.c_str())) continue;
        if (outcome.firstFailed.size() < kFailuresNamed)
            outcome.firstFailed.push_back(entry.oldPath);
        ++outcome.failed;
    }
    progress.DestroyWindow();
    return outcome;
}

// Neither a move nor a copy ever replaces a file. A file that already has its
// new name in its own folder needs no move.
bool CRenameByTagsDlg::Transfer(const RenamePlanEntry& entry, const char* target) const {
    if (!m_bRename) return CopyFile(entry.oldPath, target, true, entry.identity);
    if (MoveFile(entry.oldPath, target, entry.identity)) return true;
    return std::strcmp(entry.oldPath, target) == 0 &&
           platform::ResolveProgramPath(entry.oldPath).has_value();
}

void CRenameByTagsDlg::ReportFailures(const TransferOutcome& outcome) {
    if (outcome.failed == 0) return;
    std::string text = std::to_string(outcome.failed) + " of " + std::to_string(outcome.attempted) +
                       (m_bRename ? " files could not be moved:" : " files could not be copied:");
    for (const std::string& path : outcome.firstFailed) text += "\n" + path;
    const int unnamed = outcome.failed - static_cast<int>(outcome.firstFailed.size());
    if (unnamed > 0) text += "\nand " + std::to_string(unnamed) + " more";
    MessageBox(this, text.c_str());
}
