#pragma once
// The main window's message map as data: every command, toolbar button, menu
// item, accelerator key, control notification and window message that
// reaches MainDialog, one entry a line, with the number by which other code
// reaches it. Menus, accelerators and the dispatch point are built from it
// (MainMenus.h, CommandDispatch.h).
#include <span>

enum class CommandKind {
    WindowEvent,    // a window message, handled by an event override of the window
    ControlEvent,   // a control's notification (id = the control number)
    PrivateMessage, // a message from a view or a worker (id = n of WM_USER+n)
    Command,        // a numbered command
    CommandRange,   // the numbered commands id .. lastId (the Database menu items)
    MenuButton,     // a toolbar button that opens a popup menu instead of sending a command
};

enum class CommandSource {
    Window,
    Control,
    View,
    Worker,
    Toolbar,
    FilterMenu,
    SortMenu,
    GroupSortMenu, // the Collections submenu of the Sort menu
    ContextMenu,
    DatabaseMenu,
    Key,
    None, // reached only from code
};

struct CommandEntry
{
    CommandKind kind;
    int id;
    int lastId; // the last id of a range; id otherwise
    CommandSource source;
    // The message or notification name, the toolbar caption, the English menu
    // text or the key as the user reads it.
    const char16_t* name;
    // Accelerators: the key sequences in Qt's portable text, "; " between two
    // keys of one command; nullptr for other entries.
    const char* keys;
    // Runs only while no modal dialog of the program is open over the main window.
    bool whenNoPopup;
    // Filter code (filter commands), column id (sort commands), group-sort
    // mode (32942-32945); -1 for none.
    int argument;
    const char16_t* action; // what happens, in a few words
};

// Numbers of the commands that code names; the rest are reached through the table.
namespace Cmd {
enum : int {
    Add = 127, Edit = 1538, Insert = 1145, Delete = 3, Play = 1146, Search = 5, Back = 1570,
    Print = 1059, Export = 1060, HardDisk = 32789, Options = 1062, ViewMode = 1217, TvMode = 1220,
    Random = 6, Statistics = 1066, About = 1061, Exit = 12988,
    FilterButton = 1058, SortButton = 1065, DatabaseButton = 129,
    ToggleToolbar = 1467, ToggleDetails = 1176, ClearQuickSearch = 1468,
    HideAdult = 32987, InvertSelection = 32852, RepeatLastSearch = 32787,
    ReverseSort = 32881, SecondarySort = 32875,
    GroupSortTitle = 32942, GroupSortNumber = 32943, GroupSortYearUp = 32944,
    GroupSortYearDown = 32945, GroupSortNone = 32946,
    CopyCover = 32954, PosterSlideShow = 32955,
    DatabaseFirst = 33000, DatabaseLast = 33100,
    RandomKey = 32798, RandomF7 = 32980, RandomShortcut = 32991,
    Refresh = 32973, EnterKey = 32886, EscapeKey = 32828, FullScreen = 32917,
    HomeKey = 32832, ShiftHomeKey = 32909, RightKey = 32838, ShiftRightKey = 32904,
    // Context menu items of their own; the first four run the command they stand for.
    ContextEdit = 32824, ContextAdd = 32895, ContextInsert = 32890, ContextFullScreen = 32919,
    ContextPlay = 32825, OpenMediaLocation = 32912, SearchWebForTitle = 32939, ShowPoster = 32928, ShowCollections = 32972,
};
} // namespace Cmd

// The whole map in its order: 146 entries of the message map, the 20 items of
// the context menu that the map does not name, then the three menu buttons
// of the toolbar.
std::span<const CommandEntry> CommandTable();

// The command entry (Command, CommandRange or MenuButton) that holds the id;
// nullptr when there is none.
const CommandEntry* FindCommand(int id);

// One toolbar button: its command, caption, text number, icon file of a skin
// and the built-in icon used when the skin has none. In toolbar order.
struct ToolbarButtonEntry
{
    int id;
    const char16_t* caption;
    int textNumber;
    const char16_t* iconFile;
    int iconResource;
};

std::span<const ToolbarButtonEntry> ToolbarButtons();
