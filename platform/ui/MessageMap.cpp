/*
 * Hands a message to the first matching entry of a map, or to the window's default handling when
 * no entry matches.
 */
#include "platform/ui/MessageMap.h"

#include <algorithm>

#include "platform/ui/CWnd.h"
#include "platform/ui/qt/Routing.h"
#include "platform/ui/qt/WindowImpl.h"

bool MessageMapBase::Dispatch(CCmdTarget& target, Message& message) const {
    // All three fields must match: a WM_CLOSE entry, built with zeros, needs a message whose id
    // and code are 0.
    const auto entry = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
        return e.message == message.message && e.id == message.id && e.code == message.code;
    });
    if (entry == m_entries.end()) return false;
    entry->call(target, message);
    return true;
}

namespace platform::ui {

LRESULT Route(CWnd& window, Message& message) {
    if (!MessageRouting::Dispatch(window, message)) WindowAccess::DefaultHandling(window, message);
    return message.result;
}

}  // namespace platform::ui
