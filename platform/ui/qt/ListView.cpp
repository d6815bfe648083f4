/*
 * Shows a ListModel in a table view and turns program calls and user input into list-view
 * notifications for the router. The model holds each row's selected and focused state, and the
 * view's selection model mirrors it. A program's change goes to the model first and is then copied
 * to the view with m_mirroring raised, so that the selection slots do not take it for the user's.
 * A user's change arrives through those slots, is collected in m_touchedRows while BeginInput and
 * EndInput bracket the event, and is reported once Qt has handled it.
 */
#include "platform/ui/qt/ListView.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>

#include "platform/ResourceTemplates.h"
#include "platform/ui/qt/DialogRouter.h"
#include "platform/ui/qt/ImageListData.h"
#include "platform/ui/qt/ListHeader.h"

namespace {

// True for input that can change many rows in one action: Select All, or a key or mouse event with
// Shift held. ReportUserChanges then sends one report instead of one for each row.
bool IsBulkInput(const QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            const auto* key = static_cast<const QKeyEvent*>(event);
            return key->matches(QKeySequence::SelectAll) || (key->modifiers() & Qt::ShiftModifier);
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            return static_cast<const QMouseEvent*>(event)->modifiers() & Qt::ShiftModifier;
        default:
            return false;
    }
}

// Paints a cell without the focus frame: the view frames the focused row whole.
class CellWithoutFocus : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem cell = option;
        cell.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, cell, index);
    }
};

}  // namespace

ListView::ListView(int id, unsigned style, DialogRouter* router, QWidget* parent)
    : QTableView(parent),
      m_model(new ListModel(nullptr)),
      m_router(router),
      m_id(id),
      m_sortAscending(style & platform::kSortAscending) {
    // Parented only now: the child event reaches event(), which needs every member.
    m_model->setParent(this);
    setHorizontalHeader(new ListHeader(this));
    // setModel gives the view its selection model and hands that to the headings too, so the
    // heading's own selection model and the connections to selectionModel() below must come after
    // it.
    setModel(m_model);
    setItemDelegate(new CellWithoutFocus(this));
    setShowGrid(false);
    setWordWrap(false);
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setSelectionBehavior(SelectRows);
    setSelectionMode((style & platform::kMultipleSel) ? ExtendedSelection : SingleSelection);
    setEditTriggers(NoEditTriggers);
    setIconSize(QSize(16, 16));
    FitRowHeight();
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    header()->setSectionsClickable(true);
    // The headings do not follow the rows' selection: a repaint after each change
    // would ask it about every row of every column. The hidden row headings
    // repaint nothing.
    header()->setSelectionModel(new QItemSelectionModel(m_model, header()));
    // A click on a heading does not sort by itself: the receiver of the notification decides, and
    // can call SortItems or SortItemsByKey. No row is involved, hence item -1.
    connect(header(), &QHeaderView::sectionClicked, this, [this](int column) {
        NMLISTVIEW notification{};
        notification.idFrom = m_id;
        notification.code = LVN_COLUMNCLICK;
        notification.iItem = -1;
        notification.iSubItem = column;
        if (m_router) m_router->Notify(notification);
    });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ListView::OnSelectionChanged);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { OnCurrentChanged(current); });
    // A reset empties the view's selection, though the model may still hold selected or focused
    // rows. The view's own reset slot was connected in setModel and so runs before this one.
    connect(m_model, &QAbstractItemModel::modelReset, this, &ListView::MirrorSelection);
    // The selection model goes by position, so after a sort it would still mark the old places.
    // The states moved with their rows and are copied anew.
    connect(m_model, &ListModel::RowsReordered, this, [this] {
        MirrorSelection();
        viewport()->update();
    });
}

int ListView::InsertColumn(int column, const QString& heading, int format, int width) {
    const int index = m_model->InsertColumn(column, heading, format);
    // A negative width leaves the section at the size the header gave it. The resize uses the
    // index that the model returned, not the one asked for.
    if (width >= 0) header()->resizeSection(index, width);
    return index;
}

int ListView::InsertItem(int row, std::string_view text, int image,
                         std::span<const std::string_view> subTexts, LPARAM data) {
    return m_model->Insert(row, text, image, subTexts, data, m_sortAscending);
}

void ListView::TakeRows(MadeRowsData& rows) {
    m_model->Take(rows, m_sortAscending);
}

void ListView::DeleteAllItems() {
    // The touched rows are kept as row numbers, which ReportUserChanges looks up unchecked, so
    // they must go with the rows. Queued activations may stay: ReportActivations checks theirs.
    m_touchedRows.clear();
    m_model->Clear();
}

// Changes just the bits in `mask`: with state 0 and mask LVIS_SELECTED, a selected and focused row
// stays focused. Row -1 means every row, with one mirroring and one notification for them all.
// Returns false for a row that does not exist, and true without a notification when nothing
// changes.
bool ListView::SetItemState(int row, UINT state, UINT mask) {
    if (row == -1) {
        for (int r = 0; r < m_model->Count(); ++r) {
            const UINT old = m_model->Row(r).state;
            m_model->SetState(r, (old & ~mask) | (state & mask));
        }
        // While rows are pending, the view's row numbers need not match the model's, so the states
        // stay in the model alone for now.
        if (!m_model->StructurePending()) MirrorSelection();
        SendItemChanged(-1, 0, state & mask);
        return true;
    }
    if (!m_model->Valid(row)) return false;
    const UINT old = m_model->Row(row).state;
    const UINT wanted = (old & ~mask) | (state & mask);
    if (wanted == old) return true;
    // The focus belongs to one row at a time. Moving it from row 2 to row 5 first takes it from
    // row 2, with a notification of its own, and then gives it to row 5.
    const int focused = m_model->FocusedRow();
    if ((wanted & LVIS_FOCUSED) && focused >= 0 && focused != row)
        ChangeState(focused, m_model->Row(focused).state & ~LVIS_FOCUSED);
    ChangeState(row, wanted);
    return true;
}

// The order matters: MirrorRow reads the new state from the model, and the handler of the
// notification should find model and view already changed. The row must be valid.
void ListView::ChangeState(int row, UINT newState) {
    const UINT old = m_model->Row(row).state;
    m_model->SetState(row, newState);
    MirrorRow(row);
    SendItemChanged(row, old, newState);
}

void ListView::SortItems(PFNLVCOMPARE compare, LPARAM param) {
    m_model->StableSort(compare, param);
}

void ListView::SortItemsByKey(PFNLVSORTKEY keyOf, LPARAM param, bool descending) {
    m_model->StableSortByKey(keyOf, param, descending);
}

CImageList* ListView::SetImageList(CImageList* images) {
    CImageList* before = ShowImageList(*this, *m_model, m_imageList, images);
    // Measured after the exchange, since the height depends on whether m_imageList is set.
    FitRowHeight();
    return before;
}

// Every row as high as a row of text, and of an image when the list shows
// images.
void ListView::FitRowHeight() {
    QStyleOptionViewItem row;
    initViewItemOption(&row);
    // No index fills in this option, so the features are set by hand: the style counts the text
    // and the image in the height just when their flags are present.
    row.features |= QStyleOptionViewItem::HasDisplay;
    if (m_imageList != nullptr) row.features |= QStyleOptionViewItem::HasDecoration;
    row.text = QStringLiteral("Xg");  // any letters: the height is the line's
    const int height =
        style()->sizeFromContents(QStyle::CT_ItemViewItem, &row, QSize(), this).height();
    verticalHeader()->setMinimumSectionSize(height);
    verticalHeader()->setDefaultSectionSize(height);
}

void ListView::ShowRow(int row) {
    // The view may still have an older row count; without the flush it could not scroll to a row
    // inserted a moment ago.
    m_model->FlushNow();
    if (m_model->Valid(row)) scrollTo(m_model->index(row, 0));
}

// Key presses come through here and mouse events through viewportEvent. Handling one event can
// send another to the view, so BeginInput and EndInput count their depth and must stay paired.
bool ListView::event(QEvent* event) {
    BeginInput(event);
    const bool handled = QTableView::event(event);
    EndInput();
    return handled;
}

bool ListView::viewportEvent(QEvent* event) {
    BeginInput(event);
    const bool handled = QTableView::viewportEvent(event);
    EndInput();
    return handled;
}

void ListView::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    // The base class goes first, so that the measuring sees the new font or style.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) FitRowHeight();
}

void ListView::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    const QModelIndex current = currentIndex();
    // Keyboard focus may lie with the view or its viewport; either one shows the frame.
    if (!current.isValid() || !(hasFocus() || viewport()->hasFocus())) return;
    QPainter painter(viewport());
    painter.setClipRegion(event->region());
    PaintFocusFrame(painter, current);
}

// The focus frame around the whole row, as the style draws it for an item.
void ListView::PaintFocusFrame(QPainter& painter, const QModelIndex& current) {
    QStyleOptionViewItem view;
    initViewItemOption(&view);
    QStyleOptionFocusRect frame;
    // Copies just the base part, such as state, palette and direction; the version and type of the
    // focus option stay its own.
    frame.QStyleOption::operator=(view);
    // Some styles draw no focus frame unless this flag says that the keyboard is in use.
    frame.state |= QStyle::State_KeyboardFocusChange;
    const QPalette::ColorGroup group =
        (view.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    const bool selected = selectionModel()->isSelected(current);
    frame.backgroundColor =
        view.palette.color(group, selected ? QPalette::Highlight : QPalette::Window);
    // In viewport coordinates: with columns 400 pixels wide in all, scrolled by 30, the frame runs
    // from -30 to 370.
    const QRect row(-header()->offset(), rowViewportPosition(current.row()), header()->length(),
                    rowHeight(current.row()));
    // Mirrors the frame for right-to-left layouts: in a viewport 500 wide, the left edge at -30
    // becomes 500 - 370 = 130.
    frame.rect = QStyle::visualRect(layoutDirection(), viewport()->rect(), row);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
}

void ListView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter is the list's own notification, not the dialog's OK.
        m_activations.emplace_back(NM_RETURN, m_model->FocusedRow());
        // An ignored key press would travel on to the parent widget.
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void ListView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The row is taken before the base class acts on the event. A double-click on empty space is
    // queued too, with row -1.
    const QModelIndex hit = indexAt(event->position().toPoint());
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        m_activations.emplace_back(NM_DBLCLK, hit.isValid() ? hit.row() : -1);
}

// Home and End go to the first and last row rather than along the row, and Left and Right scroll
// instead of changing the column. An empty list asks for row -1 and so gets an invalid index.
QModelIndex ListView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    switch (action) {
        case MoveHome:
            return IndexInRow(0);
        case MoveEnd:
            return IndexInRow(m_model->rowCount() - 1);
        case MoveLeft:
        case MoveRight: {
            QScrollBar* bar = horizontalScrollBar();
            // In a right-to-left layout the bar's value grows towards the left, so Left must add a
            // step there: true != true gives false.
            const bool towardsStart = (action == MoveLeft) != isRightToLeft();
            bar->setValue(bar->value() + (towardsStart ? -bar->singleStep() : bar->singleStep()));
            // The same index again: the cursor stays where it is.
            return currentIndex();
        }
        default:
            return QTableView::moveCursor(action, modifiers);
    }
}

// The row's cell in the focused column; invalid for a row the view does not have.
QModelIndex ListView::IndexInRow(int row) const {
    const QModelIndex current = currentIndex();
    return m_model->index(row, current.isValid() ? current.column() : 0);
}

void ListView::BeginInput(const QEvent* event) {
    // The outermost event decides for those sent while it is handled.
    if (m_inputDepth++ > 0) return;
    // While a button is down the answer from the press stands, so letting go of Shift before the
    // button does not split the action into single reports.
    if (!m_buttonDown) m_bulkInput = IsBulkInput(event);
    if (event->type() == QEvent::MouseButtonPress) m_buttonDown = true;
    if (event->type() == QEvent::MouseButtonRelease) m_buttonDown = false;
}

void ListView::EndInput() {
    // A click is one action from press to release: the view may change the
    // selection at either end (a click on a selected row clears the others only
    // on release).
    if (--m_inputDepth > 0 || m_buttonDown) return;
    // Selection changes go out before activations, so a double-click's handler runs after the new
    // selection was reported. The depth is back to 0 by now, so input that arrives while a handler
    // runs is bracketed and reported on its own.
    ReportUserChanges();
    ReportActivations();
    m_bulkInput = false;
}

void ListView::OnSelectionChanged(const QItemSelection& selected,
                                  const QItemSelection& deselected) {
    if (m_mirroring > 0) return;
    const auto apply = [this](const QItemSelection& ranges, UINT set, UINT clear) {
        for (const QItemSelectionRange& range : ranges) {
            // The view may still show rows that the model has lost: a range of rows 3 to 9 over a
            // model of 6 rows stops at row 5.
            const int last = std::min(range.bottom(), m_model->Count() - 1);
            for (int row = range.top(); row <= last; ++row) ChangeByUser(row, set, clear);
        }
    };
    // Deselected rows go first, so a row found in both selections ends up selected.
    apply(deselected, 0, LVIS_SELECTED);
    apply(selected, LVIS_SELECTED, 0);
    // Outside an input event no EndInput will follow, so the report is sent at once.
    if (m_inputDepth == 0) ReportUserChanges();
}

void ListView::OnCurrentChanged(const QModelIndex& current) {
    if (m_mirroring > 0) return;
    // The model knows which row had the focus; it is cleared there before the new row gets it.
    const int previous = m_model->FocusedRow();
    if (previous >= 0 && previous != current.row()) ChangeByUser(previous, 0, LVIS_FOCUSED);
    if (current.isValid() && m_model->Valid(current.row()))
        ChangeByUser(current.row(), LVIS_FOCUSED, 0);
    if (m_inputDepth == 0) ReportUserChanges();
}

// Keeps the state from before the action's first change to the row, however many follow. A row
// that is selected and deselected again within one action thus compares equal at the end and is
// not reported. The touched flag also keeps the row from being listed twice.
void ListView::ChangeByUser(int row, UINT set, UINT clear) {
    ListRow& target = m_model->Row(row);
    if (!target.touched) {
        target.touched = true;
        target.oldState = target.state;
        m_touchedRows.push_back(row);
    }
    m_model->SetState(row, (target.state | set) & ~clear);
}

void ListView::ReportUserChanges() {
    // Taken out of the member before any handler runs, so changes made meanwhile start a list of
    // their own.
    std::vector<int> rows = std::move(m_touchedRows);
    m_touchedRows.clear();
    // Rows of one range come in order already.
    if (!std::is_sorted(rows.begin(), rows.end())) std::sort(rows.begin(), rows.end());
    // The test also drops each row's touched flag, and must do so for the unchanged rows as well,
    // or their next change would not be recorded.
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [this](int row) {
                                  ListRow& r = m_model->Row(row);
                                  r.touched = false;
                                  return r.oldState == r.state;
                              }),
               rows.end());
    if (rows.empty()) return;
    if (m_bulkInput && rows.size() > 1) {
        // One action over many rows: one report, for the last row that it left
        // selected or focused, else the last that it changed. A list keeps its
        // items below its headings (a folder's files below its folders), so the
        // report reaches an item whenever the action did.
        const auto kept = std::find_if(rows.rbegin(), rows.rend(),
                                       [this](int row) { return m_model->Row(row).state != 0; });
        // If rows 3 and 4 were selected and rows 7 and 8 lost their only state, the report is for
        // row 4; had all four lost theirs, for row 8.
        rows = {kept != rows.rend() ? *kept : rows.back()};
    }
    for (int row : rows) {
        // The rows are in ascending order, so once one lies past the end, the rest do too.
        if (!m_model->Valid(row)) break;  // a handler emptied the list meanwhile
        const ListRow& r = m_model->Row(row);
        SendItemChanged(row, r.oldState, r.state);
    }
}

void ListView::ReportActivations() {
    std::vector<std::pair<UINT, int>> activations = std::move(m_activations);
    m_activations.clear();
    for (const auto& [code, row] : activations) {
        NMITEMACTIVATE notification{};
        notification.idFrom = m_id;
        notification.code = code;
        // A handler may have removed the row since the input; the activation is still sent, with
        // item -1 and data 0.
        notification.iItem = m_model->Valid(row) ? row : -1;
        notification.lParam = m_model->Valid(row) ? m_model->Data(row) : 0;
        if (m_router) m_router->Notify(notification);
    }
}

void ListView::SendItemChanged(int row, UINT oldState, UINT newState) {
    NMLISTVIEW notification{};
    notification.idFrom = m_id;
    notification.code = LVN_ITEMCHANGED;
    notification.iItem = row;
    notification.uNewState = newState;
    notification.uOldState = oldState;
    notification.uChanged = LVIF_STATE;
    // Row -1, the report for all rows, carries no item data.
    notification.lParam = m_model->Valid(row) ? m_model->Data(row) : 0;
    if (m_router) m_router->Notify(notification);
}

// Replaces the view's whole selection and current row with the model's. Without columns there is
// no cell to select.
void ListView::MirrorSelection() {
    if (m_model->ColumnCount() == 0) return;
    ++m_mirroring;
    selectionModel()->select(m_model->SelectedRanges(), QItemSelectionModel::ClearAndSelect);
    const int focused = m_model->FocusedRow();
    // NoUpdate moves the current cell and leaves the selection just made alone; a plain move would
    // select the row.
    if (focused >= 0)
        selectionModel()->setCurrentIndex(m_model->index(focused, 0),
                                          QItemSelectionModel::NoUpdate);
    else
        selectionModel()->clearCurrentIndex();
    --m_mirroring;
}

void ListView::MirrorRow(int row) {
    // The view may not have this row yet, or may have another in its place.
    if (m_model->StructurePending() || m_model->ColumnCount() == 0) return;
    ++m_mirroring;
    const QModelIndex index = m_model->index(row, 0);
    const UINT state = m_model->Row(row).state;
    const auto command =
        (state & LVIS_SELECTED) ? QItemSelectionModel::Select : QItemSelectionModel::Deselect;
    // Rows widens the single cell to the full row.
    selectionModel()->select(index, command | QItemSelectionModel::Rows);
    // A row without the focus clears the current cell just when that cell is its own; otherwise
    // deselecting one row would take the focus from another.
    if (state & LVIS_FOCUSED)
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    else if (selectionModel()->currentIndex().row() == row)
        selectionModel()->clearCurrentIndex();
    --m_mirroring;
}
