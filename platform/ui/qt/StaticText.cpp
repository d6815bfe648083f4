#include "platform/ui/qt/StaticText.h"

#include <QPainter>

StaticText::StaticText(Qt::Alignment alignment, QWidget* parent)
    : QFrame(parent), m_alignment(alignment) {}

void StaticText::SetText(const QString& text) {
    if (text == m_text) return;
    m_text = text;
    setAccessibleName(text);
    if (isVisible()) repaint();
}

void StaticText::SetPixmap(const QPixmap& pixmap) {
    m_pixmap = pixmap;
    update();
}

void StaticText::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    if (!m_pixmap.isNull()) {
        painter.drawPixmap(contentsRect().topLeft(), m_pixmap);
        return;
    }
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const int flags =
        static_cast<int>(m_alignment) | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs;
    painter.drawText(contentsRect(), flags, m_text);
}
