#include "platform/fs/ReuseEpochs.h"

#include <cassert>

namespace platform {

bool ReuseEpochs::Open() {
    if (m_depth++ > 0) return false;
    ++m_latest;
    return true;
}

bool ReuseEpochs::Close() {
    assert(m_depth > 0 && "a reuse scope ends that did not begin");
    return --m_depth == 0;
}

void ReuseEpochs::Suspend() {
    m_suspended.push_back(m_depth);
    m_depth = 0;
}

// A scope opened inside the modal loop has ended with it.
bool ReuseEpochs::Resume() {
    assert(!m_suspended.empty() && m_depth == 0 && "modal loops and reuse scopes do not nest");
    m_depth = m_suspended.back();
    m_suspended.pop_back();
    if (m_depth == 0) return false;
    ++m_latest;
    return true;
}

}  // namespace platform
