#include "rename/SelectDirDlg.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/AsciiCase.h"
#include "platform/fs/Drives.h"
#include "platform/fs/FolderFind.h"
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

// A drive item shows the drive name, a folder item its own name.
HTREEITEM InsertBranchItem(CTreeCtrl& tree, const char* path, HTREEITEM parent) {
    if (parent == TVI_ROOT)
        return tree.InsertItem(path, kImageDrive, kImageDrive, TVI_ROOT, TVI_LAST);
    const char* name = std::strrchr(path, '\\') + 1;
    return tree.InsertItem(name, kImageFolder, kImageFolderOpen, parent, TVI_SORT);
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
        if (GetDriveType(drive) > DRIVE_NO_ROOT_DIR) InsertFolderBranch(drive, TVI_ROOT);
    }
    return true;
}

void CSelectDirDlg::InsertFolderBranch(const char* path, HTREEITEM parent) {
    const HTREEITEM item = InsertBranchItem(m_tree, path, parent);
    if (item == nullptr) return;
    const std::string folder = std::string(path) + '\\';
    CFolderFind find;
    FindEntry entry;
    if (!find.FindFirst((folder + "*.*").c_str(), entry)) return;
    do {
        if (!IsListedFolder(entry)) continue;
        const std::string child = folder + platform::LowerAscii(entry.name);
        if (child.size() + 1 > kMaxFolderPath) continue;
        // A link to a folder is listed but not followed, so links cannot make the walk loop.
        if (entry.isLink)
            InsertBranchItem(m_tree, child.c_str(), item);
        else
            InsertFolderBranch(child.c_str(), item);
    } while (find.FindNext(entry) == FindResult::Found);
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
