/*
 * Carries out list-control calls on the Qt ListView behind the window and on its ListModel, which
 * holds the rows, the columns and the selection count. Calls that read or change what one row
 * holds go straight to the model, by way of ModelWithRow or RowAt; inserting, clearing, sorting,
 * scrolling and state changes go through the view. A list without a ListView answers with the
 * call's failure value: -1, 0, false, nullptr or an empty text.
 */
#include "platform/ui/CListCtrl.h"

#include <QHeaderView>
#include <algorithm>

#include "platform/ui/MadeRows.h"
#include "platform/ui/qt/BusyPainting.h"
#include "platform/ui/qt/ListView.h"
#include "platform/ui/qt/MadeRowsData.h"
#include "platform/ui/qt/Text.h"
#include "platform/ui/qt/WindowImpl.h"

namespace {

ListView* ViewOf(const CListCtrl& list) {
    return WidgetAs<ListView>(list);
}

// The list's rows when it has that row, else nullptr.
ListModel* ModelWithRow(const CListCtrl& list, int row) {
    ListView* view = ViewOf(list);
    return view != nullptr && view->Model().Valid(row) ? &view->Model() : nullptr;
}

// The row, or nullptr for no list or a row out of range.
const ListRow* RowAt(const CListCtrl& list, int row) {
    const ListModel* model = ModelWithRow(list, row);
    return model != nullptr ? &model->Row(row) : nullptr;
}

// Turns the LVNI_ search flags into LVIS_ state bits and asks for all of them together: with both
// flags given, a row that is selected but not focused does not match. LVNI_ALL sets neither bit,
// so wanted is 0 and any row matches.
bool Matches(const ListRow& row, int flags) {
    const UINT wanted =
        ((flags & LVNI_SELECTED) ? LVIS_SELECTED : 0) | ((flags & LVNI_FOCUSED) ? LVIS_FOCUSED : 0);
    return (row.state & wanted) == wanted;
}

}  // namespace

int CListCtrl::InsertColumn(int column, const char* heading, int format, int width, int) {
    ListView* view = ViewOf(*this);
    // Only a negative index is turned away here; one past the last column is passed on, and the
    // view's answer is what the caller gets.
    if (view == nullptr || column < 0) return -1;
    return view->InsertColumn(column, platform::ui::ToQt(heading != nullptr ? heading : ""), format,
                              width);
}

int CListCtrl::GetColumnCount() const {
    const ListView* view = ViewOf(*this);
    return view != nullptr ? view->Model().ColumnCount() : 0;
}

int CListCtrl::GetColumnWidth(int column) const {
    const ListView* view = ViewOf(*this);
    if (view == nullptr || column < 0 || column >= GetColumnCount()) return 0;
    return view->header()->sectionSize(column);
}

bool CListCtrl::SetColumnWidth(int column, int width) {
    ListView* view = ViewOf(*this);
    if (view == nullptr || column < 0 || column >= GetColumnCount() || width < 0) return false;
    // The header takes the column's logical index, so the right column is resized even where the
    // header shows the columns in another order.
    view->header()->resizeSection(column, width);
    return true;
}

std::string CListCtrl::GetColumnHeading(int column) const {
    const ListView* view = ViewOf(*this);
    if (view == nullptr || column < 0 || column >= GetColumnCount()) return {};
    return platform::ui::FromQt(view->Model().Column(column).heading);
}

int CListCtrl::InsertItem(int row, const char* text, int image) {
    // A null text has to become "" first, because a string_view must not be built from a null
    // pointer. The empty span and the 0 stand for no sub-item texts and no item data.
    return InsertItem(row, std::string_view(text != nullptr ? text : ""), image, {}, 0);
}

int CListCtrl::InsertItem(int row, std::string_view text, int image,
                          std::span<const std::string_view> subItemTexts, LPARAM data) {
    // Lets the windows repaint during a long fill. It comes before the row is added, so a repaint
    // made here shows the list without the new row.
    platform::ui::PaintIfBusy();
    ListView* view = ViewOf(*this);
    if (view == nullptr || row < 0) return -1;
    // As SetItemText, no text for a column the list does not have.
    const auto columns = static_cast<std::size_t>(std::max(1, view->Model().ColumnCount()));
    // The column count is taken as at least 1, for the row's own text, so columns - 1 cannot wrap
    // round below zero. With 3 columns and 5 sub-item texts, min(5, 2) keeps the first 2; with no
    // columns, 1 - 1 keeps none.
    return view->InsertItem(row, text, image,
                            subItemTexts.first(std::min(subItemTexts.size(), columns - 1)), data);
}

void CListCtrl::TakeRows(MadeRows& rows) {
    // Each take places many rows, so the clock is read at every one, where
    // InsertItem reads it at every 64th.
    platform::ui::PaintIfDue();
    ListView* view = ViewOf(*this);
    // The view works on the data inside rows, which is how rows ends up empty. Without a view
    // nothing is taken.
    if (view != nullptr) view->TakeRows(*rows.m_data);
}

bool CListCtrl::DeleteAllItems() {
    ListView* view = ViewOf(*this);
    if (view == nullptr) return false;
    view->DeleteAllItems();
    return true;
}

int CListCtrl::GetItemCount() const {
    const ListView* view = ViewOf(*this);
    return view != nullptr ? view->Model().Count() : 0;
}

bool CListCtrl::SetItemText(int row, int subItem, const char* text) {
    ListModel* model = ModelWithRow(*this, row);
    // Sub-item 0 is accepted even while the list has no columns, since max(1, 0) is 1. With 3
    // columns, sub-items 0 to 2 pass.
    if (model == nullptr || subItem < 0 || subItem >= std::max(1, model->ColumnCount()))
        return false;
    model->SetText(row, subItem, text != nullptr ? text : "");
    return true;
}

std::string CListCtrl::GetItemText(int row, int subItem) const {
    const ListRow* found = RowAt(*this, row);
    return found != nullptr ? std::string(found->texts.Text(subItem)) : std::string();
}

int CListCtrl::GetItemText(int row, int subItem, char* buffer, int n) const {
    const ListRow* found = RowAt(*this, row);
    // A missing row goes through the same copy as an empty text, so the caller does not go on
    // reading what the buffer held before.
    return platform::ui::CopyBounded(found != nullptr ? found->texts.Text(subItem) : "", buffer, n);
}

bool CListCtrl::SetItemImage(int row, int image) {
    ListModel* model = ModelWithRow(*this, row);
    if (model != nullptr) model->SetImage(row, image);
    // True says that the row exists, not that its image is a different one now.
    return model != nullptr;
}

int CListCtrl::GetItemImage(int row) const {
    const ListRow* found = RowAt(*this, row);
    return found != nullptr ? found->image : -1;
}

bool CListCtrl::SetItemData(int row, LPARAM data) {
    ListModel* model = ModelWithRow(*this, row);
    if (model != nullptr) model->SetData(row, data);
    return model != nullptr;
}

LPARAM CListCtrl::GetItemData(int row) const {
    const ListModel* model = ModelWithRow(*this, row);
    // A stored 0 and a row out of range look the same to the caller.
    return model != nullptr ? model->Data(row) : 0;
}

UINT CListCtrl::GetItemState(int row, UINT mask) const {
    const ListRow* found = RowAt(*this, row);
    return found != nullptr ? found->state & mask : 0;
}

bool CListCtrl::SetItemState(int row, UINT state, UINT mask) {
    ListView* view = ViewOf(*this);
    // The row is not checked here because -1 is a valid request, for every row; telling the two
    // apart is left to the view.
    return view != nullptr && view->SetItemState(row, state, mask);
}

// To walk the matching rows, a caller starts with -1 and passes each result back as start until it
// gets -1.
int CListCtrl::GetNextItem(int start, int flags) const {
    const ListView* view = ViewOf(*this);
    if (view == nullptr) return -1;
    const ListModel& model = view->Model();
    // Spares the scan of a long list when no row can match. This holds with LVNI_FOCUSED set too,
    // since a match needs both states.
    if ((flags & LVNI_SELECTED) && model.SelectedCount() == 0) return -1;
    // An equality and not a bit test: the focused row alone settles the answer only when no other
    // state is asked for. With row 5 focused, start 4 gives 5 and start 5 gives -1.
    if (flags == LVNI_FOCUSED) {
        const int focused = model.FocusedRow();
        return focused > start ? focused : -1;
    }
    // The search begins after start, and max keeps a start below -1 from becoming a negative row
    // index.
    for (int row = std::max(start + 1, 0); row < model.Count(); ++row) {
        if (Matches(model.Row(row), flags)) return row;
    }
    return -1;
}

int CListCtrl::GetSelectedCount() const {
    const ListView* view = ViewOf(*this);
    return view != nullptr ? view->Model().SelectedCount() : 0;
}

bool CListCtrl::EnsureVisible(int row, bool) {
    ListView* view = ViewOf(*this);
    if (view == nullptr || !view->Model().Valid(row)) return false;
    view->ShowRow(row);
    return true;
}

bool CListCtrl::SortItems(PFNLVCOMPARE compare, LPARAM param) {
    ListView* view = ViewOf(*this);
    if (view == nullptr || compare == nullptr) return false;
    view->SortItems(compare, param);
    return true;
}

bool CListCtrl::SortItemsByKey(PFNLVSORTKEY keyOf, LPARAM param, bool descending) {
    ListView* view = ViewOf(*this);
    if (view == nullptr || keyOf == nullptr) return false;
    view->SortItemsByKey(keyOf, param, descending);
    return true;
}

CImageList* CListCtrl::SetImageList(CImageList* images, int which) {
    ListView* view = ViewOf(*this);
    // Any kind of list but the small one is refused, and the images shown so far stay.
    if (view == nullptr || which != LVSIL_SMALL) return nullptr;
    return view->SetImageList(images);
}
