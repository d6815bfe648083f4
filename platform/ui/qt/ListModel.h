#pragma once

#include <QAbstractTableModel>
#include <QItemSelection>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/WorkPool.h"
#include "platform/ui/KeySort.h"
#include "platform/ui/WinTypes.h"
#include "platform/ui/qt/BlockList.h"
#include "platform/ui/qt/ChunkStore.h"
#include "platform/ui/qt/RowStore.h"

struct ImageListData;
struct MadeRowsData;

struct ListColumn {
    QString heading;
    int format;
};

// The rows of a list view. The view sees changes in batches: the first change
// after a refresh schedules one, which runs when control returns to the event
// loop (or when FlushNow is called); new or removed rows wait for the end of a
// wait cursor's handler. Until then the view keeps the row count that it was
// last told, and rows beyond the current ones read as empty.
//
// A sort by key reads the rows' keys on the work pool: the rows, their order,
// texts and item data refuse a change while the UI thread waits for it.
class ListModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    explicit ListModel(QObject* parent);

    int Count() const { return m_rows.Size(); }
    ListRow& Row(int row) { return *m_rows.At(row).row; }
    const ListRow& Row(int row) const { return *m_rows.At(row).row; }
    bool Valid(int row) const { return row >= 0 && row < m_rows.Size(); }
    LPARAM Data(int row) const { return m_rows.At(row).data; }
    void SetData(int row, LPARAM data) {
        platform::AssertNotWaitingForWork(kWhat);
        m_rows.At(row).data = data;
    }

    int InsertColumn(int column, const QString& heading, int format);
    int ColumnCount() const { return static_cast<int>(m_columns.size()); }
    const ListColumn& Column(int column) const {
        return m_columns[static_cast<std::size_t>(column)];
    }

    // A row with its text and the texts of columns 1 and up.
    int Insert(int row, std::string_view text, int image,
               std::span<const std::string_view> subTexts, LPARAM data, bool sorted);
    // Rows made apart from the list, each inserted as Insert would; the list
    // takes them over and `made` is left empty.
    void Take(MadeRowsData& made, bool sorted);
    void Clear();
    // Sorted inserts since the last Clear that searched for their place, rather
    // than follow the last row: none when the rows came in the list's order.
    int SearchedInserts() const { return m_searchedInserts; }
    void StableSort(PFNLVCOMPARE compare, LPARAM param);
    void StableSortByKey(PFNLVSORTKEY keyOf, LPARAM param, bool descending);
    void SetText(int row, int column, std::string_view text);
    void SetImage(int row, int image);
    void SetImages(std::shared_ptr<const ImageListData> images);

    // State bookkeeping; the view mirrors it into its selection.
    void SetState(int row, UINT state);
    int SelectedCount() const { return m_selectedCount; }
    int FocusedRow() const { return m_focusedRow; }
    // The selected rows as runs over every column, for the view's selection.
    QItemSelection SelectedRanges() const;

    void FlushNow();
    // Rows added, removed or moved that the view has not been told of yet.
    bool StructurePending() const { return m_structureDirty || m_orderDirty; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // Asked of every cell that the view paints or selects.
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  signals:
    // The rows were sorted: the same number, each row's texts and state moved
    // with it; a view repaints what it shows.
    void RowsReordered();

  private:
    static constexpr const char* kWhat = "the list's rows";

    void CopySortTexts();
    // Puts the row now at source(i) in place i, for every i.
    template <class SourceOf>
    void Reorder(SourceOf source);
    template <class SourceOf>
    void PutInPlaces(SourceOf source);
    void FlushScheduled();
    void ShowRows(int rows);  // tells the view the row count anew
    void MarkStructureChanged();
    void MarkDataChanged();
    void ScheduleFlush();

    using Slot = RowSlot;
    struct SlotKey {
        static const RowSlot::Prefix& Of(const Slot& slot) { return slot.prefix; }
    };
    static bool SlotLess(const Slot& a, const Slot& b);
    bool AfterTheLast(const Slot& slot) const;
    int Place(int row, const Slot& slot, bool sorted);

    // A row's item data and place while the rows are sorted; the capacity stays
    // for the next sort, which then takes no fresh memory.
    struct SortPlace {
        LPARAM data;
        int row;
    };

    template <class Less>
    bool InDataOrder(Less less) const;

    BlockList<Slot, SlotKey> m_rows;
    RowStore m_store;  // owns the rows that the slots point at
    std::vector<SortPlace> m_sortPlaces;
    std::vector<Slot> m_slotsBefore;  // the rows before a new order; capacity kept
    std::vector<platform::ui::PackedSortKey> m_sortKeys;  // capacity kept as m_sortPlaces'
    ChunkStore<char> m_sortTexts;                         // copies of the keys' texts
    std::vector<ListColumn> m_columns;
    std::shared_ptr<const ImageListData> m_images;
    bool m_inTextOrder = true;  // every row was placed by its text since the last Clear
    int m_searchedInserts = 0;
    int m_shownRows = 0;
    int m_selectedCount = 0;
    int m_focusedRow = -1;
    bool m_structureDirty = false;
    bool m_orderDirty = false;  // rows moved among themselves, their number kept
    bool m_cleared = false;     // emptied since the view was last told
    bool m_dataDirty = false;
    bool m_flushScheduled = false;
};
