/*
 * Builds list rows in two chunk stores, one for the rows and one for their text bytes, and hands
 * out slots that point at the rows.
 */
#include "platform/ui/qt/RowStore.h"

#include <utility>

#include "platform/ui/SortOrder.h"

RowSlot::Prefix RowSlot::PrefixOf(std::string_view text) {
    // Each word starts eight bytes after the last, so together they cover bytes 0 to 47.
    return {platform::ui::LoweredWord(text, 0),  platform::ui::LoweredWord(text, 8),
            platform::ui::LoweredWord(text, 16), platform::ui::LoweredWord(text, 24),
            platform::ui::LoweredWord(text, 32), platform::ui::LoweredWord(text, 40)};
}

RowSlot RowStore::Make(std::string_view text, int image, std::span<const std::string_view> subTexts,
                       LPARAM data) {
    ListRow& added = m_rows.Add();
    added.texts.SetAll(text, subTexts, m_texts);
    added.image = image;
    return {RowSlot::PrefixOf(text), data, &added};
}

void RowStore::Reserve(std::size_t rows, std::size_t textBytes) {
    m_rows.Reserve(rows);
    m_texts.Reserve(textBytes);
}

void RowStore::Adopt(RowStore&& other) {
    // Rows point into their text arena, so both stores must change hands together.
    m_rows.Adopt(std::move(other.m_rows));
    m_texts.Adopt(std::move(other.m_texts));
}

void RowStore::Clear() {
    m_rows.Clear();
    m_texts.Clear();
}
