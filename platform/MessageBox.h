#pragma once

#include <string>

class CWnd;

inline constexpr unsigned MB_OK = 0x0000;
inline constexpr unsigned MB_ICONWARNING = 0x0030;

// A modal message box: plain text, the warning icon and an OK button. Without a
// caption it shows "Error". Returns the button pressed (IDOK).
int MessageBox(const CWnd* owner, const char* text, const char* caption = nullptr,
               unsigned type = MB_OK | MB_ICONWARNING);

namespace platform {

struct MessageBoxRequest {
    const CWnd* owner;  // nullptr for an unowned box
    std::string text;
    std::string caption;  // "Error" when the caller gave none
    unsigned type;
};

// Shows message boxes. The UI installs one that shows Qt dialogs; tests install
// a recorder that answers them.
class MessageBoxPresenter {
  public:
    virtual ~MessageBoxPresenter() = default;
    virtual int Present(const MessageBoxRequest& request) = 0;
};

// Installs a presenter (not owned); nullptr restores the default, which writes
// the box to standard error and answers OK.
void SetMessageBoxPresenter(MessageBoxPresenter* presenter);

}  // namespace platform
