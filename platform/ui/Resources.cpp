#include "platform/ui/Resources.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <map>
#include <memory>

#include "platform/ResourceRegistry.h"
#include "platform/ui/qt/IconHandle.h"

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

std::unique_ptr<IconHandle> IconHandleOf(const platform::IconTemplate& resource) {
    QSvgRenderer drawing(QByteArray(resource.svg));
    if (!drawing.isValid()) return nullptr;
    auto handle = std::make_unique<IconHandle>();
    for (const int size : kMadeSizes) {
        const QPixmap image = Drawn(drawing, size);
        // A selected row shows its image as it is, not tinted with the selection's colour.
        handle->icon.addPixmap(image, QIcon::Normal);
        handle->icon.addPixmap(image, QIcon::Selected);
    }
    return handle;
}

}  // namespace

HICON LoadIcon(int id) {
    static std::map<int, std::unique_ptr<IconHandle>> loaded;
    if (const auto found = loaded.find(id); found != loaded.end()) return found->second.get();
    const platform::IconTemplate* resource = platform::FindIcon(id);
    if (resource == nullptr) return nullptr;
    return loaded.emplace(id, IconHandleOf(*resource)).first->second.get();
}
