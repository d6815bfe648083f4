#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

#include "platform/ui/WinTypes.h"

class CListCtrl;
struct MadeRowsData;

// Rows of a list made apart from it, by one thread at a time: a thread of the
// work pool may make them, as it may not change the list's own rows, while
// the UI thread goes on. The list then takes them in one step
// (CListCtrl::TakeRows), which copies no text.
class MadeRows {
  public:
    // On the UI thread: the rows keep texts for as many columns as the list
    // has now, as InsertItem would.
    explicit MadeRows(const CListCtrl& list);
    ~MadeRows();
    MadeRows(MadeRows&&) noexcept;
    MadeRows& operator=(MadeRows&&) noexcept;

    // The bytes that a row of these texts takes, for Reserve.
    std::size_t TextBytes(std::string_view text,
                          std::span<const std::string_view> subItemTexts) const;
    // Room for the rows made next, so that they take just the memory they need.
    void Reserve(std::size_t rows, std::size_t textBytes);
    // A row as CListCtrl::InsertItem would make it.
    void Add(std::string_view text, int image, std::span<const std::string_view> subItemTexts,
             LPARAM data = 0);

  private:
    friend class CListCtrl;

    std::span<const std::string_view> Fitting(std::span<const std::string_view> texts) const;

    std::size_t m_subItems;  // the list's columns after the first
    std::unique_ptr<MadeRowsData> m_data;
};
