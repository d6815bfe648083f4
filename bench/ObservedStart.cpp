#include "bench/ObservedStart.h"

#include <stdexcept>
#include <thread>

namespace bench {

namespace {

constexpr auto kLongestWait = std::chrono::seconds(120);
// A look at a region costs the display a few tens of microseconds; looking
// without a pause would take the display from the program that paints.
constexpr auto kBetweenLooks = std::chrono::microseconds(500);
constexpr auto kLongestEnd = std::chrono::seconds(10);

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

ObservedStart::ObservedStart(DisplayObserver& display, const std::string& path,
                             const std::string& home, const Session& session)
    : m_display(display),
      m_program(path, home, session),
      m_window(display.WaitForMap(m_program.Started() + kLongestWait)),
      m_mapped(SecondsSince(m_program.Started())) {}

ObservedStart::~ObservedStart() {
    m_program.End();
    m_display.WaitForDestroy(m_window, Clock::now() + kLongestEnd);
}

double ObservedStart::PaintedAfter(const WindowSight& sight) {
    const auto deadline = m_program.Started() + kLongestWait;
    while (!sight.SeenIn(m_display, m_window)) {
        if (Clock::now() > deadline) throw std::runtime_error("the window never showed its rows");
        std::this_thread::sleep_for(kBetweenLooks);
    }
    return SecondsSince(m_program.Started());
}

Picture ObservedStart::SettledPicture() {
    m_program.WaitUntilIdle();
    const PixelRect bounds = m_display.Bounds(m_window);
    return {bounds, m_display.Pixels(m_window, bounds)};
}

}  // namespace bench
