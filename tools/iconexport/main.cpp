// iconexport FOLDER: writes icon 128 as FOLDER/<N>x<N>/apps/sonvella.png for the sizes a
// desktop asks for, each made from the icon's drawing at that size.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <cstdio>

#include "res/ResourceIds.h"
#include "res/Resources.h"

namespace {

constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};

QImage Render(QSvgRenderer& drawing, int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so whatever the drawing leaves uncovered would show stray
    // values without this.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawing.render(&painter);
    return image;
}

// An image 16 pixels wide goes into 16x16/apps. mkpath makes missing parents and also succeeds
// when the folder exists, so the tool can run again over its own output.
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
    // Must come before the QGuiApplication, which picks its platform plugin as it is constructed.
    // The offscreen one needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QSvgRenderer drawing(QByteArray(res::FindIcon(IDR_MAINFRAME)->svg));
    if (!drawing.isValid()) {
        std::fprintf(stderr, "%s: the drawing of icon %d cannot be read\n", argv[0], IDR_MAINFRAME);
        return 1;
    }
    // Stops at the first size that fails; icons already written stay on disk.
    for (int size : kSizes) {
        if (!Save(Render(drawing, size), QString::fromLocal8Bit(argv[1]))) {
            std::fprintf(stderr, "%s: cannot write the %dx%d icon into %s\n", argv[0], size, size,
                         argv[1]);
            return 1;
        }
    }
    return 0;
}
