#pragma once

#include <cstddef>
#include <iterator>

#include "res/ResourceIds.h"

// The file list's images, by index.
enum RowImage {
    kFolderImage,
    kUntaggedImage,
    kTaggedImage,
    kUnreadableImage,
    kDotFolderImage,
    kRowImageCount
};

// The icon of each image, in the order the set-up adds them to the list.
struct RowIcon {
    RowImage image;
    int icon;
};

inline constexpr RowIcon kRowIcons[] = {
    {kFolderImage, IDI_FOLDER},       {kUntaggedImage, IDI_FILE_UNTAGGED},
    {kTaggedImage, IDI_FILE_TAGGED},  {kUnreadableImage, IDI_FILE_LOCKED},
    {kDotFolderImage, IDI_FOLDER_UP},
};

constexpr bool RowIconsInImageOrder() {
    for (std::size_t index = 0; index < std::size(kRowIcons); ++index)
        if (kRowIcons[index].image != static_cast<RowImage>(index)) return false;
    return std::size(kRowIcons) == kRowImageCount;
}
static_assert(RowIconsInImageOrder(), "an image's index is where its icon is added");
