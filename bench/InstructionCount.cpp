#include "bench/InstructionCount.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

#include "bench/MainWindowSession.h"
#include "bench/SongFolder.h"
#include "platform/WorkPool.h"

namespace bench {

// The folder is listed by one thread, so that a count of instructions tells the
// work per file, not how it was shared.
void ListForCounting(uitest::Driver& driver, int files) {
    std::string base = "/tmp/sonvella-count-XXXXXX";
    if (mkdtemp(base.data()) == nullptr) throw std::runtime_error("cannot make a folder in /tmp");
    WriteSongFolder(base + "/Songs", files);
    platform::SetSequentialWork(true);
    {
        MainWindowSession session(driver, base);
        session.Enter(session.FolderRow("Songs"));
    }
    platform::SetSequentialWork(false);
    std::error_code ignored;
    std::filesystem::remove_all(base, ignored);
}

}  // namespace bench
