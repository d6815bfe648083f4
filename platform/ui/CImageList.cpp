/*
 * Keeps icons in a shared data object that Create makes and Add fills; until Create succeeds, Add
 * gives -1 and the count is 0.
 */
#include "platform/ui/CImageList.h"

#include "platform/ui/qt/ImageListData.h"

CImageList::CImageList() = default;
CImageList::~CImageList() = default;

bool CImageList::Create(int cx, int cy, UINT, int initial, int) {
    if (cx <= 0 || cy <= 0) return false;
    // A fresh object: controls that show the old images keep them.
    m_data = std::make_shared<ImageListData>();
    m_data->size = QSize(cx, cy);
    // Reserves room only; the count stays 0 until Add.
    if (initial > 0) m_data->images.reserve(static_cast<std::size_t>(initial));
    return true;
}

bool CImageList::DeleteImageList() {
    const bool existed = m_data != nullptr;
    // Gives up this object's share; other holders keep the images.
    m_data.reset();
    return existed;
}

int CImageList::Add(HICON icon) {
    if (m_data == nullptr || icon == nullptr) return -1;
    m_data->images.push_back(icon);
    return static_cast<int>(m_data->images.size()) - 1;
}

int CImageList::GetImageCount() const {
    return m_data != nullptr ? static_cast<int>(m_data->images.size()) : 0;
}
