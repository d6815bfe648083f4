#include "rename/SelectDirDlg.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/AsciiCase.h"
#include "platform/fs/Drives.h"
#include "platform/fs/FolderFind.h"
#include "platform/fs/FolderWalk.h"
#include "platform/fs/FolderTrust.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/Resources.h"
#include "res/ResourceIds.h"

namespace {

constexpr int kImageFolderOpen = 0;
constexpr int kImageFolder = 1;
constexpr int kImageDrive = 2;

// The longest folder path, with its trailing backslash, that the tree lists: the
// destination holds it, and the tree's texts are read up to this length.
constexpr std::size_t kMaxFolderPath = 254;

bool IsListedFolder(const FindEntry& entry) {
    return entry.isDirectory && !entry.name.empty() && entry.name[0] != '.';
}

// The tree lists every folder whose path fits the destination, by its
// lower-cased name; a link to a folder is listed but not followed, so links
// cannot make the walk loop.
std::optional<platform::WalkStep> TreeStep(const std::string& folder, const FindEntry& entry) {
    if (!IsListedFolder(entry)) return std::nullopt;
    std::string child = folder + '\\' + platform::LowerAscii(entry.name);
    if (child.size() + 1 > kMaxFolderPath) return std::nullopt;
    return platform::WalkStep{std::move(child), !entry.isLink};
}

// A drive item shows the drive name, a folder item its own name.
HTREEITEM InsertBranchItem(CTreeCtrl& tree, const char* path, HTREEITEM parent) {
    if (parent == TVI_ROOT)
        return tree.InsertItem(path, kImageDrive, kImageDrive, TVI_ROOT, TVI_LAST);
    const char* name = std::strrchr(path, '\\') + 1;
    return tree.InsertItem(name, kImageFolder, kImageFolderOpen, parent, TVI_SORT);
}

void InsertWalkedBranch(CTreeCtrl& tree, const platform::WalkedFolder& folder, HTREEITEM parent) {
    const HTREEITEM item = InsertBranchItem(tree, folder.path.c_str(), parent);
    if (item == nullptr) return;
    for (const platform::WalkedFolder& child : folder.children)
        InsertWalkedBranch(tree, child, item);
}

}  // namespace

CSelectDirDlg::CSelectDirDlg(CWnd* parent) : CDialog(IDD_SELECT_DIR, parent), m_szPath{} {}

CSelectDirDlg::~CSelectDirDlg() = default;

void CSelectDirDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DIR_TREE, m_tree);
}

const MessageMapBase* CSelectDirDlg::GetMessageMap() const {
    static const MessageMap<CSelectDirDlg> map{
        OnNotify(TVN_SELCHANGED, IDC_DIR_TREE, &CSelectDirDlg::OnSelChangedTree),
    };
    return &map;
}

bool CSelectDirDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_imageList.Create(16, 16, ILC_MASK, 1, 1);
    m_imageList.Add(LoadIcon(IDI_FOLDER_OPEN));
    m_imageList.Add(LoadIcon(IDI_FOLDER));
    m_imageList.Add(LoadIcon(IDI_DRIVE));
    m_tree.SetImageList(&m_imageList, TVSIL_NORMAL);

    CWaitCursor wait;
    const platform::FolderTrust trust;
    char drive[] = "a:";
    for (; drive[0] <= 'z'; ++drive[0]) {
        if (GetDriveType(drive) <= DRIVE_NO_ROOT_DIR) continue;
        // The pool reads the folders while the window paints; the items follow.
        const platform::WalkedFolder root =
            platform::WalkFolderTree(drive, &TreeStep, [&wait] { wait.PaintWhileWaiting(); });
        InsertWalkedBranch(m_tree, root, TVI_ROOT);
    }
    return true;
}

void CSelectDirDlg::OnSelChangedTree(NMHDR*, LRESULT* pResult) {
    std::vector<std::string> texts;
    for (HTREEITEM item = m_tree.GetSelectedItem(); item != nullptr;
         item = m_tree.GetParentItem(item)) {
        char text[kMaxFolderPath + 1];
        m_tree.GetItemText(item, text, sizeof text);
        texts.emplace_back(text);
    }
    std::string path;
    std::for_each(texts.rbegin(), texts.rend(), [&](const std::string& text) {
        path += text;
        path += '\\';
    });
    // The tree holds no folder too deep for the path; should one appear, nothing is chosen.
    if (path.size() >= sizeof m_szPath) path.clear();
    std::memcpy(m_szPath, path.c_str(), path.size() + 1);
    *pResult = 0;
}
