#include "platform/ModalLoop.h"

#include <atomic>

namespace platform {

namespace {

// The file layer may register its hook from a thread of the work pool, the
// first to use the folder cache.
std::atomic<ModalLoopHook*>& Registered() {
    static std::atomic<ModalLoopHook*> hook{nullptr};
    return hook;
}

}  // namespace

void SetModalLoopHook(ModalLoopHook* hook) {
    Registered().store(hook);
}

ModalLoopHook* RegisteredModalLoopHook() {
    return Registered().load();
}

ModalLoopScope::ModalLoopScope() : m_hook(RegisteredModalLoopHook()) {
    if (m_hook != nullptr) m_hook->ModalLoopBegins();
}

ModalLoopScope::~ModalLoopScope() {
    if (m_hook != nullptr) m_hook->ModalLoopEnded();
}

}  // namespace platform
