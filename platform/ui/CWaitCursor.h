#pragma once

// Shows the wait cursor while a long handler runs. While one is alive, windows
// still repaint now and then (paint events only; input waits), so a progress
// window shows its texts.
class CWaitCursor {
  public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

    void Restore();  // shows the wait cursor again, e.g. after a message box
};
