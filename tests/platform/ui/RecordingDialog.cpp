/*
 * Turns the messages that reach a dialog into records that tests can compare. The message map
 * picks a handler, which appends to log or itemChanges before it runs a test's callback or the
 * CDialog behaviour, so entries stand in order of arrival. The drive and tree handlers also read
 * the controls bound in DoDataExchange.
 */
#include "RecordingDialog.h"

#include "res/ResourceIds.h"

const MessageMapBase* RecordingDialog::GetMessageMap() const {
    using D = RecordingDialog;
    // Built on the first call and shared by all instances: it holds member pointers, not an
    // object, so the returned address stays valid.
    static const MessageMap<D> map{
        OnCommand(IDC_SAVE_TAG, &D::OnSaveTag),
        OnCommand(IDC_BROWSE, &D::OnBrowse),
        OnControl(EN_CHANGE, IDC_FORMAT, &D::OnChangeFormat),
        OnControl(CBN_SELCHANGE, IDC_DRIVE, &D::OnSelChangeDrive),
        OnControl(CBN_SELCHANGE, IDC_GENRE, &D::OnSelChangeGenre),
        OnNotify(LVN_ITEMCHANGED, IDC_FILE_LIST, &D::OnItemChanged),
        OnNotify(NM_DBLCLK, IDC_FILE_LIST, &D::OnDblClk),
        OnNotify(NM_RETURN, IDC_FILE_LIST, &D::OnReturn),
        OnNotify(LVN_COLUMNCLICK, IDC_FILE_LIST, &D::OnColumnClick),
        OnNotify(TVN_SELCHANGED, IDC_DIR_TREE, &D::OnSelChangedTree),
        OnSysCommandMsg(&D::OnSysCommand),
        OnCloseMsg(&D::OnClose),
    };
    return &map;
}

void RecordingDialog::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, IDC_FILE_LIST, m_list);
    DDX_Control(pDX, IDC_GENRE, m_genre);
    DDX_Control(pDX, IDC_DRIVE, m_drive);
    DDX_Control(pDX, IDC_TITLE, m_title);
    DDX_Control(pDX, IDC_PLAN_LIST, m_planList);
    DDX_Control(pDX, IDC_DIR_TREE, m_tree);
}

bool RecordingDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    // The base has finished its own initialisation by now. An unset callback is skipped, as
    // calling an empty std::function throws.
    if (onInit) onInit(*this);
    return true;
}

void RecordingDialog::OnOK() {
    log.push_back("OnOK");
    CDialog::OnOK();
}

void RecordingDialog::OnCancel() {
    log.push_back("OnCancel");
    CDialog::OnCancel();
}

void RecordingDialog::OnSaveTag() {
    log.push_back("OnSaveTag");
    // Runs after the log entry, so lines that the callback adds itself follow "OnSaveTag".
    if (onSaveTag) onSaveTag();
}

void RecordingDialog::OnBrowse() {
    log.push_back("OnBrowse");
    if (onBrowse) onBrowse();
}
void RecordingDialog::OnChangeFormat() {
    log.push_back("OnChangeFormat");
}
void RecordingDialog::OnSelChangeDrive() {
    log.push_back("OnSelChangeDrive " + std::to_string(m_drive.GetCurSel()));
}
void RecordingDialog::OnSelChangeGenre() {
    log.push_back("OnSelChangeGenre");
}

void RecordingDialog::OnItemChanged(NMHDR* header, LRESULT* result) {
    // The cast relies on NMHDR being the first member of the larger notification struct, so it
    // holds only for the codes mapped to this handler.
    const auto* change = reinterpret_cast<NMLISTVIEW*>(header);
    // Kept apart from log, so that changes of item state add no lines where a test compares the
    // whole log.
    itemChanges.push_back({change->iItem, change->uOldState, change->uNewState, change->lParam});
    *result = 0;
}

void RecordingDialog::OnDblClk(NMHDR* header, LRESULT* result) {
    log.push_back("NM_DBLCLK " + std::to_string(reinterpret_cast<NMITEMACTIVATE*>(header)->iItem));
    *result = 0;
}

void RecordingDialog::OnReturn(NMHDR*, LRESULT* result) {
    log.push_back("NM_RETURN");
    *result = 0;
}

void RecordingDialog::OnColumnClick(NMHDR* header, LRESULT* result) {
    // The column index counts from zero: a click on the second header logs "LVN_COLUMNCLICK 1".
    log.push_back("LVN_COLUMNCLICK " +
                  std::to_string(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem));
    *result = 0;
}

void RecordingDialog::OnSelChangedTree(NMHDR* header, LRESULT* result) {
    const auto* change = reinterpret_cast<NMTREEVIEW*>(header);
    log.push_back("TVN_SELCHANGED " + m_tree.GetItemText(change->itemNew.hItem));
    *result = 0;
}

void RecordingDialog::OnSysCommand(UINT command, LPARAM param) {
    // The command is logged in decimal, so IDM_ABOUTBOX appears as "OnSysCommand 16".
    log.push_back("OnSysCommand " + std::to_string(command));
    CDialog::OnSysCommand(command, param);
}

void RecordingDialog::OnClose() {
    log.push_back("OnClose");
    CDialog::OnClose();
}
