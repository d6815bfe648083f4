#pragma once

#include <QComboBox>

// A drop-down list. A screen reader hears it by the name the framework gave it (its
// label's text) and hears the entry it shows as its value, as it hears an edit; Qt's
// own combo box on Linux gives the shown entry as the name too.
class DropDownList : public QComboBox {
    Q_OBJECT

  public:
    explicit DropDownList(QWidget* parent);
};
