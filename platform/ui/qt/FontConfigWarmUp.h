#pragma once

#include <thread>

namespace platform::ui {

// Fontconfig reads its configuration and its caches when the first font is asked
// for, which takes about as long as the rest of Qt's start (7 ms of 15 here). A
// thread of its own reads them meanwhile, so that the first window finds the
// templates' font at hand. Bench row "start: the window mapped": ratio 1.24 to
// the hello-world without it, on a loaded machine.
class FontConfigWarmUp {
  public:
    FontConfigWarmUp();   // starts the reading
    ~FontConfigWarmUp();  // waits until it is done
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

  private:
    std::thread m_reading;
};

}  // namespace platform::ui
