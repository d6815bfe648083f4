// iconexport FOLDER: writes icon 128 as FOLDER/<N>x<N>/apps/sonvella.png for the sizes a
// desktop asks for. Sizes above 32 enlarge the 32x32 pixel art without smoothing, so that
// the pixels stay crisp.
#include <QDir>
#include <QImage>
#include <QString>
#include <cstdio>

#include "res/ResourceIds.h"
#include "res/Resources.h"

namespace {

constexpr int kSizes[] = {16, 32, 64, 128};

QImage Render(const res::IconTemplate& icon, int size) {
    const char* const* art = size < 32 || !icon.xpm32 ? icon.xpm16 : icon.xpm32;
    const QImage image = QImage(art).convertToFormat(QImage::Format_ARGB32);
    return image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

bool Save(const QImage& image, const QString& themeFolder) {
    const QString folder = QString("%1/%2x%2/apps").arg(themeFolder).arg(image.width());
    return QDir().mkpath(folder) && image.save(folder + "/sonvella.png", "PNG");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s THEME_FOLDER\n", argv[0]);
        return 2;
    }
    const res::IconTemplate* icon = res::FindIcon(IDR_MAINFRAME);
    for (int size : kSizes) {
        const QImage image = Render(*icon, size);
        if (image.isNull() || !Save(image, QString::fromLocal8Bit(argv[1]))) {
            std::fprintf(stderr, "%s: cannot write the %dx%d icon into %s\n", argv[0], size, size,
                         argv[1]);
            return 1;
        }
    }
    return 0;
}
