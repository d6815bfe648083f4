#pragma once

#include <memory>

#include "platform/ui/WinTypes.h"

struct ImageListData;

// An ordered set of small images; each added icon takes the next index. Controls
// that show it share its images, so it may be destroyed before them.
class CImageList {
  public:
    CImageList();
    ~CImageList();
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    // Replaces any earlier images. `initial` and `grow` only size the storage.
    bool Create(int cx, int cy, UINT flags, int initial, int grow);
    bool DeleteImageList();
    int Add(HICON icon);  // the new index, or -1 (no list, or no icon)
    int GetImageCount() const;

  private:
    std::shared_ptr<ImageListData> m_data;

    friend struct ImageListAccess;
};
