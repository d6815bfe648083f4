#pragma once

#include "platform/MessageBox.h"

// Shows message boxes as Qt dialogs: plain text, the warning icon, OK. A box with
// an owner is modal over it; one without blocks only its caller, which waits in
// the box's own message loop while every window stays usable.
class QtMessageBoxPresenter final : public platform::MessageBoxPresenter {
  public:
    int Present(const platform::MessageBoxRequest& request) override;
};
