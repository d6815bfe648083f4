#pragma once

#include <vector>

#include "platform/ui/CDialog.h"
#include "platform/ui/qt/DialogBuilder.h"

class DialogWidget;

// The framework's and the test driver's way into a dialog's state.
struct DialogAccess {
    // Builds the window from the template and registers it as open.
    static void OpenWindow(CDialog& dialog, const platform::DialogTemplate& resource);
    // DoModal's steps up to showing the window; false when there is no template.
    static bool BeginModal(CDialog& dialog);
    // DoModal's end: the window goes. Returns the dialog's result.
    static int FinishModal(CDialog& dialog);
    // The owner that a modal dialog disabled is enabled and active again.
    static void ReleaseOwner(CDialog& dialog);
    static void Bind(CDialog& dialog, int id, CWnd& control);

    static bool Ended(const CDialog& dialog);
    static bool IsChild(const CDialog& dialog);
    static bool IsModal(const CDialog& dialog);
    static int Result(const CDialog& dialog);
    static int TemplateId(const CDialog& dialog);
    static DialogWidget* Window(const CDialog& dialog);
    static const std::vector<platform::ui::BuiltControl>& Controls(const CDialog& dialog);
};
