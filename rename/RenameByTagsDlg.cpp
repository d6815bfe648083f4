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
#include "platform/ResourceString.h"
#include "platform/fs/DiskName.h"
#include "platform/fs/FileOps.h"
#include "platform/fs/FolderReuseScope.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/MessageMap.h"
#include "rename/FormatFileName.h"
#include "rename/SelectDirDlg.h"
#include "rename/TransferReason.h"
#include "res/ResourceIds.h"
#include "tag/TagRecord.h"

namespace {

constexpr int kPlanTabStop = 128;  // dialog template units
constexpr std::size_t kFormatSize = 256;
constexpr std::size_t kFailuresNamed = 20;

template <std::size_t N>
void CopyBounded(char (&target)[N], const char* source) {
    std::snprintf(target, N, "%s", source);
}

// A string of the table that holds "%d" formats, filled with the numbers.
template <class... Numbers>
std::string Formatted(int id, Numbers... numbers) {
    char text[kFormatSize];
    std::snprintf(text, sizeof text, LoadString(id).c_str(), numbers...);
    return text;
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

// Names the file at hand in the progress window now and then while files are
// handled: often enough to follow, never for every file of a large selection. A
// static text repaints itself when its text changes, and naming every file took
// 0.2 ms a file, ten renames' worth (bench "moves"). A file handled after a slow
// one (a copy) is named at once, so that each slow file shows while it is handled.
class ProgressPacer {
  public:
    bool Due() {
        const Clock::time_point now = Clock::now();
        const bool due = now - m_lastShown >= kInterval || now - m_lastAsked >= kSlowFile;
        m_lastAsked = now;
        if (due) m_lastShown = now;
        return due;
    }

  private:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kInterval{50};
    static constexpr std::chrono::milliseconds kSlowFile{1};
    // The clock's epoch: the first file is shown.
    Clock::time_point m_lastShown{};
    Clock::time_point m_lastAsked{};
};

}  // namespace

// The files that could not be moved or copied, the first of them by name and
// with the reason.
struct CRenameByTagsDlg::TransferOutcome {
    struct Failure {
        std::string path;
        TransferError error;
    };
    int attempted = 0;
    int failed = 0;
    std::vector<Failure> firstFailed;
};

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

// An empty format moves and copies nothing: its names are a preview only.
void CRenameByTagsDlg::OnOK() {
    char format[kFormatSize];
    GetDlgItemText(IDC_FORMAT, format, sizeof format);
    const TransferOutcome outcome = format[0] != '\0' ? TransferUnselected() : TransferOutcome{};
    ReportFailures(outcome);
    CDialog::OnOK();
}

// Every entry left unselected in the list, named in the progress window meanwhile.
CRenameByTagsDlg::TransferOutcome CRenameByTagsDlg::TransferUnselected() {
    CDialog progress;
    progress.Create(IDD_PROGRESS, this);
    CWaitCursor wait;
    const platform::FolderReuseScope reuse;
    ProgressPacer pacer;
    TransferOutcome outcome;
    for (int i = 0; i < m_planList.GetCount() && i < static_cast<int>(m_plan.size()); ++i) {
        if (m_planList.GetSel(i) > 0) continue;
        const RenamePlanEntry& entry = m_plan[static_cast<std::size_t>(i)];
        const std::string target = std::string(m_szDestDir) + entry.newName;
        if (pacer.Due()) {
            progress.SetDlgItemText(IDC_PROGRESS_FROM, entry.oldPath);
            progress.SetDlgItemText(IDC_PROGRESS_TO, target.c_str());
            progress.UpdateWindow();
        }
        ++outcome.attempted;
        const TransferResult result = Transfer(entry, target.c_str());
        if (result) continue;
        if (outcome.firstFailed.size() < kFailuresNamed)
            outcome.firstFailed.push_back({entry.oldPath, result.error});
        ++outcome.failed;
    }
    progress.DestroyWindow();
    return outcome;
}

// Neither a move nor a copy ever replaces a file. A file that already has its
// new name in its own folder needs no move, whatever case the folder was picked in.
TransferResult CRenameByTagsDlg::Transfer(const RenamePlanEntry& entry, const char* target) const {
    if (!m_bRename) return CopyFile(entry.oldPath, target, true, entry.identity);
    const TransferResult moved = MoveFile(entry.oldPath, target, entry.identity);
    if (!moved && IsSameEntry(entry.oldPath, target)) return {};
    return moved;
}

void CRenameByTagsDlg::ReportFailures(const TransferOutcome& outcome) {
    if (outcome.failed == 0) return;
    std::string text =
        Formatted(m_bRename ? IDS_NOT_MOVED : IDS_NOT_COPIED, outcome.failed, outcome.attempted);
    // Appended piece by piece: GCC 12 at -O3 falsely flags "\n" + text (-Wrestrict).
    for (const TransferOutcome::Failure& failure : outcome.firstFailed)
        text.append("\n").append(failure.path).append(": ").append(TransferReason(failure.error));
    const int unnamed = outcome.failed - static_cast<int>(outcome.firstFailed.size());
    if (unnamed > 0) text.append("\n").append(Formatted(IDS_MORE_NOT_DONE, unnamed));
    MessageBox(this, text.c_str());
}
