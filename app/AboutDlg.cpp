/*
 * Builds the dialog from its resource and adds no data exchange and no message handlers of its
 * own.
 */
#include "app/AboutDlg.h"

#include "platform/ui/MessageMap.h"
#include "res/ResourceIds.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

CAboutDlg::~CAboutDlg() = default;

void CAboutDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
}

const MessageMapBase* CAboutDlg::GetMessageMap() const {
    static const MessageMap<CAboutDlg> map{};
    return &map;
}
