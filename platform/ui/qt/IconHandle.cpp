#include "platform/ui/qt/IconHandle.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace {

// A small icon at ratios 1, 2 and 4, a large one (32) at 1 and 2.
constexpr int kMadeSizes[] = {16, 32, 64};

QPixmap Drawn(QSvgRenderer& drawing, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawing.render(&painter);
    painter.end();
    return QPixmap::fromImage(image);
}

}  // namespace

const QIcon& IconHandle::Icon() const {
    if (m_icon) return *m_icon;
    QIcon& icon = m_icon.emplace();
    QSvgRenderer drawing{QByteArray(m_svg)};
    if (!drawing.isValid()) return icon;
    for (const int size : kMadeSizes) {
        const QPixmap image = Drawn(drawing, size);
        // A selected row shows its image as it is, not tinted with the selection's colour.
        icon.addPixmap(image, QIcon::Normal);
        icon.addPixmap(image, QIcon::Selected);
    }
    return icon;
}
