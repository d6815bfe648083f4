#pragma once

#include <cstddef>
#include <memory>
#include <vector>

// Watches the painting of the program's windows while it lives: asks every
// shown window to repaint every few milliseconds, as a desktop does while a
// window is uncovered or moved over, and records when a paint was done. A
// window that keeps painting answers within a fraction of a second; one whose
// handler blocks the painting answers only when the handler returns.
namespace uitest {

class PaintProbe {
  public:
    PaintProbe();
    ~PaintProbe();
    PaintProbe(const PaintProbe&) = delete;
    PaintProbe& operator=(const PaintProbe&) = delete;

    // Seconds since the probe began, of each paint, in order.
    std::vector<double> PaintTimes() const;
    // How many paints were done so far; any thread may ask.
    std::size_t PaintCount() const;
    double SecondsSinceStart() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace uitest
