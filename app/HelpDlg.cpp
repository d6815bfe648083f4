#include "app/HelpDlg.h"

#include <string>

#include "platform/ResourceString.h"
#include "platform/ui/MessageMap.h"
#include "res/ResourceIds.h"

CHelpDlg::CHelpDlg() : CDialog(IDD_HELP) {}

CHelpDlg::~CHelpDlg() = default;

const MessageMapBase* CHelpDlg::GetMessageMap() const {
    static const MessageMap<CHelpDlg> map{};
    return &map;
}

// Each string of the table holds at most 255 characters, so the text is several.
bool CHelpDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    std::string text;
    for (int id = IDS_HELP_FIRST; id <= IDS_HELP_LAST; ++id) text += LoadString(id);
    SetDlgItemText(IDC_HELP_TEXT, text.c_str());
    return true;
}
