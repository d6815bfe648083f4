#pragma once

#include <cstdint>

// The small vocabulary of the dialog framework: handles, message and notification
// numbers, flags and the notification records. Values follow the classic ones so
// that code written against them reads as it always has.

using UINT = unsigned int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

class IconHandle;
using HICON = IconHandle*;  // owned by the icon loader, never freed by callers
struct TreeItemHandle;
using HTREEITEM = TreeItemHandle*;
struct DeviceContextHandle;
using HDC = DeviceContextHandle*;

inline const HTREEITEM TVI_ROOT = reinterpret_cast<HTREEITEM>(-0x10000);
inline const HTREEITEM TVI_FIRST = reinterpret_cast<HTREEITEM>(-0x0FFFF);
inline const HTREEITEM TVI_LAST = reinterpret_cast<HTREEITEM>(-0x0FFFE);
inline const HTREEITEM TVI_SORT = reinterpret_cast<HTREEITEM>(-0x0FFFD);

constexpr WPARAM MAKEWPARAM(unsigned low, unsigned high) {
    return (low & 0xFFFFu) | ((high & 0xFFFFu) << 16);
}

struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

// Window messages that a message map can bind
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_ICONERASEBKGND = 0x0027;
inline constexpr UINT WM_QUERYDRAGICON = 0x0037;
inline constexpr UINT WM_NOTIFY = 0x004E;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_SYSCOMMAND = 0x0112;

// System commands (WM_SYSCOMMAND); the low four bits are the system's own
inline constexpr UINT SC_SIZE = 0xF000;
inline constexpr UINT SC_MOVE = 0xF010;
inline constexpr UINT SC_MINIMIZE = 0xF020;
inline constexpr UINT SC_MAXIMIZE = 0xF030;
inline constexpr UINT SC_CLOSE = 0xF060;
inline constexpr UINT SC_RESTORE = 0xF120;

// Control notifications (WM_COMMAND)
inline constexpr UINT BN_CLICKED = 0;
inline constexpr UINT BN_DOUBLECLICKED = 5;
inline constexpr UINT CBN_SELCHANGE = 1;
inline constexpr UINT EN_CHANGE = 0x0300;

// Common-control notifications (WM_NOTIFY)
inline constexpr UINT NM_CLICK = static_cast<UINT>(-2);
inline constexpr UINT NM_DBLCLK = static_cast<UINT>(-3);
inline constexpr UINT NM_RETURN = static_cast<UINT>(-4);
inline constexpr UINT LVN_ITEMCHANGED = static_cast<UINT>(-101);
inline constexpr UINT LVN_COLUMNCLICK = static_cast<UINT>(-108);
inline constexpr UINT TVN_SELCHANGED = static_cast<UINT>(-402);

// ShowWindow
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_RESTORE = 9;

// GetSystemMetrics
inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;

// Menus
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_SEPARATOR = 0x0800;

// List view: item states, item masks, GetNextItem flags, image lists, column formats
inline constexpr UINT LVIS_FOCUSED = 0x0001;
inline constexpr UINT LVIS_SELECTED = 0x0002;
inline constexpr UINT LVIF_TEXT = 0x0001;
inline constexpr UINT LVIF_IMAGE = 0x0002;
inline constexpr UINT LVIF_PARAM = 0x0004;
inline constexpr UINT LVIF_STATE = 0x0008;
inline constexpr int LVNI_ALL = 0x0000;
inline constexpr int LVNI_FOCUSED = 0x0001;
inline constexpr int LVNI_SELECTED = 0x0002;
inline constexpr int LVSIL_NORMAL = 0;
inline constexpr int LVSIL_SMALL = 1;
inline constexpr int LVCFMT_LEFT = 0;
inline constexpr int LVCFMT_RIGHT = 1;
inline constexpr int LVCFMT_CENTER = 2;

// Tree view and image lists
inline constexpr int TVSIL_NORMAL = 0;
inline constexpr UINT TVC_UNKNOWN = 0;
inline constexpr UINT TVC_BYMOUSE = 1;
inline constexpr UINT TVC_BYKEYBOARD = 2;
inline constexpr UINT ILC_MASK = 0x0001;
inline constexpr UINT ILC_COLOR4 = 0x0004;

inline constexpr int CB_ERR = -1;
inline constexpr int LB_ERR = -1;

// Notification records (WM_NOTIFY)
struct NMHDR {
    int idFrom;
    UINT code;
};

struct NMLISTVIEW : NMHDR {
    int iItem;  // -1 when the notification names no row
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;  // LVIF_* of what changed
    LPARAM lParam;  // the row's item data
};

// NM_CLICK, NM_DBLCLK and NM_RETURN of a list view; also readable as NMLISTVIEW
struct NMITEMACTIVATE : NMLISTVIEW {
    UINT uKeyFlags;
};

struct TVITEM {
    HTREEITEM hItem;
    LPARAM lParam;
};

struct NMTREEVIEW : NMHDR {
    UINT action;  // TVC_*
    TVITEM itemOld;
    TVITEM itemNew;
};

using NM_LISTVIEW = NMLISTVIEW;
using NM_TREEVIEW = NMTREEVIEW;
using PFNLVCOMPARE = int (*)(LPARAM, LPARAM, LPARAM);
