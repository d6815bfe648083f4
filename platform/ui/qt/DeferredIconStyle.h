#pragma once

#include <QProxyStyle>

namespace platform::ui {

// The application's style, as Qt would choose it, except that the icon of a menu
// bar's overflow button is looked up when it is first drawn, not when the bar is
// made. The style finds that icon among image files, one size of which Qt does not
// ship; the search for it loads every image format plugin, a few milliseconds
// before the first window can show. The button appears only on a window too narrow
// for its menus, which the program's windows never are.
class DeferredIconStyle : public QProxyStyle {
  public:
    explicit DeferredIconStyle(QStyle* base = nullptr);  // null: the style Qt would choose
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

// Gives the application that style; before its first window.
void UseDeferredIconStyle();

}  // namespace platform::ui
