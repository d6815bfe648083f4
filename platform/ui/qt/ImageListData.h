#pragma once

#include <QIcon>
#include <QSize>
#include <memory>
#include <vector>

#include "platform/ui/CImageList.h"
#include "platform/ui/qt/IconHandle.h"

// The images of a CImageList, shared with the controls that show them. A view draws
// each at `size` with the image that its screen's device pixel ratio asks for.
struct ImageListData {
    QSize size;
    std::vector<HICON> images;  // drawn when a view first shows them
};

struct ImageListAccess {
    static std::shared_ptr<const ImageListData> Data(const CImageList* list) {
        return list != nullptr ? list->m_data : nullptr;
    }
};

// The image of that index, or a null icon.
inline QIcon ImageAt(const ImageListData* data, int index) {
    if (data == nullptr || index < 0 || index >= static_cast<int>(data->images.size())) return {};
    return data->images[static_cast<std::size_t>(index)]->Icon();
}

// Makes a view show `images` through its model; `shown` holds the list that the
// view shows and is returned as it was.
template <class View, class Model>
CImageList* ShowImageList(View& view, Model& model, CImageList*& shown, CImageList* images) {
    CImageList* previous = shown;
    shown = images;
    auto data = ImageListAccess::Data(images);
    if (data != nullptr) view.setIconSize(data->size);
    model.SetImages(std::move(data));
    return previous;
}
