/*
 * Collects list rows in a store of their own, apart from any list. Each row's texts are cut to the
 * column count taken at construction, and the slot that the store returns is kept in the order of
 * the Add calls.
 */
#include "platform/ui/MadeRows.h"

#include <algorithm>

#include "platform/ui/CListCtrl.h"
#include "platform/ui/qt/MadeRowsData.h"

// A list without columns counts as one, so the subtraction cannot wrap below zero: 0 or 1 columns
// give 0 sub-items, 4 give 3.
MadeRows::MadeRows(const CListCtrl& list)
    : m_subItems(static_cast<std::size_t>(std::max(1, list.GetColumnCount()) - 1)),
      m_data(std::make_unique<MadeRowsData>()) {}

MadeRows::~MadeRows() = default;
MadeRows::MadeRows(MadeRows&&) noexcept = default;
MadeRows& MadeRows::operator=(MadeRows&&) noexcept = default;

std::size_t MadeRows::TextBytes(std::string_view text,
                                std::span<const std::string_view> subItemTexts) const {
    return RowTexts::SizeOfAll(text, Fitting(subItemTexts));
}

void MadeRows::Reserve(std::size_t rows, std::size_t textBytes) {
    m_data->store.Reserve(rows, textBytes);
    // reserve takes a total, so the rows already made are added in.
    m_data->rowSlots.reserve(m_data->rowSlots.size() + rows);
}

void MadeRows::Add(std::string_view text, int image, std::span<const std::string_view> subItemTexts,
                   LPARAM data) {
    m_data->rowSlots.push_back(m_data->store.Make(text, image, Fitting(subItemTexts), data));
}

// As SetItemText, no text for a column the list does not have.
std::span<const std::string_view> MadeRows::Fitting(std::span<const std::string_view> texts) const {
    return texts.first(std::min(texts.size(), m_subItems));
}
