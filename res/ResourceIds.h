#pragma once

#include "platform/CommandIds.h"

// Resource numbers shared by the templates, the string table and the code.

// Dialogs and menu
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDD_SONVELLA_DIALOG = 102;
inline constexpr int IDR_MAINMENU = 138;
inline constexpr int IDD_RENAME_BY_TAGS = 139;
inline constexpr int IDD_SELECT_DIR = 140;
inline constexpr int IDD_PROGRESS = 144;
inline constexpr int IDD_TAG_FROM_FILE_NAME = 147;
inline constexpr int IDD_HELP = 148;

// Icons
inline constexpr int IDR_MAINFRAME = 128;
inline constexpr int IDI_FILE_TAGGED = 132;
inline constexpr int IDI_FILE_UNTAGGED = 133;
inline constexpr int IDI_FOLDER = 135;
inline constexpr int IDI_FILE_LOCKED = 136;
inline constexpr int IDI_FOLDER_OPEN = 141;
inline constexpr int IDI_DRIVE = 142;
inline constexpr int IDI_COPYING = 145;
inline constexpr int IDI_FOLDER_UP = 146;

// Strings
inline constexpr int IDS_ABOUTBOX = 101;
inline constexpr int IDS_GENRE_FIRST = 251;  // 251 + genre byte, for 0..254
inline constexpr int IDS_GENRE_COUNT = 255;  // genre 255 (no genre) has no string
inline constexpr int IDS_COLUMN_NAME = 506;
inline constexpr int IDS_COLUMN_TITLE = 507;
inline constexpr int IDS_COLUMN_ARTIST = 508;
inline constexpr int IDS_COLUMN_ALBUM = 509;
inline constexpr int IDS_COLUMN_YEAR = 510;
inline constexpr int IDS_COLUMN_GENRE = 511;
inline constexpr int IDS_COLUMN_COMMENT = 512;
inline constexpr int IDS_DRIVE_NOT_READY = 513;
inline constexpr int IDS_READ_ERROR = 514;
inline constexpr int IDS_ACCESS_DENIED = 515;
inline constexpr int IDS_UNABLE_TO_WRITE_TAG = 516;
inline constexpr int IDS_NO_FILES_TO_RENAME = 517;
inline constexpr int IDS_NO_FILES_CAPTION = 518;
inline constexpr int IDS_PLAN_TOO_LARGE = 519;
inline constexpr int IDS_RENAME_OK = 520;
inline constexpr int IDS_COPY_OK = 521;
inline constexpr int IDS_RENAME_CAPTION = 522;
inline constexpr int IDS_COPY_CAPTION = 523;
inline constexpr int IDS_NOT_MOVED = 524;
inline constexpr int IDS_NOT_COPIED = 525;
inline constexpr int IDS_MORE_NOT_DONE = 526;
inline constexpr int IDS_FOLDER_TOO_LONG = 527;
// Why a move or a copy failed, after the file's path.
inline constexpr int IDS_REASON_NAME_TAKEN = 540;
inline constexpr int IDS_REASON_NO_PERMISSION = 541;
inline constexpr int IDS_REASON_DISK_FULL = 542;
inline constexpr int IDS_REASON_TOO_LARGE = 543;
inline constexpr int IDS_REASON_DRIVE_REFUSES = 544;
inline constexpr int IDS_REASON_CHANGED = 545;
inline constexpr int IDS_REASON_NOT_A_SONG = 546;
inline constexpr int IDS_REASON_NOT_FOUND = 547;
inline constexpr int IDS_REASON_NAME_TOO_LONG = 548;
inline constexpr int IDS_REASON_IN_USE = 549;
inline constexpr int IDS_REASON_READ_WRITE_ERROR = 550;
inline constexpr int IDS_REASON_NAME_NOT_HELD = 553;
inline constexpr int IDS_NAMES_GIVEN_BACK = 551;
inline constexpr int IDS_NAMES_GIVEN_BACK_CAPTION = 552;
inline constexpr int IDS_FILL_OK = 560;
inline constexpr int IDS_FILL_OK_ONE = 561;
inline constexpr int IDS_COLUMN_NOTE = 562;
inline constexpr int IDS_FILL_NO_MATCH = 563;
inline constexpr int IDS_FILL_NOT_FOUND = 564;
inline constexpr int IDS_FILL_CUT = 565;
inline constexpr int IDS_FILL_UNKNOWN_GENRE = 566;
inline constexpr int IDS_NO_FILES_TO_FILL = 567;
inline constexpr int IDS_FILL_TOO_LARGE = 568;
// Undo: the menu item, the report and the progress window.
inline constexpr int IDS_UNDO_NOTHING = 600;
inline constexpr int IDS_UNDO_ITEM = 601;
inline constexpr int IDS_UNDO_FILES = 602;
inline constexpr int IDS_UNDO_ONE_FILE = 603;
inline constexpr int IDS_UNDO_SAVE_TAG = 604;
inline constexpr int IDS_UNDO_REMOVE_TAG = 605;
inline constexpr int IDS_UNDO_CUT = 606;
inline constexpr int IDS_UNDO_TAG_FROM_FILE_NAME = 607;
inline constexpr int IDS_UNDO_RENAME = 608;
inline constexpr int IDS_UNDO_COPY = 609;
inline constexpr int IDS_NOT_UNDONE = 610;
inline constexpr int IDS_UNDO_REASON_CHANGED = 611;
inline constexpr int IDS_UNDO_PROGRESS = 612;
inline constexpr int IDS_UNDO_PROGRESS_TO = 613;
// The help text: the strings from the first to the last, one after another.
inline constexpr int IDS_HELP_FIRST = 580;
inline constexpr int IDS_HELP_LAST = 594;
// The genre strings end where the column titles begin.
static_assert(IDS_GENRE_FIRST + IDS_GENRE_COUNT == IDS_COLUMN_NAME);

// Standard commands
inline constexpr int ID_HELP_INDEX = 9;
inline constexpr int IDM_ABOUTBOX = 0x0010;  // system-menu command

// Main window controls (dialog 102)
inline constexpr int IDC_FILE_LIST = 1001;
inline constexpr int IDC_TITLE = 1002;
inline constexpr int IDC_ARTIST = 1003;
inline constexpr int IDC_ALBUM = 1004;
inline constexpr int IDC_YEAR = 1005;
inline constexpr int IDC_COMMENT = 1006;
inline constexpr int IDC_GENRE = 1007;
inline constexpr int IDC_SAVE_TAG = 1008;
inline constexpr int IDC_REMOVE_TAG = 1009;
inline constexpr int IDC_RELOAD_TAG = 1010;
inline constexpr int IDC_DRIVE = 1014;
inline constexpr int IDC_PATH_FRAME = 1017;
inline constexpr int IDC_TITLE_LABEL = 1021;
inline constexpr int IDC_ARTIST_LABEL = 1022;
inline constexpr int IDC_ALBUM_LABEL = 1023;
inline constexpr int IDC_YEAR_LABEL = 1024;
inline constexpr int IDC_COMMENT_LABEL = 1025;
inline constexpr int IDC_TAG_FRAME = 1026;
inline constexpr int IDC_GENRE_LABEL = 1027;
inline constexpr int IDC_CLIP_TITLE = 1046;  // each clipboard field is its editor field + 44
inline constexpr int IDC_CLIP_ARTIST = 1047;
inline constexpr int IDC_CLIP_ALBUM = 1048;
inline constexpr int IDC_CLIP_YEAR = 1049;
inline constexpr int IDC_CLIP_COMMENT = 1050;
inline constexpr int IDC_CLIP_GENRE = 1051;

// Rename/copy dialog (139), folder picker (140), progress window (144)
inline constexpr int IDC_FORMAT = 1020;
inline constexpr int IDC_PLAN_LIST = 1038;
inline constexpr int IDC_BROWSE = 1040;
inline constexpr int IDC_DEST_DIR = 1041;
inline constexpr int IDC_DIR_TREE = 1042;
inline constexpr int IDC_PROGRESS_ACTION = 1043;  // "Copying file"
inline constexpr int IDC_PROGRESS_TO = 1044;
inline constexpr int IDC_PROGRESS_FROM = 1045;
inline constexpr int IDC_PROGRESS_TO_LABEL = 1053;  // "to"

// Tag from file name (147); its format edit is the rename's number
inline constexpr int IDC_FILL_LIST = 1052;
// Help window (148)
inline constexpr int IDC_HELP_TEXT = 1060;

// Menu commands (menu 138); the buttons of the same number send the same command
inline constexpr int ID_FILE_COPY_BY_TAG_FIELDS = 32774;
inline constexpr int ID_FILE_EXIT = 32779;
inline constexpr int ID_TAG_CUT = 32780;
inline constexpr int ID_TAG_COPY = 32781;
inline constexpr int ID_TAG_PASTE = 32782;
inline constexpr int ID_HELP_ABOUT = 32793;
inline constexpr int ID_FILE_RENAME_BY_TAG = 32795;
inline constexpr int ID_FILE_TAG_FROM_FILE_NAME = 32796;
inline constexpr int ID_FILE_UNDO = 32797;
