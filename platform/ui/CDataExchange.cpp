/*
 * Hands a control binding on to the dialog; without an exchange or dialog nothing happens.
 */
#include "platform/ui/CDataExchange.h"

#include "platform/ui/qt/DialogAccess.h"

void DDX_Control(CDataExchange* pDX, int id, CWnd& control) {
    if (pDX != nullptr && pDX->m_pDlgWnd != nullptr)
        DialogAccess::Bind(*pDX->m_pDlgWnd, id, control);
}
