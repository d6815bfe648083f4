#include "platform/ui/qt/ListModel.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <span>
#include <utility>

#include "platform/FetchAhead.h"
#include "platform/ui/SortOrder.h"
#include "platform/ui/qt/BusyPainting.h"
#include "platform/ui/qt/ImageListData.h"
#include "platform/ui/qt/MadeRowsData.h"
#include "platform/ui/qt/Text.h"

namespace {

Qt::Alignment AlignmentOf(int format) {
    switch (format & 3) {
        case LVCFMT_RIGHT:
            return Qt::AlignRight | Qt::AlignVCenter;
        case LVCFMT_CENTER:
            return Qt::AlignHCenter | Qt::AlignVCenter;
        default:
            return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

constexpr std::size_t kCapacityPerColumn = 24;  // most texts of a column fit
// Often enough for a paint every few milliseconds, seldom enough to cost nothing.
constexpr std::size_t kComparisonsPerPaintCheck = 4096;
// Rows gathered by one pool thread at a time when they take a new order.
constexpr std::size_t kPlacesPerPart = 16384;

}  // namespace

bool ListModel::SlotLess(const Slot& a, const Slot& b) {
    if (const auto order = a.prefix <=> b.prefix; order != 0) return order < 0;
    return platform::ui::LessLowered(a.row->texts.Text(0), b.row->texts.Text(0));
}

ListModel::ListModel(QObject* parent) : QAbstractTableModel(parent) {}

int ListModel::InsertColumn(int column, const QString& heading, int format) {
    column = std::clamp(column, 0, ColumnCount());
    beginInsertColumns({}, column, column);
    m_columns.insert(m_columns.begin() + column, ListColumn{heading, format});
    endInsertColumns();
    return column;
}

int ListModel::Insert(int row, std::string_view text, int image,
                      std::span<const std::string_view> subTexts, LPARAM data, bool sorted) {
    platform::AssertNotWaitingForWork(kWhat);
    row = Place(row, m_store.Make(text, image, subTexts, data), sorted);
    MarkStructureChanged();
    return row;
}

void ListModel::Take(MadeRowsData& made, bool sorted) {
    platform::AssertNotWaitingForWork(kWhat);
    if (made.rowSlots.empty()) return;
    m_store.Adopt(std::move(made.store));
    for (const Slot& slot : made.rowSlots) Place(Count(), slot, sorted);
    std::vector<Slot>().swap(made.rowSlots);  // their memory goes now, not with `made`
    MarkStructureChanged();
}

int ListModel::Place(int row, const Slot& slot, bool sorted) {
    if (sorted && AfterTheLast(slot)) {
        row = m_rows.Append(slot);
    } else if (sorted) {
        row = m_rows.InsertAfterEquals(slot, SlotLess);
        ++m_searchedInserts;
    } else {
        row = std::clamp(row, 0, Count());
        m_rows.Insert(row, slot);
        m_inTextOrder = false;
    }
    if (m_focusedRow >= row) ++m_focusedRow;
    return row;
}

// Where a sorted insert would put it, found with one comparison: rows in the
// order of their texts take a row that is not less than the last one after it.
bool ListModel::AfterTheLast(const Slot& slot) const {
    return m_inTextOrder && (m_rows.Empty() || !SlotLess(slot, m_rows.Back()));
}

void ListModel::Clear() {
    platform::AssertNotWaitingForWork(kWhat);
    m_inTextOrder = true;
    m_searchedInserts = 0;
    m_rows.Clear();
    m_store.Clear();
    m_selectedCount = 0;
    m_focusedRow = -1;
    m_cleared = true;
    MarkStructureChanged();
}

// Whether no row's item data is less than that of the row before it.
template <class Less>
bool ListModel::InDataOrder(Less less) const {
    bool ordered = true;
    const Slot* previous = nullptr;
    m_rows.ForEach([&](const Slot& slot) {
        if (ordered && previous != nullptr) ordered = !less(slot.data, previous->data);
        previous = &slot;
    });
    return ordered;
}

void ListModel::StableSort(PFNLVCOMPARE compare, LPARAM param) {
    platform::AssertNotWaitingForWork(kWhat);
    const platform::ui::BusyStretch busy;
    // Sorting the item data with the rows' places, and moving each row once after,
    // keeps the sort to the data that the comparison reads. The window repaints
    // now and then from within the sort, which leaves the rows as they are.
    std::size_t comparisons = 0;
    const auto less = [compare, param, &comparisons](LPARAM a, LPARAM b) {
        if (++comparisons % kComparisonsPerPaintCheck == 0) platform::ui::PaintIfDue();
        return compare(a, b, param) < 0;
    };
    // Rows that stand in order already stay as they are, for one comparison per
    // row and no memory for their places: a listing's rows, when the folder holds
    // no folders but "..".
    if (InDataOrder(less)) return;
    std::vector<SortPlace>& places = m_sortPlaces;
    places.clear();
    places.reserve(static_cast<std::size_t>(Count()));
    m_rows.ForEach([&places](const Slot& slot) {
        platform::ui::PaintIfBusy();
        places.push_back({slot.data, static_cast<int>(places.size())});
    });
    std::stable_sort(places.begin(), places.end(), [&less](const SortPlace& a, const SortPlace& b) {
        return less(a.data, b.data);
    });
    Reorder([&places](int place) { return places[static_cast<std::size_t>(place)].row; });
}

// The keys are made here, where the rows are; the sort itself runs on the work
// pool while the window repaints, on copies of the keys' texts, so that it reads
// nothing of the rows' data, which the UI thread owns.
void ListModel::StableSortByKey(PFNLVSORTKEY keyOf, LPARAM param, bool descending) {
    platform::AssertNotWaitingForWork(kWhat);
    const platform::ui::BusyStretch busy;
    std::vector<platform::ui::PackedSortKey>& keys = m_sortKeys;
    keys.clear();
    keys.reserve(static_cast<std::size_t>(Count()));
    m_rows.ForEach([&](const Slot& slot) {
        platform::ui::PaintIfBusy();
        keys.push_back(
            platform::ui::PackedSortKeyOf(keyOf(slot.data, param), static_cast<int>(keys.size())));
    });
    CopySortTexts();
    platform::ui::SortPackedKeys(keys, descending, [] { platform::ui::PaintIfDue(); });
    m_sortTexts.Clear();
    Reorder([&keys](int place) { return keys[static_cast<std::size_t>(place)].place; });
}

// Points every sort key at a copy of its text. Each text lies where its row's
// data lies, a cache miss apart from the next, so the texts a few keys ahead
// are fetched meanwhile. Bench "sort 1,000,000 rows", ratios on a loaded
// machine: 0.19-0.20 with the copy, 0.12-0.32 without it, 0.52-0.61 with the
// copy but nothing fetched ahead.
void ListModel::CopySortTexts() {
    constexpr std::size_t kFetchAhead = 16;
    std::vector<platform::ui::PackedSortKey>& keys = m_sortKeys;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        platform::ui::PaintIfBusy();
        if (i + kFetchAhead < keys.size()) platform::FetchAhead(keys[i + kFetchAhead].text);
        const std::size_t size = std::strlen(keys[i].text) + 1;
        char* copy = m_sortTexts.AddRun(size);
        std::memcpy(copy, keys[i].text, size);
        keys[i].text = copy;
    }
}

// The rows are gathered in their new order on the work pool, from a copy of
// them, while the window repaints the rows as they stand; then they take the
// new order in one pass. A million rows gathered on the UI thread went 67 ms
// without a paint.
template <class SourceOf>
void ListModel::PutInPlaces(SourceOf source) {
    std::vector<Slot>& before = m_slotsBefore;
    m_rows.CopyTo(before, [] { platform::ui::PaintIfBusy(); });
    // Not filled here: its pages are first touched by the threads that fill them.
    const auto gathered = std::make_unique_for_overwrite<Slot[]>(before.size());
    const std::span after(gathered.get(), before.size());
    platform::RunInParts(
        after.size(), kPlacesPerPart,
        [&](std::size_t, std::size_t first, std::size_t end) {
            for (std::size_t place = first; place < end; ++place)
                after[place] = before[static_cast<std::size_t>(source(static_cast<int>(place)))];
        },
        [] { platform::ui::PaintIfDue(); });
    m_rows.Assign(after);
}

// Rows that the sort left where they stood are not moved. The rows keep their
// number, so the view repaints without laying them out again (a change of the
// data of every row would have it find the place of each).
template <class SourceOf>
void ListModel::Reorder(SourceOf source) {
    int focused = -1;
    bool moved = false;
    for (int place = 0; place < Count(); ++place) {
        const int from = source(place);
        if (from == m_focusedRow) focused = place;
        moved = moved || from != place;
    }
    if (!moved) return;
    PutInPlaces(source);
    m_inTextOrder = false;
    m_focusedRow = focused;
    m_orderDirty = true;
    ScheduleFlush();
}

void ListModel::SetText(int row, int column, std::string_view text) {
    platform::AssertNotWaitingForWork(kWhat);
    // Capacity for every column at once: rows get their texts column by column.
    Row(row).texts.Set(column, text, kCapacityPerColumn * static_cast<std::size_t>(ColumnCount()),
                       m_store.Texts());
    if (column == 0) {
        m_rows.At(row).prefix = RowSlot::PrefixOf(text);
        m_rows.KeyChanged(row);
        m_inTextOrder = false;
    }
    MarkDataChanged();
}

void ListModel::SetImage(int row, int image) {
    Row(row).image = image;
    MarkDataChanged();
}

void ListModel::SetImages(std::shared_ptr<const ImageListData> images) {
    m_images = std::move(images);
    MarkDataChanged();
}

void ListModel::SetState(int row, UINT state) {
    ListRow& target = Row(row);
    const bool wasSelected = target.state & LVIS_SELECTED;
    const bool isSelected = state & LVIS_SELECTED;
    m_selectedCount += static_cast<int>(isSelected) - static_cast<int>(wasSelected);
    if (state & LVIS_FOCUSED) {
        m_focusedRow = row;
    } else if (m_focusedRow == row) {
        m_focusedRow = -1;
    }
    target.state = state;
}

QItemSelection ListModel::SelectedRanges() const {
    QItemSelection selection;
    if (m_selectedCount == 0 || ColumnCount() == 0) return selection;
    const int lastColumn = ColumnCount() - 1;
    int runStart = -1;
    int row = 0;
    const auto closeRun = [&](int end) {
        if (runStart >= 0) selection.select(index(runStart, 0), index(end, lastColumn));
        runStart = -1;
    };
    m_rows.ForEach([&](const Slot& slot) {
        const bool selected = slot.row->state & LVIS_SELECTED;
        if (selected && runStart < 0) runStart = row;
        if (!selected) closeRun(row - 1);
        ++row;
    });
    closeRun(row - 1);
    return selection;
}

void ListModel::FlushScheduled() {
    if (!m_structureDirty || !platform::ui::IsBusy()) {
        FlushNow();
        return;
    }
    // A long handler repaints now and then: laying every row out again each time
    // would cost a large listing its own time over and over, so the rows show once
    // the handler is done (or the next one that follows at once, such as a
    // sort after a listing). A list emptied meanwhile shows empty.
    if (m_cleared) ShowRows(0);
    platform::ui::AfterBusy(this, [this] { FlushScheduled(); });
}

void ListModel::FlushNow() {
    m_flushScheduled = false;
    const bool reordered = std::exchange(m_orderDirty, false);
    if (m_structureDirty) {
        ShowRows(Count());
        m_structureDirty = false;
        m_dataDirty = false;
    } else {
        if (std::exchange(m_dataDirty, false) && m_shownRows > 0 && ColumnCount() > 0)
            emit dataChanged(index(0, 0), index(m_shownRows - 1, ColumnCount() - 1));
        if (reordered) emit RowsReordered();
    }
}

void ListModel::ShowRows(int rows) {
    beginResetModel();
    m_shownRows = rows;
    m_cleared = false;
    endResetModel();
}

void ListModel::MarkStructureChanged() {
    m_structureDirty = true;
    ScheduleFlush();
}

void ListModel::MarkDataChanged() {
    m_dataDirty = true;
    ScheduleFlush();
}

void ListModel::ScheduleFlush() {
    if (m_flushScheduled) return;
    m_flushScheduled = true;
    QMetaObject::invokeMethod(this, &ListModel::FlushScheduled, Qt::QueuedConnection);
}

int ListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_shownRows;
}

QModelIndex ListModel::index(int row, int column, const QModelIndex& parent) const {
    const bool inside =
        !parent.isValid() && row >= 0 && row < m_shownRows && column >= 0 && column < ColumnCount();
    return inside ? createIndex(row, column) : QModelIndex();
}

int ListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount();
}

QVariant ListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !Valid(index.row())) return {};
    const ListRow& row = Row(index.row());
    const auto column = static_cast<std::size_t>(index.column());
    switch (role) {
        case Qt::DisplayRole:
            return platform::ui::ToQt(row.texts.Text(index.column()));
        case Qt::DecorationRole:
            if (column != 0) return {};
            if (const QIcon image = ImageAt(m_images.get(), row.image); !image.isNull())
                return image;
            return {};
        case Qt::TextAlignmentRole:
            return static_cast<int>(AlignmentOf(Column(index.column()).format));
        default:
            return {};
    }
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount()) return {};
    if (role == Qt::DisplayRole) return Column(section).heading;
    if (role == Qt::TextAlignmentRole) return static_cast<int>(AlignmentOf(Column(section).format));
    return {};
}
