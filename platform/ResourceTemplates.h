#pragma once

#include <span>

// Resources as plain data, the shapes a program's dialog templates, menus and icons
// take; the framework builds widgets from them.
namespace platform {

// A rectangle in dialog units.
struct Rect {
    int x, y, cx, cy;
};

enum class ControlKind {
    PushButton,
    GroupBox,
    Label,  // static text
    Icon,   // static icon; ControlTemplate::iconId names it
    Edit,
    DropDownList,  // combo box with a drop-down list
    ListBox,
    ListView,
    TreeView,
};

// Control styles that matter to the program; only the named bits exist.
enum ControlStyle : unsigned {
    kTabStop = 1u << 0,
    kDefaultButton = 1u << 1,
    kMultiLine = 1u << 2,
    kCentered = 1u << 3,
    kNotify = 1u << 4,
    kReadOnly = 1u << 5,
    kBorder = 1u << 6,
    kStaticEdge = 1u << 7,
    kSunken = 1u << 8,  // sunken static or client edge
    kAutoHScroll = 1u << 9,
    kVScroll = 1u << 10,
    kHScroll = 1u << 11,
    kDisableNoScroll = 1u << 12,
    kNoIntegralHeight = 1u << 13,
    kSorted = 1u << 14,  // combo box / list box keep entries sorted
    kReport = 1u << 15,  // list view report style
    kShowSelAlways = 1u << 16,
    kSortAscending = 1u << 17,  // list view places rows by their text
    kMultipleSel = 1u << 18,    // list box: a click toggles one item; list view: several rows
    kTransparent = 1u << 19,
    kMultiColumn = 1u << 20,
    kUseTabStops = 1u << 21,
    kHasButtons = 1u << 22,
    kHasLines = 1u << 23,
    kLinesAtRoot = 1u << 24,
    kNoDragDrop = 1u << 25,
};

struct ControlTemplate {
    ControlKind kind;
    int id;            // -1 for controls without a number
    const char* text;  // 8-bit text in the program's code page; "" when none
    Rect rect;
    unsigned style;
    int iconId = 0;
};

enum DialogStyle : unsigned {
    kPopup = 1u << 0,
    kChild = 1u << 1,
    kVisible = 1u << 2,
    kCaption = 1u << 3,
    kSysMenu = 1u << 4,
    kMinimizeBox = 1u << 5,
    kModalFrame = 1u << 6,
    kAppWindow = 1u << 7,
};

struct DialogTemplate {
    int id;
    const char* caption;
    Rect rect;
    unsigned style;
    const char* fontName;
    int fontPoints;
    int menuId;  // 0 when the dialog has no menu
    std::span<const ControlTemplate> controls;
};

struct MenuItem {
    const char* text;  // nullptr for a separator
    int command;
};

struct MenuPopup {
    const char* text;
    std::span<const MenuItem> items;
};

struct MenuTemplate {
    int id;
    std::span<const MenuPopup> popups;
};

// An icon as one drawing, SVG text, that the framework makes at the size of each place
// and screen.
struct IconTemplate {
    int id;
    const char* svg;
};

}  // namespace platform
