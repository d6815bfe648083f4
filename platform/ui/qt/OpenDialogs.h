#pragma once

#include <vector>

class CDialog;

namespace platform::ui {

// Every dialog whose window exists, in the order they were opened.
const std::vector<CDialog*>& OpenDialogs();
void AddOpenDialog(CDialog* dialog);
void RemoveOpenDialog(CDialog* dialog);
// The last opened top-level dialog that has not ended, or nullptr.
CDialog* TopmostDialog();

// Watches dialogs; the test driver runs its queued steps through it instead of a
// modal message loop.
class ModalObserver {
  public:
    virtual ~ModalObserver() = default;
    // The dialog has just been shown; when this returns, the dialog must have ended
    // or the message loop runs.
    virtual void ModalShown(CDialog& dialog) = 0;
    // The window of any dialog, modal or not, is about to go; its controls still
    // show what they showed.
    virtual void Closing(CDialog& dialog) = 0;
};

void SetModalObserver(ModalObserver* observer);  // nullptr: the real message loop
ModalObserver* CurrentModalObserver();

}  // namespace platform::ui
