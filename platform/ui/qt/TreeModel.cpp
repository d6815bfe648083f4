/*
 * Keeps a tree of owned nodes and presents it to Qt, with the node's address serving as both the
 * item handle and the index's internal pointer. Insert changes the tree at once and queues a
 * flush, whose empty model reset makes the view read everything again. The set of live nodes
 * decides whether a handle may be followed, so it has to change together with the tree. Row
 * numbers are worked out only when an index needs them.
 */
#include "platform/ui/qt/TreeModel.h"

#include "platform/ui/SortOrder.h"
#include "platform/ui/qt/ImageListData.h"
#include "platform/ui/qt/Text.h"

TreeModel::TreeModel(QObject* parent) : QAbstractItemModel(parent) {}

TreeNode* TreeModel::ParentFor(HTREEITEM item) {
    if (item == TVI_ROOT || item == nullptr) return &m_root;
    TreeNode* node = NodeOf(item);
    // The address is looked up before anything is read through it, so a handle from another tree
    // yields nullptr.
    return Contains(node) ? node : nullptr;
}

TreeNode* TreeModel::Insert(TreeNode& parent, HTREEITEM insertAfter, TreeNode value) {
    auto node = std::make_unique<TreeNode>(std::move(value));
    node->parent = &parent;
    int row = parent.children.Size();
    if (insertAfter == TVI_FIRST) {
        row = 0;
    } else if (insertAfter == TVI_SORT) {
        row = parent.children.UpperBound(node, [](const auto& a, const auto& b) {
            return platform::ui::LessLowered(a->text, b->text);
        });
    } else if (insertAfter != TVI_LAST) {
        TreeNode* sibling = NodeOf(insertAfter);
        // A sibling that is not a live child of this parent is ignored, and the node goes to the
        // end.
        if (Contains(sibling) && sibling->parent == &parent) row = RowOf(*sibling) + 1;
    }
    TreeNode* inserted = node.get();
    m_nodes.insert(inserted);
    parent.children.Insert(row, std::move(node));
    // Later siblings have moved, so their stored rows are stale until RowOf numbers them again.
    parent.rowsKnown = false;
    ScheduleFlush();
    return inserted;
}

void TreeModel::Clear() {
    beginResetModel();
    m_root.children.Clear();
    m_root.rowsKnown = true;
    // The handles go along with the nodes they point to; the expanded set and the selection would
    // otherwise keep dangling pointers.
    m_nodes.clear();
    m_expanded.clear();
    m_selected = nullptr;
    endResetModel();
}

int TreeModel::RowOf(TreeNode& node) {
    TreeNode& parent = *node.parent;
    // One pass numbers all siblings, so a run of inserts costs a single renumbering at the next
    // query. The node must have a parent, which the root lacks.
    if (!parent.rowsKnown) {
        int row = 0;
        parent.children.ForEach([&row](std::unique_ptr<TreeNode>& child) { child->row = row++; });
        parent.rowsKnown = true;
    }
    return node.row;
}

TreeNode* TreeModel::Child(TreeNode& parent, int row) {
    if (row < 0 || row >= parent.children.Size()) return nullptr;
    return parent.children.At(row).get();
}

void TreeModel::SetSelected(TreeNode* node) {
    TreeNode* previous = m_selected;
    // Set before the signals, because data() compares against it to choose between the two images.
    m_selected = node;
    // The selected image differs from the normal one.
    for (TreeNode* changed : {previous, node}) {
        if (changed == nullptr) continue;
        const QModelIndex index = IndexOf(changed);
        if (index.isValid()) emit dataChanged(index, index, {Qt::DecorationRole});
    }
}

void TreeModel::SetImages(std::shared_ptr<const ImageListData> images) {
    m_images = std::move(images);
    ScheduleFlush();
}

QModelIndex TreeModel::IndexOf(TreeNode* node) {
    if (node == nullptr || node == &m_root || !Contains(node)) return {};
    return createIndex(RowOf(*node), 0, node);
}

void TreeModel::FlushNow() {
    // After a direct call has done the work, the call still in the queue finds the flag cleared
    // and returns.
    if (!m_flushScheduled) return;
    m_flushScheduled = false;
    beginResetModel();
    endResetModel();
}

void TreeModel::ScheduleFlush() {
    if (m_flushScheduled) return;
    m_flushScheduled = true;
    QMetaObject::invokeMethod(this, &TreeModel::FlushNow, Qt::QueuedConnection);
}

TreeNode& TreeModel::NodeAt(const QModelIndex& index) const {
    return index.isValid() ? *static_cast<TreeNode*>(index.internalPointer())
                           : const_cast<TreeNode&>(m_root);
}

QModelIndex TreeModel::index(int row, int column, const QModelIndex& parent) const {
    TreeNode* child = const_cast<TreeModel*>(this)->Child(NodeAt(parent), row);
    if (child == nullptr || column != 0) return {};
    return createIndex(row, 0, child);
}

QModelIndex TreeModel::parent(const QModelIndex& child) const {
    if (!child.isValid()) return {};
    // For a top-level item the parent is the root, for which IndexOf gives an invalid index, as Qt
    // expects.
    return const_cast<TreeModel*>(this)->IndexOf(NodeAt(child).parent);
}

int TreeModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() && parent.column() != 0) return 0;
    return NodeAt(parent).children.Size();
}

int TreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant TreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const TreeNode& node = NodeAt(index);
    if (role == Qt::DisplayRole) return platform::ui::ToQt(node.text);
    if (role == Qt::DecorationRole) {
        const int image = &node == m_selected ? node.selectedImage : node.image;
        if (const QIcon icon = ImageAt(m_images.get(), image); !icon.isNull()) return icon;
    }
    return {};
}
