/*
 * Changes the disposition of SIGXFSZ for the whole process, threads included.
 */
#include "platform/fs/FileSizeSignal.h"

#include <csignal>

namespace platform {

void IgnoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace platform
