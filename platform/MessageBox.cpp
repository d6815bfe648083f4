/*
 * Packs a box's arguments into a request and passes it to the installed presenter, inside a modal
 * loop scope.
 */
#include "platform/MessageBox.h"

#include <cstdio>

#include "platform/CommandIds.h"
#include "platform/ModalLoop.h"

namespace platform {

namespace {

class StandardErrorPresenter final : public MessageBoxPresenter {
  public:
    int Present(const MessageBoxRequest& request) override {
        std::fprintf(stderr, "%s: %s\n", request.caption.c_str(), request.text.c_str());
        return IDOK;
    }
};

StandardErrorPresenter& DefaultPresenter() {
    static StandardErrorPresenter presenter;
    return presenter;
}

// Returns the pointer itself by reference, so that SetMessageBoxPresenter can replace it. It
// starts at the default and is never null.
MessageBoxPresenter*& InstalledPresenter() {
    static MessageBoxPresenter* presenter = &DefaultPresenter();
    return presenter;
}

}  // namespace

void SetMessageBoxPresenter(MessageBoxPresenter* presenter) {
    InstalledPresenter() = presenter != nullptr ? presenter : &DefaultPresenter();
}

}  // namespace platform

int MessageBox(const CWnd* owner, const char* text, const char* caption, unsigned type) {
    // A std::string must not be built from a null pointer, hence the substitutes.
    const platform::MessageBoxRequest request{owner, text != nullptr ? text : "",
                                              caption != nullptr ? caption : "Error", type};
    // Outlives the Present call, so the hook hears of the end only after the answer.
    const platform::ModalLoopScope modal;
    return platform::InstalledPresenter()->Present(request);
}
