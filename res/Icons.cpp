#include <algorithm>
#include <array>

#include "res/IconDrawings.h"
#include "res/ResourceIds.h"
#include "res/Resources.h"

namespace res {
namespace {

using namespace platform;

// Each drawing keeps to the sixteen colours of the classic VGA palette, lit from the top
// left, on a grid of 16 units (the program icon 32) so that its edges fall on whole pixels at
// 16, 32 and 64 pixels; see res/icons/.
constexpr std::array kIcons{
    IconTemplate{IDR_MAINFRAME, kMainframeSvg},
    IconTemplate{IDI_FILE_TAGGED, kFileTaggedSvg},
    IconTemplate{IDI_FILE_UNTAGGED, kFileUntaggedSvg},
    IconTemplate{IDI_FOLDER, kFolderSvg},
    IconTemplate{IDI_FILE_LOCKED, kFileLockedSvg},
    IconTemplate{IDI_FOLDER_OPEN, kFolderOpenSvg},
    IconTemplate{IDI_DRIVE, kDriveSvg},
    IconTemplate{IDI_COPYING, kCopyingSvg},
    IconTemplate{IDI_FOLDER_UP, kFolderUpSvg},
};

}  // namespace

const IconTemplate* FindIcon(int id) {
    const auto* icon = std::ranges::find(kIcons, id, &IconTemplate::id);
    return icon == kIcons.end() ? nullptr : icon;
}

}  // namespace res
