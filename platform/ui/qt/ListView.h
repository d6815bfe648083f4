#pragma once

#include <QPointer>
#include <QTableView>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/WinTypes.h"
#include "platform/ui/qt/ListModel.h"

class CImageList;
class DialogRouter;

// The report-style list view over a ListModel: a table without grid or row
// headings whose rows share one height, so that the view places a row by its
// number, where a tree view lays out every row anew once the rows have changed.
// The row is the unit: it takes the focus frame whole, Home and End go to the
// first and last row, Left and Right scroll.
// Row states live in the model; the view's selection mirrors them, and what the
// user changes there comes back as state changes and LVN_ITEMCHANGED, reported
// once the user's input event has been handled (see CListCtrl).
class ListView : public QTableView {
    Q_OBJECT

  public:
    ListView(int id, unsigned style, DialogRouter* router, QWidget* parent);

    ListModel& Model() const { return *m_model; }
    QHeaderView* header() const { return horizontalHeader(); }  // the column headings
    int InsertColumn(int column, const QString& heading, int format, int width);
    int InsertItem(int row, std::string_view text, int image,
                   std::span<const std::string_view> subTexts, LPARAM data);
    void TakeRows(MadeRowsData& rows);
    void DeleteAllItems();
    bool SetItemState(int row, UINT state, UINT mask);
    void SortItems(PFNLVCOMPARE compare, LPARAM param);
    void SortItemsByKey(PFNLVSORTKEY keyOf, LPARAM param, bool descending);
    // Shows the list's images; returns the list shown before.
    CImageList* SetImageList(CImageList* images);
    void ShowRow(int row);

  protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

  private:
    void FitRowHeight();
    void PaintFocusFrame(QPainter& painter, const QModelIndex& current);
    QModelIndex IndexInRow(int row) const;
    void BeginInput(const QEvent* event);
    void EndInput();
    void OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void OnCurrentChanged(const QModelIndex& current);
    void ChangeByUser(int row, UINT set, UINT clear);
    void ReportUserChanges();
    void ReportActivations();
    void SendItemChanged(int row, UINT oldState, UINT newState);
    void ChangeState(int row, UINT newState);
    void MirrorSelection();
    void MirrorRow(int row);

    ListModel* m_model;
    CImageList* m_imageList = nullptr;
    QPointer<DialogRouter> m_router;
    int m_id;
    bool m_sortAscending;
    int m_inputDepth = 0;
    bool m_bulkInput = false;
    bool m_buttonDown = false;  // between a mouse press and its release
    int m_mirroring = 0;
    std::vector<int> m_touchedRows;
    std::vector<std::pair<UINT, int>> m_activations;  // NM_DBLCLK / NM_RETURN, and the row
};
