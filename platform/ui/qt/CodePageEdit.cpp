/*
 * Limits what can be typed into a line edit by asking Accepts, through a validator, about each
 * changed text. Once a change stands, textChanged records its length for the next comparison. The
 * optional edge is painted over the line edit's own drawing.
 */
#include "platform/ui/qt/CodePageEdit.h"

#include <qdrawutil.h>

#include <QApplication>
#include <QPainter>
#include <QValidator>

#include "platform/ui/qt/Text.h"

namespace {

class CodePageValidator final : public QValidator {
  public:
    explicit CodePageValidator(CodePageEdit* edit) : QValidator(edit), m_edit(edit) {}

    State validate(QString& input, int&) const override {
        return m_edit->Accepts(input) ? Acceptable : Invalid;
    }

  private:
    CodePageEdit* m_edit;
};

}  // namespace

CodePageEdit::CodePageEdit(QWidget* parent) : QLineEdit(parent) {
    setValidator(new CodePageValidator(this));
    connect(this, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_length = text.size(); });
}

bool CodePageEdit::Accepts(const QString& newText) const {
    // A text that grows past the limit is refused; one that shrinks is always
    // taken, even when the program set a longer text.
    const bool grows = newText.size() > m_length;
    // With a limit of 5 and 8 characters set by the program, deleting down to 7 passes and typing
    // a ninth is refused.
    if (grows && m_limit > 0 && newText.size() > m_limit) return false;
    return platform::ui::FitsCodePage(newText);
}

void CodePageEdit::SetReadOnly(bool readOnly) {
    setReadOnly(readOnly);
    QPalette colours = palette();
    // A read-only call overwrites Base in the field's own palette, so the way back takes it from
    // the application's.
    colours.setColor(QPalette::Base, readOnly ? colours.color(QPalette::Window)
                                              : QApplication::palette(this).color(QPalette::Base));
    setPalette(colours);
}

void CodePageEdit::SetStaticEdge() {
    m_staticEdge = true;
    // Keeps the text clear of the one-pixel line that paintEvent draws along the border.
    setContentsMargins(1, 1, 1, 1);
    update();
}

void CodePageEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (!m_staticEdge) return;
    QPainter painter(this);
    qDrawShadePanel(&painter, rect(), palette(), true, 1);
}
