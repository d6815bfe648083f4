#pragma once

#include <QListView>
#include <string_view>

#include "platform/ui/qt/ListModel.h"

class TabStopDelegate;

// A list box: one column of texts whose tabs move to the tab stops, over a
// ListModel, so that refilling it with thousands of entries costs one refresh.
// The selection lives in the rows' state, mirrored into the view.
class ListBoxWidget : public QListView {
    Q_OBJECT

  public:
    ListBoxWidget(unsigned style, int baseUnitX, QWidget* parent);

    ListModel& Model() const { return *m_model; }
    int Insert(int index, std::string_view text);
    void Clear();
    void Select(int index, bool select);  // -1: every entry
    // One tab stop every `dialogUnits` (a quarter of the dialog font's average
    // character width each).
    void SetTabStops(int dialogUnits);

  private:
    void OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void MirrorSelection();

    ListModel* m_model;
    TabStopDelegate* m_delegate;
    int m_baseUnitX;
    int m_mirroring = 0;
};
