#pragma once

#include <chrono>

#include "platform/ui/CDialog.h"

// The small window over the top of its parent that names the file at hand while
// files are moved or copied, or their changes undone. It is painted now and
// then: often enough to show which file is at hand, never for every file of a
// large selection. It goes with the object.
class CProgressWindow {
  public:
    explicit CProgressWindow(CWnd* parent);
    ~CProgressWindow();
    CProgressWindow(const CProgressWindow&) = delete;
    CProgressWindow& operator=(const CProgressWindow&) = delete;

    // Texts of its own in place of "Copying file" and "to".
    void SetLabels(const char* action, const char* to);
    void Show(const char* from, const char* to);

  private:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kRepaintInterval{50};

    CDialog m_window;
    Clock::time_point m_lastPaint{};  // the clock's epoch: the first file is painted
};
