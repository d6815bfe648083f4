#pragma once

#include <string>

#include "bench/DisplayObserver.h"
#include "bench/LaunchedProgram.h"
#include "bench/WindowSight.h"

// One start of a program on the observer's display, timed from the moment it was
// started: until its top-level window is mapped, and until the window is seen
// to show what a user waits for. The program runs until the object ends.
namespace bench {

class ObservedStart {
  public:
    ObservedStart(DisplayObserver& display, const std::string& path, const std::string& home,
                  const Session& session);
    ~ObservedStart();  // ends the program, and waits until its window is gone
    ObservedStart(const ObservedStart&) = delete;
    ObservedStart& operator=(const ObservedStart&) = delete;

    double MappedAfter() const { return m_mapped; }  // seconds
    // Looks at the window until it shows `sight`; seconds from the start.
    double PaintedAfter(const WindowSight& sight);
    // The whole window once the program has come to rest.
    Picture SettledPicture();
    LaunchedProgram& Program() { return m_program; }
    WindowId Window() const { return m_window; }

  private:
    DisplayObserver& m_display;
    LaunchedProgram m_program;
    WindowId m_window;
    double m_mapped;
};

}  // namespace bench
