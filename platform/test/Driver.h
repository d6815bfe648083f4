#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/WinTypes.h"

class CDialog;
class CWnd;

// Runs the program's dialogs offscreen and acts on them as a user would, through
// the real widgets (mouse clicks and key presses). Actions and reads address the
// topmost open dialog and its controls by number. Texts are in the program's code
// page unless a name says Utf8. While a Driver lives, message boxes are recorded
// and answered with OK, and modal dialogs never block: each runs the steps queued
// for it with InNextModal, and one that has none, or that is still open after
// them, fails the test and is cancelled.
namespace uitest {

struct MessageBoxRecord {
    bool owned;  // an owner window was given
    std::string text;
    std::string caption;  // "Error" when the caller gave none
};

// What the program's own message box showed (see ShowQtMessageBox).
struct ShownMessageBox {
    std::string caption;
    std::string text;
    bool plainText;
    bool warningIcon;
    bool okButtonOnly;
    bool onOwnerWindow;  // a window of the owner's, modal over it
    bool ownerDisabled;  // the owner answered IsWindowEnabled() false meanwhile
    int result;
};

// A control as drawn: its pixels as 0xRRGGBB, row by row.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

enum class Key { Alt, F1, F10, Left, Right, Up, Down, Home, End, Enter, Escape, Tab, CtrlZ };

struct TreeItem {
    std::string text;
    int image;
    int selectedImage;
};

class Driver {
  public:
    Driver();
    ~Driver();  // fails the test when a dialog that it started is still open
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Runs the steps of DoModal up to showing the dialog, and returns; the dialog
    // stays open for the actions below until it ends itself.
    void Start(CDialog& dialog);
    bool IsOpen(const CDialog& dialog) const;
    int Result(const CDialog& dialog) const;  // what ended it (-1 while open)
    // The steps run inside the next modal dialog, right after it shows. Nestable:
    // steps may queue steps for a dialog that they open.
    void InNextModal(std::function<void()> steps);
    // The steps run inside the next wait of a handler for the work pool, from the
    // event loop, as a call that another part of the system posted would run
    // there (see WorkWaitSteps).
    void WhileNextWorkWaits(std::function<void()> steps);

    // Dialogs
    CDialog* Topmost() const;       // the topmost open dialog, or nullptr
    int TopmostTemplateId() const;  // 0 when none is open
    std::string Caption() const;
    int OpenDialogCount() const;
    // What a control of the dialog of that template showed when the last such
    // dialog closed, such as a progress window that lives only inside a handler;
    // "" when none has closed.
    std::string TextWhenClosed(int templateId, int controlId) const;

    // Buttons, menus, keys
    void Click(int controlId);  // a push button; disabled ones ignore it
    void DoubleClick(int controlId);
    void ChooseMenu(int commandId);  // opens the menu bar's popup and picks the item
    // With the keys alone, as a user who reads the screen: F10, Right until the menu
    // that holds the command is open, Down until its item is active; false when that
    // was not reached. Choosing then presses Enter.
    bool ReachMenuItemWithKeys(int commandId);
    void ChooseMenuWithKeys(int commandId);
    void SystemMenu(UINT command);   // Alt+Space, then the item of that command
    void PressEnter(int controlId);  // focuses the control first
    void PressEnter();               // on the focused control
    void PressEscape();
    void PressTab();
    // A key pressed and released where the keyboard's events go: into the open menu,
    // else to the focused control of the topmost dialog. Key::Alt is Alt alone; a
    // key with Ctrl may be a shortcut of the window's, so the window is made active.
    void PressKey(Key key);
    void CloseBox();
    int FocusedControl() const;  // the focused control's number, 0 when none

    // Edits
    void Type(int controlId, const std::string& text);
    void TypeUtf8(int controlId, const std::string& utf8);
    void PasteUtf8(int controlId, const std::string& utf8);  // through the clipboard
    void SetText(int controlId, const std::string& text);    // select all, then type

    // Drop-down lists
    void SelectDropDown(int controlId, int index);
    void SelectDropDown(int controlId, const std::string& text);
    std::vector<std::string> DropDownEntries(int controlId) const;
    int DropDownSelection(int controlId) const;  // -1 when none

    // List views
    void ClickRow(int controlId, int row);
    void CtrlClickRow(int controlId, int row);
    void ShiftClickRow(int controlId, int row);
    void SelectAll(int controlId);  // Ctrl+A in the list: one user action
    void DoubleClickRow(int controlId, int row);
    void DoubleClickBelowLastRow(int controlId);
    void PressEnterInList(int controlId);
    void PressKeyInList(int controlId, Key key, bool shift = false);  // focuses the list first
    void ClickColumnHeader(int controlId, int column);
    int RowCount(int controlId) const;
    std::string CellText(int controlId, int row, int column) const;
    int RowImage(int controlId, int row) const;
    // The row's image as the list draws it on a screen of that device pixel ratio: the
    // list's image size times the ratio, in pixels.
    Picture RowImagePicture(int controlId, int row, double ratio) const;
    std::vector<std::string> ColumnHeadings(int controlId) const;
    int ColumnWidth(int controlId, int column) const;
    std::vector<int> SelectedRows(int controlId) const;  // as the view shows them
    int FocusedRow(int controlId) const;                 // -1 when none
    // Sorted inserts since the list was last emptied that searched for their
    // place: none when the program added the rows in the list's order.
    // -1 when there is no such list.
    int SearchedInserts(int controlId) const;

    // List boxes
    void ToggleListBoxItem(int controlId, int index);
    std::vector<std::string> ListBoxItems(int controlId) const;
    std::vector<int> ListBoxSelection(int controlId) const;

    // Tree views; a path is the item texts from the root item down
    void SelectTreeItem(int controlId, const std::vector<std::string>& path);
    void SelectTreeItem(int controlId, HTREEITEM item);
    std::vector<TreeItem> TreeChildren(int controlId, const std::vector<std::string>& path) const;
    std::vector<std::string> SelectedTreePath(int controlId) const;

    // Any control
    std::string Text(int controlId) const;
    bool IsEnabled(int controlId) const;
    bool IsVisible(int controlId) const;
    bool Exists(int controlId) const;
    // What a screen reader hears: the name from Qt's accessibility interface, UTF-8.
    std::string AccessibleName(int controlId) const;
    std::string AccessibleValue(int controlId) const;                    // what it holds, as heard
    std::vector<std::string> MenuItems(const std::string& popup) const;  // "" for separators
    std::vector<int> MenuCommands(const std::string& popup) const;       // 0 for separators
    std::string OpenMenu() const;        // the title of the menu bar's open menu, "" when none
    std::string ActiveMenuItem() const;  // the open menu's active item, "" when none
    std::vector<std::string> SystemMenuItems() const;
    // The sizes for which the top dialog's window icon holds an image of its own, and the
    // image that it gives for a size.
    std::vector<int> WindowIconSizes() const;
    Picture WindowIconPicture(int size) const;

    // Message boxes
    const std::vector<MessageBoxRecord>& MessageBoxes() const;
    void ClearMessageBoxes();
    // The next message box stays open while these steps act on the other windows,
    // as a user may do while an ownerless box is shown; then it is answered.
    void WhileNextMessageBoxOpen(std::function<void()> steps);
    // Shows a box through the Qt presenter that the program uses, reads what it
    // shows, and presses OK.
    ShownMessageBox ShowQtMessageBox(const CWnd* owner, const char* text, const char* caption);

    // Saves the dialog as it shows now; false when it could not be written.
    bool SaveAsPng(const std::string& path) const;  // the topmost dialog
    bool SaveAsPng(const CDialog& dialog, const std::string& path) const;
    Picture Grab(int controlId) const;  // empty when there is no such control

  private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace uitest
