/*
 * Measures column headings from a style option filled in here, with the list's own font.
 */
#include "platform/ui/qt/ListHeader.h"

#include <QStyleOptionHeader>

ListHeader::ListHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setHighlightSections(false);  // what keeps the headings out of bold
}

QSize ListHeader::sectionSizeFromContents(int logicalIndex) const {
    ensurePolished();
    QStyleOptionHeaderV2 option;
    initStyleOption(&option);
    option.section = logicalIndex;
    option.fontMetrics = fontMetrics();
    option.text = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    // Room for the arrow is kept in every column while the indicator is on, so widths do not
    // depend on which column is sorted.
    if (isSortIndicatorShown()) option.sortIndicator = QStyleOptionHeader::SortDown;
    return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
}
