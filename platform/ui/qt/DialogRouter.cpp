/*
 * Packs the commands and notifications of a dialog's widgets into messages and routes them to the
 * dialog, or answers 0 once Close has cut the link.
 */
#include "platform/ui/qt/DialogRouter.h"

#include "platform/ui/CDialog.h"
#include "platform/ui/qt/Routing.h"

LRESULT DialogRouter::Send(Message& message) const {
    return m_dialog != nullptr ? platform::ui::Route(*m_dialog, message) : 0;
}

void DialogRouter::Command(int id, UINT code) const {
    Message message{WM_COMMAND, id, code};
    Send(message);
}

LRESULT DialogRouter::Notify(NMHDR& header) const {
    Message message{WM_NOTIFY, header.idFrom, header.code};
    message.header = &header;
    return Send(message);
}
