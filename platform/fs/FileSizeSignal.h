#pragma once

namespace platform {

// A file size limit (ulimit -f) ends a process that writes past it unless the
// signal it raises is ignored; ignored, the write fails with EFBIG, which the
// file operations report as any other write failure. The program calls this at
// start.
void IgnoreFileSizeSignal();

}  // namespace platform
