#pragma once

#include <string>

#include "platform/ui/CWnd.h"

class CImageList;

// A tree view of items with text, image and selected image. TVI_SORT places an
// item among its siblings by binary search (ASCII letters compared
// case-insensitively, then bytes unsigned; after equal ones), so large trees
// build fast. TVN_SELCHANGED reports every change of the selected item.
class CTreeCtrl : public CWnd {
  public:
    // `parent` TVI_ROOT for a root item; `insertAfter` TVI_LAST, TVI_FIRST, TVI_SORT
    // or a sibling. Returns the new item, or nullptr.
    HTREEITEM InsertItem(const char* text, int image, int selectedImage,
                         HTREEITEM parent = TVI_ROOT, HTREEITEM insertAfter = TVI_LAST);
    HTREEITEM InsertItem(const char* text, HTREEITEM parent = TVI_ROOT,
                         HTREEITEM insertAfter = TVI_LAST);
    bool DeleteAllItems();
    int GetCount() const;

    HTREEITEM GetRootItem() const;
    HTREEITEM GetParentItem(HTREEITEM item) const;
    HTREEITEM GetChildItem(HTREEITEM item) const;
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const;
    HTREEITEM GetSelectedItem() const;
    bool SelectItem(HTREEITEM item);  // nullptr clears the selection
    bool Expand(HTREEITEM item, bool expand = true);

    std::string GetItemText(HTREEITEM item) const;
    // At most n - 1 bytes and a terminating zero; returns the bytes copied.
    int GetItemText(HTREEITEM item, char* buffer, int n) const;
    bool GetItemImage(HTREEITEM item, int& image, int& selectedImage) const;

    // The tree shows the images without taking the list over; returns the one before.
    CImageList* SetImageList(CImageList* images, int which);
};
