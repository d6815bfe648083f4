#pragma once

#include <QIcon>
#include <optional>

// An icon loaded from the resources: its drawing made at 16, 32 and 64 pixels, from which
// each place takes the image for its size and its screen's device pixel ratio. It is drawn
// when first shown, not when loaded: the main window loads six icons before it is shown
// and shows most of them only with its rows (1.7 ms of the start here).
class IconHandle {
  public:
    explicit IconHandle(const char* svg) : m_svg(svg) {}

    // The drawing; a null icon for one that does not draw.
    const QIcon& Icon() const;

  private:
    const char* m_svg;  // the resource's, which lives as long as the program
    mutable std::optional<QIcon> m_icon;
};
