#pragma once

#include <QPointer>
#include <QTreeView>

#include "platform/ui/WinTypes.h"
#include "platform/ui/qt/TreeModel.h"

class CImageList;
class DialogRouter;

// The tree view over a TreeModel. The selected item lives in the model; the
// view's current item mirrors it, and every change of it is reported as
// TVN_SELCHANGED.
class TreeView : public QTreeView {
    Q_OBJECT

  public:
    TreeView(int id, unsigned style, DialogRouter* router, QWidget* parent);

    TreeModel& Model() const { return *m_model; }
    bool SelectItem(TreeNode* node);
    void Expand(TreeNode* node, bool expand);
    void Clear();
    // Shows the list's images; returns the list shown before.
    CImageList* SetImageList(CImageList* images);

  protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

  private:
    void OnCurrentChanged(const QModelIndex& current);
    void OnExpansionChanged(const QModelIndex& index, bool expanded);
    void ChangeSelection(TreeNode* node, UINT action);
    void MirrorState();

    TreeModel* m_model;
    CImageList* m_imageList = nullptr;
    QPointer<DialogRouter> m_router;
    int m_id;
    int m_mirroring = 0;
    UINT m_inputAction = TVC_UNKNOWN;  // how the user input being handled selects
};
