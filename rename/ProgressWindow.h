#pragma once

#include <chrono>
#include <string>

#include "platform/ui/CDialog.h"

// The small window over the top of its parent that names the file at hand while
// files are moved or copied, or their changes undone. It goes with the object,
// naming the last file it was given.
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
    // A static text repaints itself when its text changes: naming every file took
    // 0.2 ms a file, ten renames' worth (bench "moves", 7.3 times the loop of
    // renames before, 1.7 after). So the texts change every 50 ms, and at once for
    // a file handled after a slow one (a copy), so that each slow file shows while
    // it is handled.
    static constexpr std::chrono::milliseconds kInterval{50};
    static constexpr std::chrono::milliseconds kSlowFile{1};

    void Name(const char* from, const char* to);

    CDialog m_window;
    Clock::time_point m_lastShown{};  // the clock's epoch: the first file is shown
    Clock::time_point m_lastAsked{};
    std::string m_from;  // the last file given, until it is shown
    std::string m_to;
};
