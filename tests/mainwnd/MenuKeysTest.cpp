#include <string>
#include <vector>

#include "tests/mainwnd/MainWindowFixture.h"

namespace {

using fixture::PrintTo;
using uitest::Key;

const std::vector<std::string> kMenus{"File", "Tag", "Help"};

class MenuKeysTest : public MainWindowFixture {};

struct OpeningKey {
    const char* name;
    Key key;
};

class MenuOpeningTest : public MenuKeysTest, public testing::WithParamInterface<OpeningKey> {};

// Wherever the focus is, the key opens the first menu with its first item active, and
// the same key closes it again and gives the focus back.
TEST_P(MenuOpeningTest, OpensTheFirstMenuFromAnyControlAndClosesIt) {
    WriteTagged("a.mp3", {.title = "Song"});
    StartWindow();
    m_driver.ClickRow(IDC_FILE_LIST, Row("a.mp3"));
    for (int control : {IDC_FILE_LIST, IDC_TITLE, IDC_GENRE, IDC_SAVE_TAG, IDC_DRIVE}) {
        SCOPED_TRACE(control);
        m_driver.Type(control, "");
        m_driver.PressKey(GetParam().key);
        EXPECT_EQ(m_driver.OpenMenu(), "File");
        EXPECT_EQ(m_driver.ActiveMenuItem(), m_driver.MenuItems("File").front());
        m_driver.PressKey(GetParam().key);
        EXPECT_EQ(m_driver.OpenMenu(), "");
        EXPECT_EQ(m_driver.FocusedControl(), control);
    }
    EXPECT_EQ(m_driver.Text(IDC_TITLE), "Song");
}

INSTANTIATE_TEST_SUITE_P(Keys, MenuOpeningTest,
                         testing::Values(OpeningKey{"F10", Key::F10}, OpeningKey{"Alt", Key::Alt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuKeysTest, LeftAndRightGoRoundTheMenusUpAndDownRoundTheItems) {
    StartWindow();
    m_driver.PressKey(Key::F10);
    std::vector<std::string> rightwards;
    for (std::size_t i = 0; i <= kMenus.size(); ++i) {
        rightwards.push_back(m_driver.OpenMenu());
        m_driver.PressKey(Key::Right);
    }
    EXPECT_EQ(rightwards, (std::vector<std::string>{"File", "Tag", "Help", "File"}));
    m_driver.PressKey(Key::Left);
    EXPECT_EQ(m_driver.OpenMenu(), "File");
    m_driver.PressKey(Key::Left);
    EXPECT_EQ(m_driver.OpenMenu(), "Help");

    std::vector<std::string> items = m_driver.MenuItems("Help");
    std::vector<std::string> downwards{m_driver.ActiveMenuItem()};
    for (std::size_t i = 0; i < items.size(); ++i) {
        m_driver.PressKey(Key::Down);
        downwards.push_back(m_driver.ActiveMenuItem());
    }
    items.push_back(items.front());
    EXPECT_EQ(downwards, items);
    m_driver.PressKey(Key::Up);
    EXPECT_EQ(m_driver.ActiveMenuItem(), items[items.size() - 2]);
    m_driver.PressKey(Key::Escape);
}

// Separators are passed over: every item of every menu can be reached.
TEST_F(MenuKeysTest, EveryItemOfEveryMenuIsReached) {
    StartWindow();
    for (const std::string& menu : kMenus) {
        for (int command : m_driver.MenuCommands(menu)) {
            if (command == 0) continue;
            EXPECT_TRUE(m_driver.ReachMenuItemWithKeys(command)) << menu << " " << command;
            m_driver.PressKey(Key::Escape);
        }
    }
    EXPECT_TRUE(WindowOpen());
}

// Esc leaves the menu and nothing else: the window stays, the focus is where it was,
// and the next Esc ends the program as it always does.
TEST_F(MenuKeysTest, EscClosesTheMenuAndNotTheWindow) {
    StartWindow();
    m_driver.Type(IDC_ARTIST, "Band");
    m_driver.PressKey(Key::Alt);
    m_driver.PressKey(Key::Right);
    EXPECT_EQ(m_driver.OpenMenu(), "Tag");
    m_driver.PressKey(Key::Escape);
    EXPECT_EQ(m_driver.OpenMenu(), "");
    EXPECT_TRUE(WindowOpen());
    EXPECT_EQ(m_driver.FocusedControl(), IDC_ARTIST);
    EXPECT_EQ(m_driver.Text(IDC_ARTIST), "Band");
    m_driver.PressKey(Key::Escape);
    EXPECT_FALSE(WindowOpen());
}

// Alt held for another key (Alt+Space, the system menu) opens no menu of the bar.
TEST_F(MenuKeysTest, AltWithAnotherKeyOpensNoMenu) {
    StartWindow();
    m_driver.SystemMenu(IDM_ABOUTBOX);
    EXPECT_EQ(m_driver.OpenMenu(), "");
    m_driver.PressKey(Key::Alt);
    EXPECT_EQ(m_driver.OpenMenu(), "File");
    m_driver.PressKey(Key::Escape);
}

struct KeyboardCommand {
    const char* name;
    int command;
    const char* caption;  // of the rename/copy dialog that it opens
};

class MenuCommandTest : public MenuKeysTest, public testing::WithParamInterface<KeyboardCommand> {};

// Enter on an item sends its command, as a click does: the only keyboard way to them.
TEST_P(MenuCommandTest, EnterOpensTheRenameDialog) {
    WriteTagged("a.mp3", {.title = "Song", .artist = "Band"});
    StartWindow();
    m_driver.ClickRow(IDC_FILE_LIST, Row("a.mp3"));
    bool shown = false;
    m_driver.InNextModal([&] {
        shown = true;
        EXPECT_EQ(m_driver.TopmostTemplateId(), IDD_RENAME_BY_TAGS);
        EXPECT_EQ(m_driver.Caption(), GetParam().caption);
        m_driver.PressEscape();
    });
    m_driver.ChooseMenuWithKeys(GetParam().command);
    EXPECT_TRUE(shown);
    EXPECT_EQ(m_driver.OpenMenu(), "");
    EXPECT_TRUE(WindowOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Items, MenuCommandTest,
    testing::Values(KeyboardCommand{"CopyByTagFields", ID_FILE_COPY_BY_TAG_FIELDS,
                                    "Copy by tag fields"},
                    KeyboardCommand{"RenameByTag", ID_FILE_RENAME_BY_TAG, "Rename by tag fields"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuKeysTest, EnterOnCopyTagFillsTheClipboard) {
    WriteTagged("a.mp3", {.title = "Song"});
    StartWindow();
    m_driver.ClickRow(IDC_FILE_LIST, Row("a.mp3"));
    m_driver.ChooseMenuWithKeys(ID_TAG_COPY);
    EXPECT_EQ(m_driver.Text(IDC_CLIP_TITLE), "Song");
}

// Ctrl+Z in an edit field takes back the typing, as edit fields do; from any
// other control it is Undo, and takes back the last save.
TEST_F(MenuKeysTest, CtrlZIsTheEditsOwnInAFieldAndUndoElsewhere) {
    const std::string original = fixture::Tagged({.title = "Song"});
    WriteFile("a.mp3", original);
    StartWindow();
    for (int control : {IDC_FILE_LIST, IDC_GENRE, IDC_SAVE_TAG, IDC_CLIP_TITLE}) {
        SCOPED_TRACE(control);
        m_driver.ClickRow(IDC_FILE_LIST, Row("a.mp3"));
        m_driver.SetText(IDC_TITLE, "Wrong");
        m_driver.Click(IDC_SAVE_TAG);
        const std::string saved = ReadFile("a.mp3");
        ASSERT_NE(saved, original);
        m_driver.Type(IDC_ARTIST, "typed");
        m_driver.PressKey(Key::CtrlZ);
        EXPECT_EQ(m_driver.Text(IDC_ARTIST), "");
        EXPECT_EQ(ReadFile("a.mp3"), saved);

        m_driver.Type(control, "");
        m_driver.PressKey(Key::CtrlZ);
        EXPECT_EQ(ReadFile("a.mp3"), original);
        EXPECT_EQ(m_driver.CellText(IDC_FILE_LIST, Row("a.mp3"), 1), "Song");
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(MenuKeysTest, EnterOnUndoTakesBackTheLastChange) {
    WriteTagged("a.mp3", {.title = "Song"});
    StartWindow();
    m_driver.ClickRow(IDC_FILE_LIST, Row("a.mp3"));
    m_driver.Click(IDC_REMOVE_TAG);
    ASSERT_EQ(ReadFile("a.mp3"), fixture::kAudio);
    EXPECT_EQ(m_driver.MenuItems("File")[7], "Undo remove tag (1 file)");
    m_driver.ChooseMenuWithKeys(ID_FILE_UNDO);
    EXPECT_EQ(ReadFile("a.mp3"), fixture::Tagged({.title = "Song"}));
    EXPECT_EQ(m_driver.MenuItems("File")[7], "Nothing to undo");
}

TEST_F(MenuKeysTest, EnterOnExitEndsTheWindow) {
    StartWindow();
    m_driver.ChooseMenuWithKeys(ID_FILE_EXIT);
    EXPECT_FALSE(WindowOpen());
}

}  // namespace
