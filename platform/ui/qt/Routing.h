#pragma once

#include "platform/ui/CCmdTarget.h"
#include "platform/ui/MessageMap.h"

class CWnd;

struct MessageRouting {
    // True when the target's message map has an entry and ran it.
    static bool Dispatch(CCmdTarget& target, Message& message) {
        const MessageMapBase* map = target.GetMessageMap();
        return map != nullptr && map->Dispatch(target, message);
    }
};

namespace platform::ui {

// The window's message map first, then its default handling.
LRESULT Route(CWnd& window, Message& message);

}  // namespace platform::ui
