#pragma once

#include <QLineEdit>

// A line edit that takes only characters of the program's code page and, when a
// limit is set, lets the user type no more than that many of them. Text set by
// the program is neither checked nor cut, as in the classic edit control.
class CodePageEdit : public QLineEdit {
    Q_OBJECT

  public:
    explicit CodePageEdit(QWidget* parent);

    int Limit() const { return m_limit; }
    void SetLimit(int characters) { m_limit = characters; }
    bool Accepts(const QString& newText) const;

    // Read-only fields are drawn on the dialog's own colour, not the white of fields
    // that take typing.
    void SetReadOnly(bool readOnly);
    // The thin sunken line of a static edge, for a field without the edit border.
    void SetStaticEdge();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int m_limit = 0;  // 0: none
    bool m_staticEdge = false;
    // The length before the change under validation: while the validator runs,
    // text() already holds the changed text.
    qsizetype m_length = 0;
};
