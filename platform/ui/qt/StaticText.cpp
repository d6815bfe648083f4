#include "platform/ui/qt/StaticText.h"

#include <QPainter>

namespace {

constexpr int kIconSize = 32;
constexpr int kTextFlags = Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs;
constexpr qreal kSmallestScale = 0.7;
constexpr qreal kScaleStep = 0.05;

bool Fits(const QFont& font, const QRect& bounds, int flags, const QString& text) {
    const QRect needed = QFontMetrics(font).boundingRect(bounds, flags, text);
    return needed.width() <= bounds.width() && needed.height() <= bounds.height();
}

// The templates were drawn for a narrower font than the one that stands in for it
// here: a text that would not fit its bounds gets a slightly smaller font instead
// of losing its end.
QFont FittingFont(QFont font, const QRect& bounds, int flags, const QString& text) {
    const qreal size = font.pointSizeF();
    for (qreal scale = 1.0; scale > kSmallestScale && !Fits(font, bounds, flags, text);) {
        scale -= kScaleStep;
        font.setPointSizeF(size * scale);
    }
    return font;
}

}  // namespace

StaticText::StaticText(Qt::Alignment alignment, QWidget* parent)
    : QFrame(parent), m_alignment(alignment) {}

void StaticText::SetText(const QString& text) {
    if (text == m_text) return;
    m_text = text;
    if (isVisible()) repaint();
}

void StaticText::SetIcon(const QIcon& icon) {
    m_icon = icon;
    update();
}

void StaticText::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    if (!m_icon.isNull()) {
        m_icon.paint(&painter, QRect(contentsRect().topLeft(), QSize(kIconSize, kIconSize)));
        return;
    }
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const int flags = static_cast<int>(m_alignment) | kTextFlags;
    painter.setFont(FittingFont(font(), contentsRect(), flags, m_text));
    painter.drawText(contentsRect(), flags, m_text);
}
