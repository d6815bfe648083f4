/*
 * Answers a request for an overflow icon with an engine that holds just the style, the icon's id
 * and the layout direction. The first paint, pixmap, size or null query makes the engine fetch the
 * real icon, which it then keeps for later calls. Requests for other icons go straight to the
 * proxied style.
 */
#include "platform/ui/qt/DeferredIconStyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QPointer>
#include <QStyleOption>
#include <QWidget>
#include <optional>

namespace platform::ui {
namespace {

// A style's standard icon, asked of the style on the first question about it; of
// the application's style if that style has gone meanwhile.
class DeferredIconEngine : public QIconEngine {
  public:
    DeferredIconEngine(const QStyle& style, QStyle::StandardPixmap icon,
                       Qt::LayoutDirection direction)
        : m_style(&style), m_icon(icon), m_direction(direction) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return Icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    // Only the real icon can tell, so this question triggers the lookup as well.
    bool isNull() override { return Icon().isNull(); }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }
    // A copy shares an icon already fetched; one taken earlier does its own lookup.
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

  private:
    const QIcon& Icon() {
        if (!m_made) {
            QStyleOption option;
            option.direction = m_direction;  // the overflow arrow points the other way
            const QStyle* style = m_style ? m_style.data() : QApplication::style();
            m_made = style->standardIcon(m_icon, &option);
        }
        return *m_made;
    }

    // The base style is destroyed with its proxy when the application's style is replaced, while
    // an icon handed out may live on; the pointer then reads null.
    QPointer<const QStyle> m_style;
    QStyle::StandardPixmap m_icon;
    Qt::LayoutDirection m_direction;
    // Empty means not asked yet. A null icon from the style is kept too, so a failed search is not
    // repeated.
    std::optional<QIcon> m_made;
};

bool IsOverflowIcon(QStyle::StandardPixmap icon) {
    return icon == QStyle::SP_ToolBarHorizontalExtensionButton ||
           icon == QStyle::SP_ToolBarVerticalExtensionButton;
}

// Settled at the time of the request, as the option and the widget may be gone when the icon is
// first drawn.
Qt::LayoutDirection DirectionOf(const QStyleOption* option, const QWidget* widget) {
    if (option != nullptr) return option->direction;
    if (widget != nullptr) return widget->layoutDirection();
    return QGuiApplication::layoutDirection();
}

}  // namespace

DeferredIconStyle::DeferredIconStyle(QStyle* base) : QProxyStyle(base) {}

QIcon DeferredIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                      const QWidget* widget) const {
    if (!IsOverflowIcon(icon)) return QProxyStyle::standardIcon(icon, option, widget);
    // The engine must ask the base style: this one would answer with another deferred engine,
    // without end. The QIcon owns the engine.
    return QIcon(new DeferredIconEngine(*baseStyle(), icon, DirectionOf(option, widget)));
}

void UseDeferredIconStyle() {
    QApplication::setStyle(new DeferredIconStyle);
}

}  // namespace platform::ui
