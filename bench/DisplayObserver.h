#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

struct xcb_connection_t;

// What the programs on a display show, seen from outside them as a user sees it,
// through the X protocol: when a top-level window is mapped and what its pixels
// are; and key presses as a keyboard makes them (the XTEST extension).
namespace bench {

using Clock = std::chrono::steady_clock;
using WindowId = std::uint32_t;

struct PixelRect {
    int x;
    int y;
    int width;
    int height;
};

class DisplayObserver {
  public:
    explicit DisplayObserver(const std::string& display);  // throws when it cannot connect
    ~DisplayObserver();
    DisplayObserver(const DisplayObserver&) = delete;
    DisplayObserver& operator=(const DisplayObserver&) = delete;

    // The next top-level window mapped on the display (MapNotify through
    // SubstructureNotify on the root window). Throws once the deadline passes.
    WindowId WaitForMap(Clock::time_point deadline);
    // Returns once the window is destroyed (its program ended), or at the deadline.
    void WaitForDestroy(WindowId window, Clock::time_point deadline);
    PixelRect Bounds(WindowId window);
    // The window's pixels in rect, 32 bits each, row after row; empty when the
    // window is not viewable.
    std::vector<std::uint32_t> Pixels(WindowId window, const PixelRect& rect);

    // Gives the window the keyboard, as clicking into it would.
    void Focus(WindowId window);
    // Presses and releases a key (an X keysym, such as 0xff09 for Tab), with
    // Control held down if asked.
    void PressKey(std::uint32_t keysym, bool control = false);

  private:
    std::uint8_t KeycodeOf(std::uint32_t keysym);
    void FakeKey(std::uint8_t type, std::uint8_t keycode);

    xcb_connection_t* m_connection;
    WindowId m_root;
};

}  // namespace bench
