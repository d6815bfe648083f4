#include <algorithm>
#include <array>

#include "res/ResourceIds.h"
#include "res/Resources.h"

namespace res {
namespace {

using namespace platform;

// Each picture is 16-colour pixel art in the classic VGA palette, lit from the top left;
// "." is the transparent colour.
#include "res/icons/copying.xpm"
#include "res/icons/drive.xpm"
#include "res/icons/file_locked.xpm"
#include "res/icons/file_tagged.xpm"
#include "res/icons/file_untagged.xpm"
#include "res/icons/folder.xpm"
#include "res/icons/folder_open.xpm"
#include "res/icons/folder_up.xpm"
#include "res/icons/mainframe_16.xpm"
#include "res/icons/mainframe_32.xpm"

constexpr std::array kIcons{
    IconTemplate{IDR_MAINFRAME, kMainframe16Xpm, kMainframe32Xpm},
    IconTemplate{IDI_FILE_TAGGED, kFileTaggedXpm, nullptr},
    IconTemplate{IDI_FILE_UNTAGGED, kFileUntaggedXpm, nullptr},
    IconTemplate{IDI_FOLDER, kFolderXpm, nullptr},
    IconTemplate{IDI_FILE_LOCKED, kFileLockedXpm, nullptr},
    IconTemplate{IDI_FOLDER_OPEN, kFolderOpenXpm, nullptr},
    IconTemplate{IDI_DRIVE, kDriveXpm, nullptr},
    IconTemplate{IDI_COPYING, kCopyingXpm, nullptr},
    IconTemplate{IDI_FOLDER_UP, kFolderUpXpm, nullptr},
};

}  // namespace

const IconTemplate* FindIcon(int id) {
    const auto* icon = std::ranges::find(kIcons, id, &IconTemplate::id);
    return icon == kIcons.end() ? nullptr : icon;
}

}  // namespace res
