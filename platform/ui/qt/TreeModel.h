#pragma once

#include <QAbstractItemModel>
#include <memory>
#include <string>
#include <unordered_set>

#include "platform/ui/WinTypes.h"
#include "platform/ui/qt/BlockList.h"

struct ImageListData;

struct TreeNode {
    std::string text;
    int image = -1;
    int selectedImage = -1;
    TreeNode* parent = nullptr;
    BlockList<std::unique_ptr<TreeNode>> children;
    int row = 0;            // index among the siblings, while parent->rowsKnown
    bool rowsKnown = true;  // the children's row fields are up to date
};

// The items of a tree view. Inserts reach the view in one refresh when control
// returns to the event loop, so building a large tree costs one view update.
class TreeModel : public QAbstractItemModel {
    Q_OBJECT

  public:
    explicit TreeModel(QObject* parent);

    static TreeNode* NodeOf(HTREEITEM item) { return reinterpret_cast<TreeNode*>(item); }
    static HTREEITEM HandleOf(TreeNode* node) { return reinterpret_cast<HTREEITEM>(node); }

    TreeNode& Root() { return m_root; }
    // nullptr when `item` is neither TVI_ROOT nor a live item of this tree
    TreeNode* ParentFor(HTREEITEM item);
    bool Contains(const TreeNode* node) const { return m_nodes.count(node) != 0; }
    TreeNode* Insert(TreeNode& parent, HTREEITEM insertAfter, TreeNode value);
    void Clear();
    int Count() const { return static_cast<int>(m_nodes.size()); }
    int RowOf(TreeNode& node);
    TreeNode* Child(TreeNode& parent, int row);

    TreeNode* Selected() const { return m_selected; }
    void SetSelected(TreeNode* node);
    std::unordered_set<TreeNode*>& Expanded() { return m_expanded; }
    void SetImages(std::shared_ptr<const ImageListData> images);
    QModelIndex IndexOf(TreeNode* node);
    void FlushNow();

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

  private:
    TreeNode& NodeAt(const QModelIndex& index) const;
    void ScheduleFlush();

    TreeNode m_root;
    std::unordered_set<const TreeNode*> m_nodes;
    std::unordered_set<TreeNode*> m_expanded;
    TreeNode* m_selected = nullptr;
    std::shared_ptr<const ImageListData> m_images;
    bool m_flushScheduled = false;
};
