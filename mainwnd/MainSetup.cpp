/*
 * Sets up the main window, from the binding of its controls and the table that routes messages to
 * handlers, through to the first folder listing. The controls must be bound before the columns,
 * text limits and drop-downs are filled through them. The start path and the row images must be in
 * place before the first listing, which reads the folder and shows its rows.
 */
#include <string>

#include "mainwnd/RowImages.h"
#include "mainwnd/TagFields.h"
#include "mainwnd/TagMainDlg.h"
#include "platform/ResourceString.h"
#include "platform/fs/Drives.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/Resources.h"
#include "res/ResourceIds.h"
#include "tag/Genre.h"

namespace {

constexpr int kColumnWidth = 100;
// Comment stands before Genre although their strings stand the other way round.
constexpr int kColumnTitles[] = {IDS_COLUMN_NAME,  IDS_COLUMN_TITLE, IDS_COLUMN_ARTIST,
                                 IDS_COLUMN_ALBUM, IDS_COLUMN_YEAR,  IDS_COLUMN_COMMENT,
                                 IDS_COLUMN_GENRE};

// The edit is bound only for the call: the dialog keeps no member for it.
void LimitEdit(CDialog& dialog, int id, int characters) {
    CEdit edit;
    CDataExchange exchange(&dialog, false);
    DDX_Control(&exchange, id, edit);
    edit.LimitText(characters);
}

}  // namespace

CTagMainDlg::CTagMainDlg(CWnd* parent)
    : CDialog(IDD_SONVELLA_DIALOG, parent), m_hIcon(LoadIcon(IDR_MAINFRAME)) {}

void CTagMainDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GENRE, m_genreCombo);
    DDX_Control(pDX, IDC_PATH_FRAME, m_pathFrame);
    DDX_Control(pDX, IDC_DRIVE, m_driveCombo);
    DDX_Control(pDX, IDC_FILE_LIST, m_fileList);
}

const MessageMapBase* CTagMainDlg::GetMessageMap() const {
    using D = CTagMainDlg;
    // Built on the first call and shared by every instance; it can be, because it holds member
    // pointers and no window's state.
    static const MessageMap<D> map{
        OnSysCommandMsg(&D::OnSysCommand),
        OnPaintMsg(&D::OnPaint),
        OnQueryDragIconMsg(&D::OnQueryDragIcon),
        OnNotify(NM_DBLCLK, IDC_FILE_LIST, &D::OnDblClkFileList),
        OnNotify(NM_RETURN, IDC_FILE_LIST, &D::OnReturnFileList),
        OnNotify(LVN_ITEMCHANGED, IDC_FILE_LIST, &D::OnItemChangedFileList),
        OnCommand(IDC_SAVE_TAG, &D::OnSaveTag),
        OnControl(CBN_SELCHANGE, IDC_DRIVE, &D::OnSelChangeDrive),
        OnCommand(IDC_REMOVE_TAG, &D::OnRemoveTag),
        OnCommand(IDC_RELOAD_TAG, &D::OnReloadTag),
        OnControl(CBN_SELCHANGE, IDC_GENRE, &D::OnSelChangeGenre),
        OnCommand(ID_FILE_COPY_BY_TAG_FIELDS, &D::OnCopyByTagFields),
        OnCommand(ID_FILE_RENAME_BY_TAG, &D::OnRenameByTag),
        OnCommand(ID_FILE_TAG_FROM_FILE_NAME, &D::OnTagFromFileName),
        OnCommand(ID_FILE_UNDO, &D::OnUndo),
        OnCommand(ID_TAG_COPY, &D::OnCopyTag),
        OnCommand(ID_TAG_CUT, &D::OnCutTag),
        OnCommand(ID_TAG_PASTE, &D::OnPasteTag),
        OnCloseMsg(&D::OnClose),
        OnNotify(LVN_COLUMNCLICK, IDC_FILE_LIST, &D::OnColumnClickFileList),
        OnCommand(ID_FILE_EXIT, &D::OnExit),
    };
    return &map;
}

bool CTagMainDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // With false, Windows gives this window's own copy of the system menu, which may be changed;
    // true would put the standard menu back.
    if (CMenu* systemMenu = GetSystemMenu(false)) {
        const std::string about = LoadString(IDS_ABOUTBOX);
        if (!about.empty()) {
            systemMenu->AppendMenu(MF_SEPARATOR);
            systemMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, about.c_str());
        }
    }
    // These numbers must agree with tagfields: name is 0, the text fields are 1 to 5 and genre is
    // 6 (kCount + 1), since SortKeyOf picks a row's key by them.
    int column = 0;
    for (int title : kColumnTitles)
        m_fileList.InsertColumn(column++, LoadString(title).c_str(), LVCFMT_LEFT, kColumnWidth);
    for (int field = 0; field < tagfields::kCount; ++field)
        LimitEdit(*this, tagfields::kEdits[field], tagfields::kWidths[field]);
    // The window is there before what it needs only once the user can act: its
    // icons, the genres, the drives and its first listing, which may take a while.
    ShowWindow(SW_SHOW);
    // Paints at once; otherwise painting would wait for the message loop, which runs only after
    // the listing below.
    UpdateWindow();
    SetIcon(m_hIcon, true);
    SetIcon(m_hIcon, false);
    m_imageList.Create(16, 16, ILC_MASK, 0, 0);
    // Each icon's position becomes its image index, so the order of kRowIcons matters:
    // kDotFolderImage is 4 and its icon is added fifth.
    for (const RowIcon& row : kRowIcons) m_imageList.Add(LoadIcon(row.icon));
    m_fileList.SetImageList(&m_imageList, LVSIL_SMALL);
    FillGenreCombo();
    FillDriveCombo();
    // Selecting by code sends no CBN_SELCHANGE, so OnSelChangeDrive does not run; the path is set
    // and the folder listed here instead.
    m_driveCombo.SetCurSel(m_driveCombo.FindStringExact(-1, "c:"));
    m_strPath = "c:\\";
    m_pFirstRecord = nullptr;
    RefreshFileList();
    m_bClipEmpty = true;
    // OnColumnClickFileList sorts descending when this is below zero and then flips it, so the
    // first click sorts ascending.
    m_nSortDir = 1;
    ShowUndoItem();
    return true;
}

// The sorted drop-down places every name itself; each entry carries its number.
void CTagMainDlg::FillGenreCombo() {
    for (int genre = 0; genre < kGenreCount; ++genre) {
        // The returned index holds only until the next insertion moves entries, so the number is
        // attached right away.
        const int entry = m_genreCombo.AddString(GenreName(static_cast<unsigned char>(genre)));
        m_genreCombo.SetItemData(entry, genre);
    }
    m_genreCombo.SetItemData(m_genreCombo.AddString(""), kNoGenre);
}

void CTagMainDlg::FillDriveCombo() {
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        const char drive[] = {letter, ':', '\0'};
        // DRIVE_UNKNOWN is 0 and DRIVE_NO_ROOT_DIR is 1, so only letters with a recognised drive,
        // from DRIVE_REMOVABLE (2) up, are listed.
        if (GetDriveType(drive) > DRIVE_NO_ROOT_DIR) m_driveCombo.AddString(drive);
    }
}
