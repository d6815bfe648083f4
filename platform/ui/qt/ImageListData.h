#pragma once

#include <QPixmap>
#include <memory>
#include <vector>

#include "platform/ui/CImageList.h"

// The images of a CImageList, shared with the controls that show them.
struct ImageListData {
    QSize size;
    std::vector<QPixmap> images;
};

struct ImageListAccess {
    static std::shared_ptr<const ImageListData> Data(const CImageList* list) {
        return list != nullptr ? list->m_data : nullptr;
    }
};

// The image of that index, or an empty pixmap.
inline QPixmap ImageAt(const ImageListData* data, int index) {
    if (data == nullptr || index < 0 || index >= static_cast<int>(data->images.size())) return {};
    return data->images[static_cast<std::size_t>(index)];
}
