/*
 * Describes the main menu as constant tables, from items to popups to the one menu, which FindMenu
 * returns by its number.
 */
#include <array>

#include "res/ResourceIds.h"
#include "res/Resources.h"

namespace res {
namespace {

using namespace platform;

// A line between groups of items: it has no text, and its command number is 0.
constexpr MenuItem kSeparator{nullptr, 0};

// The text after the tab in Undo only shows the shortcut; the key itself is not bound here.
constexpr std::array kFileItems{
    MenuItem{"Reload tag", IDC_RELOAD_TAG},
    MenuItem{"Save tag", IDC_SAVE_TAG},
    MenuItem{"Remove tag", IDC_REMOVE_TAG},
    kSeparator,
    MenuItem{"Copy by tag fields", ID_FILE_COPY_BY_TAG_FIELDS},
    MenuItem{"Rename by tag", ID_FILE_RENAME_BY_TAG},
    MenuItem{"Tag from file name", ID_FILE_TAG_FROM_FILE_NAME},
    MenuItem{"Undo\tCtrl+Z", ID_FILE_UNDO},
    kSeparator,
    MenuItem{"Exit", ID_FILE_EXIT},
};

constexpr std::array kTagItems{
    MenuItem{"Cut tag", ID_TAG_CUT},
    MenuItem{"Copy tag", ID_TAG_COPY},
    MenuItem{"Paste tag", ID_TAG_PASTE},
};

constexpr std::array kHelpItems{
    MenuItem{"Sonvella help", ID_HELP_INDEX},
    MenuItem{"About", ID_HELP_ABOUT},
};

// The popups stand in the order given here.
constexpr std::array kMainMenuPopups{
    MenuPopup{"File", kFileItems},
    MenuPopup{"Tag", kTagItems},
    MenuPopup{"Help", kHelpItems},
};

constexpr MenuTemplate kMainMenu{IDR_MAINMENU, kMainMenuPopups};

}  // namespace

// The pointer refers to constant data and is never the caller's to free.
const MenuTemplate* FindMenu(int id) {
    return id == kMainMenu.id ? &kMainMenu : nullptr;
}

}  // namespace res
