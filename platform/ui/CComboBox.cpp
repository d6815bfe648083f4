/*
 * Carries the combo box calls over to a QComboBox. Each method first asks WidgetAs for the widget
 * and answers CB_ERR, zero or an empty text, or does nothing, when there is none. Entry texts go
 * through ToQt and FromQt, so lengths count bytes of the program's text, not QString characters.
 * The number attached to an entry is kept in the item's own data and moves with it when entries
 * are inserted before it.
 */
#include "platform/ui/CComboBox.h"

#include <QComboBox>

#include "platform/ui/qt/ControlProperties.h"
#include "platform/ui/SortOrder.h"
#include "platform/ui/qt/Text.h"
#include "platform/ui/qt/WindowImpl.h"

namespace {

constexpr int kDataRole = Qt::UserRole;

bool IsSorted(const QComboBox& combo) {
    return combo.property(kSortedProperty).toBool();
}

std::string EntryText(const QComboBox& combo, int index) {
    return platform::ui::FromQt(combo.itemText(index));
}

bool InRange(const QComboBox& combo, int index) {
    return index >= 0 && index < combo.count();
}

int Insert(QComboBox& combo, int index, const char* text) {
    combo.insertItem(index, platform::ui::ToQt(text != nullptr ? text : ""));
    combo.setItemData(index, QVariant::fromValue<qlonglong>(0), kDataRole);
    return index;
}

// Where a new entry goes in a sorted list: after every entry not greater than it.
int SortedPlace(const QComboBox& combo, std::string_view text) {
    // Binary search that needs the entries to be in order already; InsertString can break that
    // order. Adding "b" to a, b, b, d: middle 2 holds "b", which is not greater, so low becomes 3;
    // middle 3 holds "d", so high becomes 3, and the new entry lands after both equal ones.
    int low = 0;
    int high = combo.count();
    while (low < high) {
        const int middle = (low + high) / 2;
        if (platform::ui::LessLowered(text, EntryText(combo, middle)))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

}  // namespace

int CComboBox::AddString(const char* text) {
    auto* combo = WidgetAs<QComboBox>(*this);
    if (combo == nullptr) return CB_ERR;
    const int index =
        IsSorted(*combo) ? SortedPlace(*combo, text != nullptr ? text : "") : combo->count();
    return Insert(*combo, index, text);
}

int CComboBox::InsertString(int index, const char* text) {
    auto* combo = WidgetAs<QComboBox>(*this);
    // An index equal to the count is still valid and appends; any negative index appends as well.
    if (combo == nullptr || index > combo->count()) return CB_ERR;
    return Insert(*combo, index < 0 ? combo->count() : index, text);
}

void CComboBox::ResetContent() {
    if (auto* combo = WidgetAs<QComboBox>(*this)) combo->clear();
}

int CComboBox::GetCount() const {
    const auto* combo = WidgetAs<QComboBox>(*this);
    return combo != nullptr ? combo->count() : 0;
}

int CComboBox::GetCurSel() const {
    const auto* combo = WidgetAs<QComboBox>(*this);
    return combo != nullptr && combo->currentIndex() >= 0 ? combo->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int index) {
    auto* combo = WidgetAs<QComboBox>(*this);
    if (combo == nullptr) return CB_ERR;
    const bool valid = InRange(*combo, index);
    // Qt takes -1 as no selection, so a bad index clears the choice instead of keeping the old
    // one.
    combo->setCurrentIndex(valid ? index : -1);
    return valid ? index : CB_ERR;
}

LPARAM CComboBox::GetItemData(int index) const {
    const auto* combo = WidgetAs<QComboBox>(*this);
    // A stored number equal to CB_ERR looks the same as this failure.
    if (combo == nullptr || !InRange(*combo, index)) return CB_ERR;
    return static_cast<LPARAM>(combo->itemData(index, kDataRole).toLongLong());
}

int CComboBox::SetItemData(int index, LPARAM data) {
    auto* combo = WidgetAs<QComboBox>(*this);
    if (combo == nullptr || !InRange(*combo, index)) return CB_ERR;
    combo->setItemData(index, QVariant::fromValue<qlonglong>(data), kDataRole);
    return 0;
}

void CComboBox::GetLBText(int index, std::string& text) const {
    const auto* combo = WidgetAs<QComboBox>(*this);
    // A bad index empties the caller's string, so no text of an earlier call remains in it.
    text = combo != nullptr && InRange(*combo, index) ? EntryText(*combo, index) : std::string();
}

int CComboBox::GetLBText(int index, char* buffer, int n) const {
    const auto* combo = WidgetAs<QComboBox>(*this);
    if (combo == nullptr || !InRange(*combo, index)) return CB_ERR;
    return platform::ui::CopyBounded(EntryText(*combo, index), buffer, n);
}

int CComboBox::GetLBTextLen(int index) const {
    const auto* combo = WidgetAs<QComboBox>(*this);
    if (combo == nullptr || !InRange(*combo, index)) return CB_ERR;
    // Bytes without the terminating zero: a buffer for GetLBText needs one more.
    return static_cast<int>(EntryText(*combo, index).size());
}

int CComboBox::FindStringExact(int startAfter, const char* text) const {
    const auto* combo = WidgetAs<QComboBox>(*this);
    if (combo == nullptr || text == nullptr) return CB_ERR;
    const int count = combo->count();
    for (int step = 1; step <= count; ++step) {
        // Starts behind startAfter and wraps round, so that entry itself is tried last. With three
        // entries, -1 gives 0, 1, 2 and 1 gives 2, 0, 1. An empty list never enters the loop, so
        // there is no division by zero.
        const int index = (startAfter + step + count) % count;
        if (platform::ui::CompareLowered(EntryText(*combo, index), text) == 0) return index;
    }
    return CB_ERR;
}
