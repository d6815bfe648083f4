#pragma once

namespace platform {

// Locks the open file for this open (LOCK_EX: alone; LOCK_SH: beside other
// readers) without waiting for another open to let go of it. False, with errno
// set, while another open holds it.
bool LockOpenFile(int fd, int operation);

}  // namespace platform
