#pragma once

#include <cstdint>
#include <vector>

#include "bench/DisplayObserver.h"

// How the observer tells from a window's pixels that it shows what a user waits
// for: some regions of it look as a reference picture of them does (the window
// has painted), others no longer look as they did in a picture of the window
// before (its rows are there).
namespace bench {

// A window's pixels, row after row.
struct Picture {
    PixelRect bounds;
    std::vector<std::uint32_t> pixels;

    Picture Crop(const PixelRect& rect) const;
};

class WindowSight {
  public:
    // The whole window as the picture shows it.
    static WindowSight Like(const Picture& picture);
    // The window shows in `after`'s place what `after` shows that `before` does
    // not (the first row of a list), while it shows the rest of the window on the
    // right of that place as `before` does (it has painted).
    static WindowSight Unlike(const Picture& before, const Picture& after);

    bool SeenIn(DisplayObserver& display, WindowId window) const;

  private:
    struct Region {
        PixelRect rect;
        std::vector<std::uint32_t> pixels;
        bool same;  // false: any pixel that differs will do
    };
    std::vector<Region> m_regions;
};

}  // namespace bench
