/*
 * Carries the list box calls over to a ListBoxWidget and its ListModel. Changes to the entries and
 * the selection go through the widget, while reading and the attached numbers use the model
 * directly. Two helpers check for the widget and the index range together, so methods built on
 * them need just one null test.
 */
#include "platform/ui/CListBox.h"

#include "platform/ui/qt/BusyPainting.h"
#include "platform/ui/qt/ListBoxWidget.h"
#include "platform/ui/qt/Text.h"
#include "platform/ui/qt/WindowImpl.h"

namespace {

// The entries when they hold that index, else nullptr.
ListModel* ModelWithEntry(const CListBox& box, int index) {
    // The box is const but the model is not, which lets SetItemData share this helper with the
    // reading methods.
    auto* list = WidgetAs<ListBoxWidget>(box);
    return list != nullptr && list->Model().Valid(index) ? &list->Model() : nullptr;
}

// The entry's row, or nullptr for no list box or an index out of range.
ListRow* RowAt(const CListBox& box, int index) {
    ListModel* model = ModelWithEntry(box, index);
    return model != nullptr ? &model->Row(index) : nullptr;
}

}  // namespace

int CListBox::AddString(const char* text) {
    return InsertString(-1, text);
}

int CListBox::InsertString(int index, const char* text) {
    // Called before the widget and the count are fetched, so nothing that happens during painting
    // can make them out of date.
    platform::ui::PaintIfBusy();
    auto* list = WidgetAs<ListBoxWidget>(*this);
    const int count = GetCount();
    // An index equal to the count appends, as does any negative one; without a widget GetCount
    // gives 0 and the call fails here.
    if (list == nullptr || index > count) return LB_ERR;
    return list->Insert(index < 0 ? count : index, text != nullptr ? text : "");
}

void CListBox::ResetContent() {
    if (auto* list = WidgetAs<ListBoxWidget>(*this)) list->Clear();
}

int CListBox::GetCount() const {
    const auto* list = WidgetAs<ListBoxWidget>(*this);
    return list != nullptr ? list->Model().Count() : 0;
}

int CListBox::GetSel(int index) const {
    const ListRow* row = RowAt(*this, index);
    // Reduces the state bit to exactly 1 or 0, whatever the value of the flag.
    return row != nullptr ? static_cast<int>((row->state & LVIS_SELECTED) != 0) : LB_ERR;
}

int CListBox::SetSel(int index, bool select) {
    auto* list = WidgetAs<ListBoxWidget>(*this);
    // -1 names no row, so it skips the range check and goes to Select unchanged, even when the
    // list is empty.
    if (list == nullptr || (index != -1 && RowAt(*this, index) == nullptr)) return LB_ERR;
    list->Select(index, select);
    return 0;
}

int CListBox::GetSelCount() const {
    const auto* list = WidgetAs<ListBoxWidget>(*this);
    // Unlike GetCount, a missing widget gives LB_ERR here, not 0.
    return list != nullptr ? list->Model().SelectedCount() : LB_ERR;
}

int CListBox::GetText(int index, char* buffer, int n) const {
    const ListRow* row = RowAt(*this, index);
    return row != nullptr ? platform::ui::CopyBounded(row->texts.Text(0), buffer, n) : LB_ERR;
}

void CListBox::GetText(int index, std::string& text) const {
    const ListRow* row = RowAt(*this, index);
    text = row != nullptr ? std::string(row->texts.Text(0)) : std::string();
}

LPARAM CListBox::GetItemData(int index) const {
    const ListModel* model = ModelWithEntry(*this, index);
    // A stored number equal to LB_ERR cannot be told from a bad index.
    return model != nullptr ? model->Data(index) : LB_ERR;
}

int CListBox::SetItemData(int index, LPARAM data) {
    ListModel* model = ModelWithEntry(*this, index);
    if (model == nullptr) return LB_ERR;
    model->SetData(index, data);
    return 0;
}

bool CListBox::SetTabStops(int dialogUnits) {
    auto* list = WidgetAs<ListBoxWidget>(*this);
    // Zero or negative distances are refused and leave the present tab stops unchanged.
    if (list == nullptr || dialogUnits <= 0) return false;
    list->SetTabStops(dialogUnits);
    return true;
}
