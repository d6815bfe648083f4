/*
 * Joins Qt's view to the tree model and turns selection changes into notifications for the dialog
 * router. User input comes in through the event overrides, which note its kind, then through
 * currentChanged to ChangeSelection; SelectItem enters there directly. Expansion and selection are
 * kept in the model because a reset makes the view forget them, and MirrorState puts them back
 * after each one. While m_mirroring is above zero, changes of the current item are not taken for
 * the user's.
 */
#include "platform/ui/qt/TreeView.h"

#include <QEvent>
#include <QHeaderView>

#include "platform/ResourceTemplates.h"
#include "platform/ui/qt/DialogRouter.h"
#include "platform/ui/qt/ImageListData.h"

TreeView::TreeView(int id, unsigned style, DialogRouter* router, QWidget* parent)
    : QTreeView(parent), m_model(new TreeModel(nullptr)), m_router(router), m_id(id) {
    // Parented only now: the child event reaches event(), which needs every member.
    m_model->setParent(this);
    // Must come before the connections below: it creates the selection model they use, and it
    // connects the view's own reset handling, which thus runs before MirrorState.
    setModel(m_model);
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setRootIsDecorated(style & (platform::kLinesAtRoot | platform::kHasButtons));
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setIconSize(QSize(16, 16));
    setDragEnabled(!(style & platform::kNoDragDrop));
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { OnCurrentChanged(current); });
    connect(this, &QTreeView::expanded, this,
            [this](const QModelIndex& index) { OnExpansionChanged(index, true); });
    connect(this, &QTreeView::collapsed, this,
            [this](const QModelIndex& index) { OnExpansionChanged(index, false); });
    connect(m_model, &QAbstractItemModel::modelReset, this, &TreeView::MirrorState);
}

bool TreeView::SelectItem(TreeNode* node) {
    if (node != nullptr && !m_model->Contains(node)) return false;
    ChangeSelection(node, TVC_UNKNOWN);
    return true;
}

void TreeView::Expand(TreeNode* node, bool expand) {
    if (expand)
        m_model->Expanded().insert(node);
    else
        m_model->Expanded().erase(node);
    // The set above is already up to date, so the item opens again after a later reset even if the
    // view cannot show it now.
    ++m_mirroring;
    setExpanded(m_model->IndexOf(node), expand);
    --m_mirroring;
}

void TreeView::Clear() {
    // The reset inside runs MirrorState; nothing in this path calls ChangeSelection, so emptying
    // the tree sends no TVN_SELCHANGED.
    ++m_mirroring;
    m_model->Clear();
    --m_mirroring;
}

CImageList* TreeView::SetImageList(CImageList* images) {
    return ShowImageList(*this, *m_model, m_imageList, images);
}

bool TreeView::event(QEvent* event) {
    // Holds only while this event is handled: an arrow key moves the current item inside the base
    // call, and OnCurrentChanged reads the action there.
    if (event->type() == QEvent::KeyPress) m_inputAction = TVC_BYKEYBOARD;
    const bool handled = QTreeView::event(event);
    m_inputAction = TVC_UNKNOWN;
    return handled;
}

bool TreeView::viewportEvent(QEvent* event) {
    // Mouse presses reach the viewport rather than event(), so they are marked here.
    if (event->type() == QEvent::MouseButtonPress) m_inputAction = TVC_BYMOUSE;
    const bool handled = QTreeView::viewportEvent(event);
    m_inputAction = TVC_UNKNOWN;
    return handled;
}

void TreeView::OnCurrentChanged(const QModelIndex& current) {
    if (m_mirroring > 0) return;
    ChangeSelection(current.isValid() ? static_cast<TreeNode*>(current.internalPointer()) : nullptr,
                    m_inputAction);
}

void TreeView::OnExpansionChanged(const QModelIndex& index, bool expanded) {
    if (!index.isValid()) return;
    auto* node = static_cast<TreeNode*>(index.internalPointer());
    if (expanded)
        m_model->Expanded().insert(node);
    else
        m_model->Expanded().erase(node);
}

void TreeView::ChangeSelection(TreeNode* node, UINT action) {
    TreeNode* previous = m_model->Selected();
    if (node == previous) return;
    // The model changes before the notification goes out, so a handler that asks for the selection
    // gets the new item.
    m_model->SetSelected(node);
    // After a key or a mouse press the view already shows the item; a selection made by the
    // program has yet to be shown.
    if (action == TVC_UNKNOWN) MirrorState();
    NMTREEVIEW notification{};
    notification.idFrom = m_id;
    notification.code = TVN_SELCHANGED;
    notification.action = action;
    notification.itemOld.hItem = TreeModel::HandleOf(previous);
    notification.itemNew.hItem = TreeModel::HandleOf(node);
    if (m_router) m_router->Notify(notification);
}

void TreeView::MirrorState() {
    // A counter rather than a flag, since Clear gets here with it already raised and must stay
    // muted after this returns.
    ++m_mirroring;
    // The expanded signal inserts each node into this same set again; it is already there, so the
    // loop is undisturbed.
    for (TreeNode* node : m_model->Expanded()) setExpanded(m_model->IndexOf(node), true);
    const QModelIndex selected = m_model->IndexOf(m_model->Selected());
    if (selected.isValid()) {
        selectionModel()->setCurrentIndex(selected, QItemSelectionModel::ClearAndSelect);
        scrollTo(selected);
    } else {
        selectionModel()->clearSelection();
        selectionModel()->clearCurrentIndex();
    }
    --m_mirroring;
}
