/*
 * Describes the program's windows as constant tables and finds one by its number. Small helpers
 * build the single controls, one array collects the controls of each window, and kDialogs joins
 * each array with a title, size, style, font and menu. FindDialog searches that last table, so a
 * new window needs its array, an entry in kDialogs and its number in ResourceIds.h. Rectangles are
 * left, top, width and height, relative to the window that holds them.
 */
#include <array>

#include "res/ResourceIds.h"
#include "res/Resources.h"

namespace res {
namespace {

using namespace platform;

// For controls that the code has no need to address. Several controls of one window share it, so a
// lookup by this number could not tell them apart; a control whose text or state is to change
// needs a number of its own.
constexpr int kNoId = -1;
// Every entry of kDialogs uses this font and the size below. The rectangles are laid out for them,
// so a larger font can cut off labels that are only as wide as their text.
constexpr const char* kFont = "MS Sans Serif";
constexpr int kFontPoints = 8;

// Every push button, edit, list and drop-down of the program is a tab stop.
constexpr ControlTemplate Button(int id, const char* text, Rect rect, unsigned style = 0) {
    // The tab stop is added to whatever style the caller gives: kDefaultButton becomes
    // kDefaultButton | kTabStop, and a button without a style still gets kTabStop.
    return {ControlKind::PushButton, id, text, rect, style | kTabStop};
}
// Leaves the text empty, as such a control gets its content at run time. The style has no default,
// so each use has to spell out its borders and scroll bars.
constexpr ControlTemplate Input(ControlKind kind, int id, Rect rect, unsigned style) {
    return {kind, id, "", rect, style | kTabStop};
}
// Goes through Input, which adds the tab stop, so read-only edits can be reached with Tab too.
constexpr ControlTemplate Edit(int id, Rect rect, unsigned style) {
    return Input(ControlKind::Edit, id, rect, style);
}
// Gets no tab stop, unlike the controls built by Button and Input.
constexpr ControlTemplate Label(int id, const char* text, Rect rect, unsigned style = 0) {
    return {ControlKind::Label, id, text, rect, style};
}
// A frame is a control beside the ones it surrounds, not their parent: their rectangles count from
// the window's corner, not from the frame's.
constexpr ControlTemplate Group(int id, const char* text, Rect rect, unsigned style = 0) {
    return {ControlKind::GroupBox, id, text, rect, style};
}
// The icon's number goes into the last field, not into the control's own number, which stays
// kNoId. An icon therefore can't be addressed by its IDI_ or IDR_ constant.
constexpr ControlTemplate Icon(int iconId, Rect rect) {
    return {ControlKind::Icon, kNoId, "", rect, 0, iconId};
}

// The icon stands over the six empty lines.
constexpr const char* kAboutText =
    "Sonvella v.1.0\n\n\n\n\n\n\n"
    "Written by the Sonvella developers\n"
    "Feedback: sonvella@example.org\n"
    "\n"
    "GOOD TAGGING !";

constexpr std::array kAboutControls{
    Button(IDOK, "OK", {53, 121, 50, 14}, kDefaultButton),
    Group(kNoId, "", {7, 7, 142, 110}),
    Label(kNoId, kAboutText, {14, 19, 128, 94}, kCentered),
    Icon(IDR_MAINFRAME, {64, 39, 21, 20}),
};

// Shared by the five edits of the tag frame; the genre is a drop-down with its own style.
constexpr unsigned kTagEdit = kBorder | kAutoHScroll;
// The user can't type into these fields; their content comes from the code.
constexpr unsigned kClipboardField = kReadOnly | kStaticEdge | kAutoHScroll;

// The captions of the tag frame have numbers, so code can reach each of them, while those of the
// clipboard frame share kNoId. The Copy, Cut and Paste buttons and the three tag buttons carry the
// same numbers as their menu items, so renumbering one side alone would part the two. The height
// of a drop-down includes its opened list: the drive box runs from 11 to 125, across the file list
// that starts at 27.
constexpr std::array kMainControls{
    Group(IDC_PATH_FRAME, "c:\\*.mp3", {1, 1, 224, 217}),
    Group(IDC_TAG_FRAME, "MP3 Tag:", {229, 1, 162, 129}, kNotify),
    Input(ControlKind::DropDownList, IDC_DRIVE, {134, 11, 87, 114},
          kVScroll | kDisableNoScroll | kNoIntegralHeight),
    Input(ControlKind::ListView, IDC_FILE_LIST, {6, 27, 214, 186},
          kReport | kShowSelAlways | kSortAscending | kMultipleSel | kStaticEdge),
    Edit(IDC_TITLE, {255, 10, 130, 12}, kTagEdit),
    Edit(IDC_ARTIST, {255, 25, 130, 12}, kTagEdit),
    Edit(IDC_ALBUM, {255, 40, 130, 12}, kTagEdit),
    Edit(IDC_YEAR, {255, 55, 30, 12}, kTagEdit),
    Input(ControlKind::DropDownList, IDC_GENRE, {320, 55, 65, 63}, kSorted | kVScroll),
    Edit(IDC_COMMENT, {265, 70, 120, 12}, kTagEdit),
    Button(IDC_SAVE_TAG, "Save tag", {233, 86, 48, 19}),
    Button(IDC_REMOVE_TAG, "Remove tag", {285, 86, 48, 19}),
    Button(IDC_RELOAD_TAG, "Reload tag", {337, 86, 48, 19}, kMultiLine),
    Label(IDC_TITLE_LABEL, "Title:", {232, 12, 16, 8}),
    Label(IDC_ARTIST_LABEL, "Artist:", {232, 27, 18, 8}),
    Label(IDC_ALBUM_LABEL, "Album:", {232, 41, 22, 8}),
    Label(IDC_YEAR_LABEL, "Year:", {232, 56, 18, 8}),
    Label(IDC_GENRE_LABEL, "Genre:", {295, 57, 22, 8}),
    Label(IDC_COMMENT_LABEL, "Comment:", {232, 72, 32, 8}),
    Group(kNoId, "Tag clipboard", {229, 131, 162, 88}),
    Label(kNoId, "Title:", {235, 143, 16, 8}),
    Label(kNoId, "Artist:", {235, 157, 18, 8}),
    Label(kNoId, "Album:", {236, 173, 22, 8}),
    Label(kNoId, "Year:", {236, 189, 18, 8}),
    Label(kNoId, "Genre:", {303, 189, 22, 8}),
    Label(kNoId, "Comment:", {237, 204, 32, 8}),
    Edit(IDC_CLIP_TITLE, {261, 141, 124, 12}, kClipboardField),
    Edit(IDC_CLIP_ARTIST, {261, 156, 124, 12}, kClipboardField),
    Edit(IDC_CLIP_ALBUM, {261, 171, 124, 12}, kClipboardField),
    Edit(IDC_CLIP_YEAR, {261, 187, 38, 12}, kClipboardField),
    Edit(IDC_CLIP_GENRE, {327, 187, 58, 12}, kClipboardField),
    Edit(IDC_CLIP_COMMENT, {271, 202, 114, 12}, kClipboardField),
    Button(ID_TAG_COPY, "Copy", {285, 108, 48, 19}),
    Button(ID_TAG_CUT, "Cut", {233, 108, 48, 19}),
    Button(ID_TAG_PASTE, "Paste", {337, 108, 48, 19}),
};

// The tab parts the two columns. The help text in Strings.cpp explains the same placeholders, so a
// change of their meaning has to be made in both places.
constexpr const char* kPlaceholderHelp =
    "%1 - ID3 Artist\t%5 - ID3 Comment\n"
    "%2 - ID3 Title\t%6 - ID3 Genre\n"
    "%3 - ID3 Album\t%7 - Filename\n"
    "%4 - ID3 Year\t%8 - Number";

// The blanks place "New filename" over the list's second column.
constexpr const char* kPlanHeading =
    "Old filename                                             New filename";

// The text of OK is the same as IDS_RENAME_OK and its blanks centre the first line, so both copies
// should change together. The list, the format edit and the browse button all end at 271, for
// example 7 + 264 and 258 + 13. The destination has a number, unlike the captions around it,
// because its text depends on the folder chosen.
constexpr std::array kRenameControls{
    Button(IDOK, "  Rename\nunselected", {166, 198, 50, 23},
           kDefaultButton | kMultiLine | kCentered),
    Button(IDCANCEL, "Cancel", {221, 198, 50, 23}),
    Input(ControlKind::ListBox, IDC_PLAN_LIST, {7, 13, 264, 144},
          kMultipleSel | kUseTabStops | kMultiColumn | kNotify | kBorder | kVScroll | kHScroll),
    Label(kNoId, kPlaceholderHelp, {7, 188, 131, 31}, kTransparent),
    Edit(IDC_FORMAT, {100, 174, 171, 12}, kBorder | kAutoHScroll),
    Label(kNoId, "Type new filename(s) format:", {7, 176, 91, 8}),
    Label(kNoId, kPlanHeading, {7, 2, 172, 8}),
    Label(kNoId, "Destination directory:", {7, 161, 67, 8}),
    Label(IDC_DEST_DIR, "c:\\", {80, 160, 174, 11}, kSunken),
    Button(IDC_BROWSE, "...", {258, 160, 13, 11}),
};

// %7 and %8 stand for text that the names hold and the tags do not.
constexpr const char* kFillPlaceholderHelp =
    "%1 - ID3 Artist\t%5 - ID3 Comment\n"
    "%2 - ID3 Title\t%6 - ID3 Genre\n"
    "%3 - ID3 Album\t%7 - Skipped text\n"
    "%4 - ID3 Year\t%8 - Skipped number";

// The rename dialog's layout, the preview where its list and destination were.
constexpr std::array kTagFromFileNameControls{
    Button(IDOK, "Write\n0 files", {166, 198, 50, 23}, kDefaultButton | kMultiLine | kCentered),
    Button(IDCANCEL, "Cancel", {221, 198, 50, 23}),
    Input(ControlKind::ListView, IDC_FILL_LIST, {7, 7, 264, 160},
          kReport | kShowSelAlways | kMultipleSel | kBorder),
    Label(kNoId, kFillPlaceholderHelp, {7, 188, 131, 31}, kTransparent),
    Edit(IDC_FORMAT, {100, 174, 171, 12}, kBorder | kAutoHScroll),
    Label(kNoId, "Type filename(s) format:", {7, 176, 91, 8}),
};

// A margin of 3 runs around the controls: the tree ends at 3 + 148 = 151 in a window 154 high, and
// the buttons at 133 + 50 = 183 in one 186 wide.
constexpr std::array kSelectDirControls{
    Button(IDOK, "OK", {133, 3, 50, 14}, kDefaultButton),
    Button(IDCANCEL, "Cancel", {133, 19, 50, 14}),
    Input(ControlKind::TreeView, IDC_DIR_TREE, {3, 3, 125, 148},
          kHasButtons | kHasLines | kLinesAtRoot | kNoDragDrop | kSunken),
};

// The labels with numbers can be given new text while the work goes on; the two paths start empty.
// The action label is only 37 wide, so a replacement for "Copying file" has to be about as short.
constexpr std::array kProgressControls{
    Icon(IDI_COPYING, {7, 3, 21, 20}),
    Label(IDC_PROGRESS_ACTION, "Copying file", {37, 9, 37, 8}),
    Label(IDC_PROGRESS_FROM, "", {7, 29, 257, 8}),
    Label(IDC_PROGRESS_TO_LABEL, "to", {7, 38, 8, 8}),
    Label(IDC_PROGRESS_TO, "", {7, 49, 257, 10}),
};

// The help text scrolls in a read-only box; OK, Enter and Esc close the window.
constexpr std::array kHelpControls{
    Edit(IDC_HELP_TEXT, {7, 7, 296, 196}, kMultiLine | kReadOnly | kBorder | kVScroll),
    Button(IDOK, "OK", {130, 209, 50, 14}, kDefaultButton),
};

// The main window and the progress window do not use this: the first adds a minimize box, and the
// second is a child without a caption, hence its empty title.
constexpr unsigned kModalDialog = kPopup | kCaption | kSysMenu | kModalFrame;

// The 0 before the controls means no menu; only the main window names one, and it is the number
// that FindMenu answers to. Each dialog number should stand here once, since the search stops at
// the first match.
constexpr std::array kDialogs{
    DialogTemplate{IDD_ABOUTBOX,
                   "About...",
                   {0, 0, 156, 142},
                   kModalDialog,
                   kFont,
                   kFontPoints,
                   0,
                   kAboutControls},
    DialogTemplate{IDD_SONVELLA_DIALOG,
                   "Sonvella v1.0",
                   {0, 0, 395, 221},
                   kPopup | kVisible | kCaption | kSysMenu | kMinimizeBox | kAppWindow,
                   kFont,
                   kFontPoints,
                   IDR_MAINMENU,
                   kMainControls},
    DialogTemplate{IDD_RENAME_BY_TAGS,
                   "Rename/copy by tags",
                   {0, 0, 278, 223},
                   kModalDialog,
                   kFont,
                   kFontPoints,
                   0,
                   kRenameControls},
    DialogTemplate{IDD_SELECT_DIR,
                   "Select destination directory",
                   {0, 0, 186, 154},
                   kModalDialog,
                   kFont,
                   kFontPoints,
                   0,
                   kSelectDirControls},
    DialogTemplate{IDD_PROGRESS,
                   "",
                   {0, 0, 271, 62},
                   kChild | kVisible | kModalFrame,
                   kFont,
                   kFontPoints,
                   0,
                   kProgressControls},
    DialogTemplate{IDD_TAG_FROM_FILE_NAME,
                   "Tag from file name",
                   {0, 0, 278, 223},
                   kModalDialog,
                   kFont,
                   kFontPoints,
                   0,
                   kTagFromFileNameControls},
    DialogTemplate{IDD_HELP,
                   "Sonvella help",
                   {0, 0, 310, 230},
                   kModalDialog,
                   kFont,
                   kFontPoints,
                   0,
                   kHelpControls},
};

}  // namespace

const DialogTemplate* FindDialog(int id) {
    // Taken by reference because the address is returned: it points into the constant table and
    // stays valid for the whole run, where the address of a copy would not.
    for (const DialogTemplate& dialog : kDialogs) {
        if (dialog.id == id) return &dialog;
    }
    // Not an error here: the caller has to check for an unknown number.
    return nullptr;
}

}  // namespace res
