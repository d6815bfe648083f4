/*
 * Answers tree-control calls from the TreeModel of the TreeView behind the window, where an
 * HTREEITEM stands for a TreeNode. Handles of existing items pass through NodeOf, which checks
 * them against the model before a node is read, and nodes go back out through TreeModel::HandleOf.
 * The model keeps a root node of its own above the root items; it is not an item, and the methods
 * take care not to hand it out.
 */
#include "platform/ui/CTreeCtrl.h"

#include "platform/ui/qt/BusyPainting.h"
#include "platform/ui/qt/Text.h"
#include "platform/ui/qt/TreeView.h"
#include "platform/ui/qt/WindowImpl.h"

namespace {

TreeView* ViewOf(const CTreeCtrl& tree) {
    return WidgetAs<TreeView>(tree);
}

// The item's node, or nullptr for no tree or a handle that is not one of its items.
TreeNode* NodeOf(const CTreeCtrl& tree, HTREEITEM item) {
    TreeView* view = ViewOf(tree);
    if (view == nullptr || item == nullptr) return nullptr;
    TreeNode* node = TreeModel::NodeOf(item);
    // The handle may be stale, so nothing may be read through node until Contains has found it in
    // the model.
    return view->Model().Contains(node) ? node : nullptr;
}

// A missing view or parent comes back as nullptr, so callers can pass on the results of ViewOf and
// NodeOf untested.
HTREEITEM FirstChild(TreeView* view, TreeNode* parent) {
    if (view == nullptr || parent == nullptr) return nullptr;
    return TreeModel::HandleOf(view->Model().Child(*parent, 0));
}

}  // namespace

HTREEITEM CTreeCtrl::InsertItem(const char* text, int image, int selectedImage, HTREEITEM parent,
                                HTREEITEM insertAfter) {
    platform::ui::PaintIfBusy();
    TreeView* view = ViewOf(*this);
    TreeNode* parentNode = view != nullptr ? view->Model().ParentFor(parent) : nullptr;
    // Covers both a window without a tree and a parent that the model does not accept.
    if (parentNode == nullptr) return nullptr;
    // The node is filled in before it is inserted, because TVI_SORT places it by its text.
    TreeNode value;
    value.text = text != nullptr ? text : "";
    value.image = image;
    value.selectedImage = selectedImage;
    return TreeModel::HandleOf(view->Model().Insert(*parentNode, insertAfter, std::move(value)));
}

HTREEITEM CTreeCtrl::InsertItem(const char* text, HTREEITEM parent, HTREEITEM insertAfter) {
    return InsertItem(text, 0, 0, parent, insertAfter);
}

bool CTreeCtrl::DeleteAllItems() {
    TreeView* view = ViewOf(*this);
    if (view == nullptr) return false;
    view->Clear();
    return true;
}

int CTreeCtrl::GetCount() const {
    const TreeView* view = ViewOf(*this);
    return view != nullptr ? view->Model().Count() : 0;
}

HTREEITEM CTreeCtrl::GetRootItem() const {
    TreeView* view = ViewOf(*this);
    // The first root item is the first child of the model's root node; GetNextSiblingItem leads
    // from it to the other root items.
    return view != nullptr ? FirstChild(view, &view->Model().Root()) : nullptr;
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM item) const {
    const TreeNode* node = NodeOf(*this, item);
    // A root item hangs below the model's root node, so it reports no parent. The view needs no
    // test here, as NodeOf finds a node only when there is one.
    if (node == nullptr || node->parent == &ViewOf(*this)->Model().Root()) return nullptr;
    return TreeModel::HandleOf(node->parent);
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM item) const {
    return FirstChild(ViewOf(*this), NodeOf(*this, item));
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM item) const {
    TreeNode* node = NodeOf(*this, item);
    if (node == nullptr) return nullptr;
    TreeModel& model = ViewOf(*this)->Model();
    // Siblings are reached by row: an item in row 2 asks its parent for row 3. This works for root
    // items too, whose parent is the model's root node.
    return TreeModel::HandleOf(model.Child(*node->parent, model.RowOf(*node) + 1));
}

HTREEITEM CTreeCtrl::GetSelectedItem() const {
    const TreeView* view = ViewOf(*this);
    return view != nullptr ? TreeModel::HandleOf(view->Model().Selected()) : nullptr;
}

bool CTreeCtrl::SelectItem(HTREEITEM item) {
    TreeView* view = ViewOf(*this);
    // nullptr is let through because it clears the selection; a handle that is not one of the
    // tree's items is stopped before the view sees it.
    if (view == nullptr || (item != nullptr && NodeOf(*this, item) == nullptr)) return false;
    return view->SelectItem(TreeModel::NodeOf(item));
}

bool CTreeCtrl::Expand(HTREEITEM item, bool expand) {
    TreeNode* node = NodeOf(*this, item);
    if (node == nullptr) return false;
    ViewOf(*this)->Expand(node, expand);
    return true;
}

std::string CTreeCtrl::GetItemText(HTREEITEM item) const {
    const TreeNode* node = NodeOf(*this, item);
    return node != nullptr ? node->text : std::string();
}

int CTreeCtrl::GetItemText(HTREEITEM item, char* buffer, int n) const {
    return platform::ui::CopyBounded(GetItemText(item), buffer, n);
}

bool CTreeCtrl::GetItemImage(HTREEITEM item, int& image, int& selectedImage) const {
    const TreeNode* node = NodeOf(*this, item);
    if (node == nullptr) return false;
    // Both outputs are written only on success; when the result is false the caller's variables
    // keep their values.
    image = node->image;
    selectedImage = node->selectedImage;
    return true;
}

CImageList* CTreeCtrl::SetImageList(CImageList* images, int which) {
    TreeView* view = ViewOf(*this);
    if (view == nullptr || which != TVSIL_NORMAL) return nullptr;
    return view->SetImageList(images);
}
