#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QStyleFactory>
#include <QStyleOption>

#include "platform/ui/qt/DeferredIconStyle.h"

namespace {

// Fusion, counting the standard icons asked of it.
class CountingStyle : public QProxyStyle {
  public:
    explicit CountingStyle(int& asked)
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), m_asked(asked) {}
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override {
        ++m_asked;
        return QProxyStyle::standardIcon(icon, option, widget);
    }

  private:
    int& m_asked;
};

QImage Drawn(const QIcon& icon) {
    return icon.pixmap(16).toImage();
}

// The overflow arrows are asked of the style only when drawn, and then look as
// the style draws them, pointing the way the text runs.
TEST(DeferredIconStyle, AnOverflowIconIsAskedForWhenDrawnAndDrawsAsTheStyleDoes) {
    for (const QStyle::StandardPixmap icon :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            SCOPED_TRACE(testing::Message() << "icon " << icon << ", direction " << direction);
            int asked = 0;
            auto* base = new CountingStyle(asked);
            const platform::ui::DeferredIconStyle style(base);
            QStyleOption option;
            option.direction = direction;
            const QIcon deferred = style.standardIcon(icon, &option);
            EXPECT_EQ(asked, 0);
            const QImage drawn = Drawn(deferred);
            EXPECT_EQ(asked, 1);
            EXPECT_FALSE(drawn.isNull());
            EXPECT_EQ(drawn, Drawn(base->standardIcon(icon, &option, nullptr)));
        }
    }
}

}  // namespace
