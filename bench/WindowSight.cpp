/*
 * Builds descriptions of how a window should look and checks them against its current pixels. Like
 * and Unlike turn reference pictures into regions that must either match or differ, and SeenIn
 * reads those regions from the display again at each call.
 */
#include "bench/WindowSight.h"

#include <algorithm>
#include <stdexcept>

namespace bench {

namespace {

// Right of the place where the pictures differ, the scroll bars that a long list
// has stand first: the rest of the window starts this far on.
constexpr int kScrollBarMargin = 32;

// The smallest rectangle around every pixel in which the two pictures differ.
PixelRect DifferenceOf(const Picture& a, const Picture& b) {
    // The edges start inside out, so the first differing pixel sets all four, and right stays -1
    // if there is none. Differences at (3, 5) and (7, 6) give x 3, y 5, width 5, height 2. Both
    // pictures must have the same size, which Unlike checks before calling.
    int left = a.bounds.width, top = a.bounds.height, right = -1, bottom = -1;
    for (int y = 0; y < a.bounds.height; ++y) {
        for (int x = 0; x < a.bounds.width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y * a.bounds.width + x);
            if (a.pixels[at] == b.pixels[at]) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) throw std::runtime_error("the two pictures of the window do not differ");
    return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

// rect counts from the picture's top left corner and must lie within it; the copy keeps rect,
// position included, as its bounds.
Picture Picture::Crop(const PixelRect& rect) const {
    Picture cropped{rect, {}};
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        const auto row = pixels.begin() + y * bounds.width;
        cropped.pixels.insert(cropped.pixels.end(), row + rect.x, row + rect.x + rect.width);
    }
    return cropped;
}

WindowSight WindowSight::Like(const Picture& picture) {
    WindowSight sight;
    sight.m_regions.push_back({picture.bounds, picture.pixels, true});
    return sight;
}

WindowSight WindowSight::Unlike(const Picture& before, const Picture& after) {
    if (before.bounds.width != after.bounds.width || before.bounds.height != after.bounds.height)
        throw std::runtime_error("the two pictures of the window differ in size");
    const PixelRect changed = DifferenceOf(before, after);
    // A change at x 200, 300 wide, puts the start of the rest at 200 + 300 + 32 = 532.
    const int restStart = changed.x + changed.width + kScrollBarMargin;
    if (restStart >= before.bounds.width)
        throw std::runtime_error("nothing of the window stands right of its rows");
    const PixelRect rest{restStart, 0, before.bounds.width - restStart, before.bounds.height};
    WindowSight sight;
    sight.m_regions.push_back({rest, before.Crop(rest).pixels, true});
    sight.m_regions.push_back({changed, before.Crop(changed).pixels, false});
    return sight;
}

bool WindowSight::SeenIn(DisplayObserver& display, WindowId window) const {
    return std::all_of(m_regions.begin(), m_regions.end(), [&](const Region& region) {
        const std::vector<std::uint32_t> now = display.Pixels(window, region.rect);
        // An empty reading fails both kinds of region; otherwise it would pass as a difference
        // where one is wanted.
        return !now.empty() && (now == region.pixels) == region.same;
    });
}

}  // namespace bench
