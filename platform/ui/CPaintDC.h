#pragma once

#include <memory>

#include "platform/ui/WinTypes.h"

class CWnd;

// Painting of a window inside its WM_PAINT handler.
class CPaintDC {
  public:
    explicit CPaintDC(CWnd* window);
    ~CPaintDC();
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;

    HDC GetSafeHdc() const;  // for WM_ICONERASEBKGND
    void DrawIcon(int x, int y, HICON icon);

  private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

int GetSystemMetrics(int index);  // SM_CXICON, SM_CYICON
