/*
 * Closes a descriptor once, forgetting it before the close reports.
 */
#include "platform/fs/UniqueFd.h"

#include <unistd.h>

namespace platform {

bool UniqueFd::Close() {
    if (m_fd < 0) return true;
    return close(std::exchange(m_fd, -1)) == 0;
}

}  // namespace platform
