/*
 * Runs dialogs from template to teardown. OpenWindow builds the widgets, OnInitDialog binds the
 * control members through DoDataExchange, and then DoModal waits in a nested event loop while
 * Create returns with the window shown. EndDialog only records the result, hides the window and
 * stops the loop; DestroyWindow takes the window apart. The State object outlives the window, so
 * the result can be read afterwards and the same dialog can be opened again.
 */
#include "platform/ui/CDialog.h"

#include <QEventLoop>
#include <QMenuBar>
#include <QPointer>
#include <QWindow>
#include <map>

#include "platform/CommandIds.h"
#include "platform/ModalLoop.h"
#include "platform/ResourceRegistry.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/qt/DialogAccess.h"
#include "platform/ui/qt/DialogRouter.h"
#include "platform/ui/qt/DialogWidget.h"
#include "platform/ui/qt/MenuImpl.h"
#include "platform/ui/qt/OpenDialogs.h"
#include "platform/ui/qt/Text.h"
#include "platform/ui/qt/WindowImpl.h"

using platform::ui::BuiltControl;

// Pointers to widgets in here are good only while the window exists; DestroyWindow clears them but
// leaves the result and the flags, which OpenWindow resets for the next opening.
struct CDialog::State final : WindowBinding {
    int templateId = 0;
    CWnd* parent = nullptr;  // as given to the constructor or Create
    // The window widget is its Qt parent and deletes it, at which point this pointer turns null by
    // itself.
    QPointer<DialogRouter> router;
    std::vector<BuiltControl> controls;
    std::map<int, CWnd*> bound;                    // by DDX_Control
    std::map<int, std::unique_ptr<CWnd>> handles;  // made by GetDlgItem
    CWnd* owner = nullptr;                         // a top-level dialog's owner
    bool ownerDisabled = false;
    bool child = false;
    bool modal = false;
    bool ended = false;
    int result = -1;
    QEventLoop* loop = nullptr;

    // Searches by object, since the map is keyed by control number. Without this, GetDlgItem and
    // DestroyWindow would go on using a pointer to a control that is gone.
    void Forget(CWnd& window) override {
        std::erase_if(bound, [&window](const auto& entry) { return entry.second == &window; });
    }
};

namespace {

// The top-level dialog that a window belongs to.
CWnd* TopLevelOf(CWnd* window) {
    // The window itself counts too. One without a widget is passed over, because qobject_cast
    // gives nullptr for nullptr, and the result is nullptr when the chain of parents runs out.
    while (window != nullptr && !qobject_cast<DialogWidget*>(WindowAccess::Widget(*window)))
        window = window->GetParent();
    return window;
}

Qt::WindowFlags FlagsFor(const platform::DialogTemplate& dialog, bool owned) {
    if (dialog.style & platform::kChild) return Qt::Widget;
    Qt::WindowFlags flags = owned ? Qt::Dialog : Qt::Window;
    // CustomizeWindowHint switches off Qt's default title bar buttons, so that only those the
    // template asks for are added below.
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (dialog.style & platform::kSysMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (dialog.style & platform::kMinimizeBox) flags |= Qt::WindowMinimizeButtonHint;
    return flags;
}

// The usual entries of a window's system menu, as far as they apply to it.
std::unique_ptr<CMenu> MakeSystemMenu(const platform::DialogTemplate& dialog) {
    if (!(dialog.style & platform::kSysMenu)) return nullptr;
    auto menu = std::make_unique<CMenu>();
    const bool minimizes = dialog.style & platform::kMinimizeBox;
    if (minimizes) menu->AppendMenu(MF_STRING, SC_RESTORE, "&Restore");
    menu->AppendMenu(MF_STRING, SC_MOVE, "&Move");
    if (minimizes) menu->AppendMenu(MF_STRING, SC_MINIMIZE, "Mi&nimize");
    menu->AppendMenu(MF_SEPARATOR);
    menu->AppendMenu(MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
    return menu;
}

void FocusFirstTabStop(const std::vector<BuiltControl>& controls) {
    for (const BuiltControl& control : controls) {
        QWidget* widget = control.widget;
        if (widget->focusPolicy() == Qt::StrongFocus && widget->isEnabled() &&
            widget->isVisible()) {
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

}  // namespace

CDialog::CDialog() : m_state(std::make_unique<State>()) {}

CDialog::CDialog(int templateId, CWnd* parent) : CDialog() {
    m_state->templateId = templateId;
    m_state->parent = parent;
}

CDialog::~CDialog() {
    // The derived class's members are already destroyed here, so controls among them must have
    // left `bound` through Forget; DestroyWindow touches whatever is still listed.
    DestroyWindow();
}

// A modal dialog is the user's turn, even when it opens during a long action.
int CDialog::DoModal() {
    const platform::ModalLoopScope modal;
    if (!DialogAccess::BeginModal(*this)) return -1;
    // An EndDialog inside OnInitDialog found no loop to stop, so starting one now would wait for
    // an end that has already come.
    if (!m_state->ended) {
        // An observer takes the place of the event loop: ModalShown has to do the user's part, and
        // when it returns the dialog is finished, ended or not.
        if (auto* observer = platform::ui::CurrentModalObserver()) {
            observer->ModalShown(*this);
        } else {
            QEventLoop loop;
            // EndDialog reaches the loop through this pointer, which must be cleared before the
            // loop goes out of scope.
            m_state->loop = &loop;
            loop.exec(QEventLoop::DialogExec);
            m_state->loop = nullptr;
        }
    }
    return DialogAccess::FinishModal(*this);
}

bool CDialog::Create(int templateId, CWnd* parent) {
    m_state->templateId = templateId;
    m_state->parent = parent;
    const platform::DialogTemplate* dialog = platform::FindDialog(templateId);
    if (dialog == nullptr || IsWindow()) return false;
    DialogAccess::OpenWindow(*this, *dialog);
    const State& state = *m_state;
    if (OnInitDialog()) FocusFirstTabStop(m_state->controls);
    QWidget* window = WindowAccess::Widget(*this);
    // OnInitDialog may have ended or destroyed the dialog. Nothing is shown then, but the call
    // still counts as a success.
    if (m_state->ended || window == nullptr) return true;
    window->show();
    if (state.child) window->raise();
    window->repaint();  // shown now, even while the handler that made it keeps working
    return true;
}

// Does not destroy anything, so a handler of this dialog can call it and carry on. The owner is
// released before the window hides, so that it can already take the activation. A modeless dialog
// is merely hidden and keeps its window until DestroyWindow.
void CDialog::EndDialog(int result) {
    m_state->result = result;
    m_state->ended = true;
    DialogAccess::ReleaseOwner(*this);
    if (QWidget* window = WindowAccess::Widget(*this)) window->hide();
    if (m_state->loop != nullptr) m_state->loop->quit();
}

bool CDialog::DestroyWindow() {
    State& state = *m_state;
    // Makes a second call harmless, such as the destructor's after DoModal has already destroyed
    // the window.
    if (!IsWindow()) return false;
    // Told first, while the controls are still attached and can be read.
    if (platform::ui::ModalObserver* observer = platform::ui::CurrentModalObserver())
        observer->Closing(*this);
    DialogAccess::ReleaseOwner(*this);
    platform::ui::RemoveOpenDialog(this);
    // Bound controls belong to the caller and are only detached, whereas the handles made by
    // GetDlgItem are deleted with the map. Pointers obtained from GetDlgItem for unbound controls
    // end here.
    for (auto& [id, control] : state.bound) WindowAccess::Detach(*control);
    state.bound.clear();
    state.handles.clear();
    state.controls.clear();
    // The widget lives on until its delayed deletion, perhaps longer than this object, to which
    // the router was given a reference; hence the router is closed before the window is let go.
    if (state.router) state.router->Close();
    // Fetched before Detach, which parts this object from its widget.
    QWidget* window = WindowAccess::Widget(*this);
    WindowAccess::Detach(*this);
    WindowAccess::Of(*this).systemMenu.reset();
    WindowAccess::Of(*this).menuBar.reset();
    // Later, because the widget may be in the middle of one of its own events.
    window->hide();
    window->deleteLater();
    return true;
}

CWnd* CDialog::GetDlgItem(int id) const {
    State& state = *m_state;
    // A bound control wins over a handle, even one handed out before the binding. Handles are made
    // on first request and kept, so repeated calls give the same pointer. Where a number occurs
    // twice in the template, the first control is taken.
    if (const auto bound = state.bound.find(id); bound != state.bound.end()) return bound->second;
    if (const auto handle = state.handles.find(id); handle != state.handles.end())
        return handle->second.get();
    for (const BuiltControl& control : state.controls) {
        if (control.id != id) continue;
        auto handle = std::make_unique<CWnd>();
        WindowAccess::Attach(*handle, control.widget, id, const_cast<CDialog*>(this));
        return state.handles.emplace(id, std::move(handle)).first->second.get();
    }
    return nullptr;
}

std::string CDialog::GetDlgItemText(int id) const {
    const CWnd* item = GetDlgItem(id);
    return item != nullptr ? item->GetWindowText() : std::string();
}

int CDialog::GetDlgItemText(int id, char* buffer, int n) const {
    if (const CWnd* item = GetDlgItem(id)) return item->GetWindowText(buffer, n);
    // An unknown number is copied as an empty text, so the caller's buffer does not keep its old
    // contents.
    return platform::ui::CopyBounded(std::string(), buffer, n);
}

void CDialog::SetDlgItemText(int id, const char* text) {
    if (CWnd* item = GetDlgItem(id)) item->SetWindowText(text);
}

bool CDialog::OnInitDialog() {
    return UpdateData(false);
}

void CDialog::OnOK() {
    // Runs while the controls still exist, so DoDataExchange can read them. Its outcome is not
    // checked: the dialog ends with IDOK regardless.
    UpdateData(true);
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::DoDataExchange(CDataExchange*) {}

bool CDialog::UpdateData(bool saveAndValidate) {
    CDataExchange exchange(this, saveAndValidate);
    DoDataExchange(&exchange);
    return true;
}

void CDialog::OnClose() {
    // Goes through the message map instead of calling OnCancel, so a handler for IDCANCEL sees the
    // close box as it sees the Cancel button.
    SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
}

void CDialog::OnSysCommand(UINT command, LPARAM) {
    QWidget* window = WindowAccess::Widget(*this);
    // The low four bits of a system command are reserved for the system and must be masked off
    // before comparing: 0xF012 becomes 0xF010.
    switch (command & 0xFFF0u) {
        case SC_CLOSE:
            SendMessage(WM_CLOSE);
            break;
        case SC_MINIMIZE:
            ShowWindow(SW_MINIMIZE);
            break;
        case SC_RESTORE:
            ShowWindow(SW_RESTORE);
            break;
        case SC_MOVE:
            // A widget has no window handle before its native window exists, nor usually when it
            // is embedded in another.
            if (window != nullptr && window->windowHandle() != nullptr)
                window->windowHandle()->startSystemMove();
            break;
        default:
            break;
    }
}

void CDialog::OnPaint() {}

HICON CDialog::OnQueryDragIcon() {
    return WindowAccess::Of(*this).bigIcon;
}

// Closing passes through here in stages: SC_CLOSE sends WM_CLOSE, that sends IDCANCEL, and that
// calls OnCancel, which ends the dialog. Each stage is a message of its own, so a derived class
// can step in at any of them.
void CDialog::DefaultHandling(Message& message) {
    switch (message.message) {
        case WM_COMMAND:
            // Only the number is compared, not the notification code, so a control numbered IDOK
            // triggers OnOK with any WM_COMMAND that arrives here.
            if (message.id == IDOK) {
                OnOK();
            } else if (message.id == IDCANCEL) {
                OnCancel();
            } else {
                CWnd::DefaultHandling(message);
            }
            break;
        case WM_CLOSE:
            OnClose();
            break;
        case WM_SYSCOMMAND:
            OnSysCommand(static_cast<UINT>(message.wParam), message.lParam);
            break;
        case WM_PAINT:
            OnPaint();
            break;
        case WM_QUERYDRAGICON:
            message.result = reinterpret_cast<LRESULT>(OnQueryDragIcon());
            break;
        default:
            CWnd::DefaultHandling(message);
            break;
    }
}

// ---- DialogAccess ----

void DialogAccess::OpenWindow(CDialog& dialog, const platform::DialogTemplate& resource) {
    CDialog::State& state = *dialog.m_state;
    // Clears what an earlier opening left behind. BeginModal sets `modal` only after this method
    // returns.
    state.child = resource.style & platform::kChild;
    state.modal = false;
    state.ended = false;
    state.result = -1;
    QWidget* parentWidget = nullptr;
    if (state.child) {
        QWidget* parent = state.parent != nullptr ? WindowAccess::Widget(*state.parent) : nullptr;
        const auto* parentDialog = qobject_cast<DialogWidget*>(parent);
        // A child inside another dialog goes into that dialog's client widget, not directly into
        // its window.
        parentWidget = parentDialog != nullptr ? parentDialog->Client() : parent;
    } else {
        // Must be looked up before AddOpenDialog below, or the dialog could find itself as the
        // topmost one.
        state.owner =
            state.parent != nullptr ? TopLevelOf(state.parent) : platform::ui::TopmostDialog();
        if (state.owner != nullptr) parentWidget = WindowAccess::Widget(*state.owner);
    }
    state.router = new DialogRouter(dialog);
    auto* window =
        new DialogWidget(state.router, parentWidget, FlagsFor(resource, parentWidget != nullptr));
    // The window needs the router in its constructor, so the router is made first and gets its
    // parent only now; from here on it is deleted with the window.
    state.router->setParent(window);
    if (state.child && (resource.style & platform::kModalFrame))
        window->setFrameStyle(QFrame::Panel | QFrame::Raised);
    state.controls = platform::ui::BuildDialog(resource, *window, *state.router);
    if (state.child) {
        // Template positions are in dialog units, which depend on the font, so the window must
        // exist before they can be turned into pixels.
        const QSize units = platform::ui::BaseUnits(window->font());
        window->move(platform::ui::ToPixels(resource.rect, units).topLeft());
    }
    WindowAccess::Attach(dialog, window, 0, state.child ? state.parent : state.owner);
    WindowAccess::Of(dialog).systemMenu = MakeSystemMenu(resource);
    if (QMenuBar* bar = window->MenuBar())
        WindowAccess::Of(dialog).menuBar = MenuAccess::OfBar(*bar);
    platform::ui::AddOpenDialog(&dialog);
}

bool DialogAccess::BeginModal(CDialog& dialog) {
    CDialog::State& state = *dialog.m_state;
    const platform::DialogTemplate* resource = platform::FindDialog(state.templateId);
    if (resource == nullptr || dialog.IsWindow()) return false;
    OpenWindow(dialog, *resource);
    state.modal = true;
    const bool focusFirst = dialog.OnInitDialog();
    if (state.ended) return true;  // ended before it was ever shown
    if (state.owner != nullptr) {
        // A count, because one owner may have several modal dialogs at once; ownerDisabled records
        // that this dialog has added its share.
        ++WindowAccess::Of(*state.owner).openModalsOwned;
        state.ownerDisabled = true;
    }
    QWidget* window = WindowAccess::Widget(dialog);
    // Set before show, as Qt ignores a change of modality on a visible window.
    window->setWindowModality(state.owner != nullptr ? Qt::WindowModal : Qt::NonModal);
    window->show();
    window->activateWindow();
    // Comes after show, because FocusFirstTabStop skips widgets that are not visible yet.
    if (focusFirst) FocusFirstTabStop(state.controls);
    return true;
}

void DialogAccess::ReleaseOwner(CDialog& dialog) {
    CDialog::State& state = *dialog.m_state;
    // Called by EndDialog and again by DestroyWindow; the flag makes sure the owner's count goes
    // down once only.
    if (!state.ownerDisabled) return;
    state.ownerDisabled = false;
    --WindowAccess::Of(*state.owner).openModalsOwned;
    if (QWidget* ownerWindow = WindowAccess::Widget(*state.owner)) ownerWindow->activateWindow();
}

int DialogAccess::FinishModal(CDialog& dialog) {
    dialog.DestroyWindow();
    // DestroyWindow leaves the result alone. It is still -1 when the wait finished without an
    // EndDialog.
    return dialog.m_state->result;
}

bool DialogAccess::Ended(const CDialog& dialog) {
    return dialog.m_state->ended;
}
bool DialogAccess::IsChild(const CDialog& dialog) {
    return dialog.m_state->child;
}
bool DialogAccess::IsModal(const CDialog& dialog) {
    return dialog.m_state->modal;
}
int DialogAccess::Result(const CDialog& dialog) {
    return dialog.m_state->result;
}
int DialogAccess::TemplateId(const CDialog& dialog) {
    return dialog.m_state->templateId;
}

DialogWidget* DialogAccess::Window(const CDialog& dialog) {
    return qobject_cast<DialogWidget*>(WindowAccess::Widget(dialog));
}

const std::vector<BuiltControl>& DialogAccess::Controls(const CDialog& dialog) {
    // Refers to the dialog's own list, which DestroyWindow empties; do not keep it beyond that.
    return dialog.m_state->controls;
}

// Works only after OpenWindow has filled the control list; a number that is not in it is ignored
// and the control stays unattached.
void DialogAccess::Bind(CDialog& dialog, int id, CWnd& control) {
    CDialog::State& state = *dialog.m_state;
    for (const BuiltControl& built : state.controls) {
        if (built.id != id) continue;
        WindowAccess::Attach(control, built.widget, id, &dialog);
        // Registers the State as the control's binding, the interface through which Forget is
        // reached.
        WindowAccess::Bind(control, &state);
        state.bound[id] = &control;
        return;
    }
}
