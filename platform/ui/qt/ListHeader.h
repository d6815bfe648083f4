#pragma once

#include <QHeaderView>

// The list's column headings. Qt measures a heading as if it were drawn in bold,
// for the styles that draw the headings of selected columns so; these headings
// highlight no section, so they are drawn in the list's font and measured in it.
// Measured in bold, the bold face would be loaded for the measure alone, before
// the window first shows.
class ListHeader : public QHeaderView {
    Q_OBJECT

  public:
    explicit ListHeader(QWidget* parent);

  protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;
};
