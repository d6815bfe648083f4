/*
 * Keeps the process-wide list of open dialogs and the current modal observer, each in a
 * function-local static that is made on first use. The list holds plain pointers and owns nothing,
 * so a dialog must be removed before it is destroyed.
 */
#include "platform/ui/qt/OpenDialogs.h"

#include <algorithm>

#include "platform/ui/qt/DialogAccess.h"

namespace platform::ui {
namespace {

std::vector<CDialog*>& Registry() {
    static std::vector<CDialog*> dialogs;
    return dialogs;
}

ModalObserver*& Observer() {
    static ModalObserver* observer = nullptr;
    return observer;
}

}  // namespace

const std::vector<CDialog*>& OpenDialogs() {
    return Registry();
}

void AddOpenDialog(CDialog* dialog) {
    Registry().push_back(dialog);
}

void RemoveOpenDialog(CDialog* dialog) {
    std::erase(Registry(), dialog);
}

CDialog* TopmostDialog() {
    const auto& dialogs = Registry();
    // Searching from the back finds the newest first: with A, then B opened and B ended, the
    // result is A.
    const auto found = std::find_if(dialogs.rbegin(), dialogs.rend(), [](const CDialog* dialog) {
        return !DialogAccess::IsChild(*dialog) && !DialogAccess::Ended(*dialog);
    });
    return found != dialogs.rend() ? *found : nullptr;
}

void SetModalObserver(ModalObserver* observer) {
    Observer() = observer;
}

ModalObserver* CurrentModalObserver() {
    return Observer();
}

}  // namespace platform::ui
