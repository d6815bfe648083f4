/*
 * Shows a one-column ListModel and keeps the view's selection in step with the state of the rows.
 * The user's choices go from the view to the rows in OnSelectionChanged; choices made by code go
 * to the rows first, in Select, and from there to the view. While code writes to the view,
 * m_mirroring is above zero, which keeps the resulting signal from being taken for the user's
 * choice.
 */
#include "platform/ui/qt/ListBoxWidget.h"

#include <QApplication>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "platform/ResourceTemplates.h"

namespace {

constexpr int kDefaultTabStop = 32;  // dialog units, as list boxes have always had

}  // namespace

// Draws a row in two steps: the style paints everything but the text, then the text is drawn with
// a QTextOption, which carries the tab stops.
class TabStopDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // In pixels; the list box sets it from dialog units.
    qreal tabDistance = 0;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem item(option);
        initStyleOption(&item, index);
        const QString text = item.text;
        // Emptied so that the style draws the background and selection without the text, which
        // would otherwise appear twice.
        item.text.clear();
        const QStyle* style = item.widget != nullptr ? item.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);
        const QRect textRect =
            style->subElementRect(QStyle::SE_ItemViewItemText, &item, item.widget);
        QTextOption layout(Qt::AlignLeft | Qt::AlignVCenter);
        layout.setWrapMode(QTextOption::NoWrap);
        layout.setTabStopDistance(tabDistance);
        const auto group =
            (item.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
        const auto role =
            (item.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
        painter->save();
        painter->setPen(item.palette.color(group, role));
        painter->drawText(textRect, text, layout);
        painter->restore();
    }
};

ListBoxWidget::ListBoxWidget(unsigned style, int baseUnitX, QWidget* parent)
    : QListView(parent),
      m_model(new ListModel(this)),
      m_delegate(new TabStopDelegate(this)),
      m_baseUnitX(baseUnitX) {
    // Without a column the model hands out no valid index, and the rows would show nothing.
    m_model->InsertColumn(0, QString(), LVCFMT_LEFT);
    setModel(m_model);
    setItemDelegate(m_delegate);
    setSelectionMode((style & platform::kMultipleSel) ? MultiSelection : SingleSelection);
    setEditTriggers(NoEditTriggers);
    setUniformItemSizes(true);
    setVerticalScrollBarPolicy((style & platform::kVScroll) ? Qt::ScrollBarAsNeeded
                                                            : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy((style & platform::kHScroll) ? Qt::ScrollBarAsNeeded
                                                              : Qt::ScrollBarAlwaysOff);
    SetTabStops(kDefaultTabStop);
    // Connected after setModel, which gives the view a new selection model.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ListBoxWidget::OnSelectionChanged);
    // A reset empties the view's selection, so it is rebuilt from the rows' state.
    connect(m_model, &QAbstractItemModel::modelReset, this, &ListBoxWidget::MirrorSelection);
}

int ListBoxWidget::Insert(int index, std::string_view text) {
    return m_model->Insert(index, text, -1, {}, 0, false);
}

void ListBoxWidget::Clear() {
    m_model->Clear();
}

// In a single-selection list a new choice first clears the state of all rows: with row 2 selected,
// Select(5, true) clears it, marks row 5 and mirrors the result. A negative index sets or clears
// every row.
void ListBoxWidget::Select(int index, bool select) {
    const bool single = selectionMode() == SingleSelection;
    if (index < 0 || (single && select)) {
        const UINT state = index < 0 && select ? LVIS_SELECTED : 0;
        for (int row = 0; row < m_model->Count(); ++row) m_model->SetState(row, state);
    }
    if (index >= 0) m_model->SetState(index, select ? LVIS_SELECTED : 0);
    if (m_model->StructurePending()) return;  // the refresh mirrors it
    if (index < 0 || single) {
        MirrorSelection();
        return;
    }
    // One row changed in a multiple-selection list, so only that row is updated in the view,
    // without gathering all the ranges again.
    ++m_mirroring;
    selectionModel()->select(m_model->index(index, 0),
                             select ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
    --m_mirroring;
}

// 32 units at a base width of 7 put a stop every 32 * 7 / 4 = 56 pixels; fractions are kept.
void ListBoxWidget::SetTabStops(int dialogUnits) {
    m_delegate->tabDistance = static_cast<qreal>(dialogUnits) * m_baseUnitX / 4.0;
    viewport()->update();
}

void ListBoxWidget::OnSelectionChanged(const QItemSelection& selected,
                                       const QItemSelection& deselected) {
    if (m_mirroring > 0) return;
    const auto apply = [this](const QItemSelection& ranges, UINT state) {
        for (const QItemSelectionRange& range : ranges) {
            // The view can still show rows that the model has dropped, as it is refreshed later.
            // After Clear the count is 0, last becomes -1 and no row is touched.
            const int last = std::min(range.bottom(), m_model->Count() - 1);
            for (int row = range.top(); row <= last; ++row) m_model->SetState(row, state);
        }
    };
    apply(deselected, 0);
    apply(selected, LVIS_SELECTED);
}

void ListBoxWidget::MirrorSelection() {
    // A count rather than a flag, so that the guard holds until the outermost update is done.
    ++m_mirroring;
    selectionModel()->select(m_model->SelectedRanges(), QItemSelectionModel::ClearAndSelect);
    --m_mirroring;
}
