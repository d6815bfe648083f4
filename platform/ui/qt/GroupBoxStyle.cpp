#include "platform/ui/qt/GroupBoxStyle.h"

#include <QApplication>
#include <QGroupBox>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>

namespace {

// Fusion, the usual style here, draws a group box's frame a full line below its
// title. The classic style that Qt builds in everywhere breaks the frame line
// behind the title, as the templates expect.
QStyle* FrameLineTitleStyle() {
    static QPointer<QStyle> style;
    if (style.isNull()) {
        style = QStyleFactory::create(QStringLiteral("Windows"));
        if (style != nullptr) style->setParent(qApp);
    }
    return style.data();
}

}  // namespace

void DrawTitleOnFrameLine(QGroupBox& group) {
    if (QStyle* style = FrameLineTitleStyle()) group.setStyle(style);
}
