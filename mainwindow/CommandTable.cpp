#include "mainwindow/CommandTable.h"

#include <array>

namespace {

// clang-format off
constexpr std::array kCommands = {
    // kind, id, last id, source, name, keys, when no popup, argument, action
    CommandEntry{CommandKind::WindowEvent, 0, 0, CommandSource::Window, u"WM_CREATE", nullptr, false, -1, u"default handling, then the size grip is created"},
    CommandEntry{CommandKind::WindowEvent, 0, 0, CommandSource::Window, u"WM_DESTROY", nullptr, false, -1, u"MainDialog::OnDestroy: save when modified, column widths, placement settings"},
    CommandEntry{CommandKind::WindowEvent, 0, 0, CommandSource::Window, u"WM_TIMER", nullptr, false, -1, u"MainDialog::OnTimer: timer table"},
    CommandEntry{CommandKind::WindowEvent, 0, 0, CommandSource::Window, u"WM_SIZE", nullptr, false, -1, u"MainDialog::OnSize: layout pass and panel refresh"},
    CommandEntry{CommandKind::WindowEvent, 0, 0, CommandSource::Window, u"WM_GETMINMAXINFO", nullptr, false, -1, u"MainDialog::OnGetMinMaxInfo: minimum tracking size"},
    CommandEntry{CommandKind::WindowEvent, 0, 0, CommandSource::Window, u"WM_EXITSIZEMOVE", nullptr, false, -1, u"MainDialog::OnExitSizeMove: list columns fitted to the list width"},
    CommandEntry{CommandKind::WindowEvent, 0, 0, CommandSource::Window, u"WM_PAINT", nullptr, false, -1, u"MainDialog::OnPaint: icon when minimised, else default"},
    CommandEntry{CommandKind::WindowEvent, 0, 0, CommandSource::Window, u"WM_ERASEBKGND", nullptr, false, -1, u"MainDialog::OnEraseBkgnd: background, header line, search icon, details panel"},
    CommandEntry{CommandKind::WindowEvent, 0, 0, CommandSource::Window, u"WM_CTLCOLOR", nullptr, false, -1, u"MainDialog::OnCtlColor: brushes for the quick-search box and the background"},
    CommandEntry{CommandKind::WindowEvent, 0, 0, CommandSource::Window, u"WM_QUERYDRAGICON", nullptr, false, -1, u"MainDialog::OnQueryDragIcon: the application icon"},
    CommandEntry{CommandKind::WindowEvent, 0, 0, CommandSource::Window, u"WM_ACTIVATEAPP", nullptr, false, -1, u"MainDialog::OnActivateApp: bookshelf tool tip hidden when the program is deactivated"},
    CommandEntry{CommandKind::WindowEvent, 0, 0, CommandSource::Window, u"WM_VSCROLL", nullptr, false, -1, u"MainDialog::OnVScroll: line, page and thumb scrolling of the bookshelf"},
    CommandEntry{CommandKind::WindowEvent, 0, 0, CommandSource::Window, u"WM_MOUSEWHEEL", nullptr, true, -1, u"when no popup: wheel toward the user scrolls one row down (zooms out with Ctrl), away scrolls up (zooms in with Ctrl); in list mode a Down or Up key goes to the list"},
    CommandEntry{CommandKind::WindowEvent, 0, 0, CommandSource::Window, u"WM_MOUSEMOVE", nullptr, false, -1, u"hand cursor over the cast and metascore areas of the details panel"},
    CommandEntry{CommandKind::WindowEvent, 0, 0, CommandSource::Window, u"WM_LBUTTONDOWN", nullptr, false, -1, u"click on the details panel's cast area edits the movie from the details (editor mode 4); on its metascore area opens the movie's IMDb critic-reviews page"},
    CommandEntry{CommandKind::WindowEvent, 0, 0, CommandSource::Window, u"WM_CHAR", nullptr, false, -1, u"default handling"},
    CommandEntry{CommandKind::PrivateMessage, 100, 100, CommandSource::Toolbar, u"WM_USER+100", nullptr, false, -1, u"check marks of the menu about to open (lParam = button id: current filter, sort column, current database)"},
    CommandEntry{CommandKind::PrivateMessage, 101, 101, CommandSource::View, u"WM_USER+101", nullptr, false, -1, u"MainDialog::OnShelfSelection: the bookshelf's selection or focus copied into the list"},
    CommandEntry{CommandKind::PrivateMessage, 102, 102, CommandSource::View, u"WM_USER+102", nullptr, false, -1, u"double click on a movie: as a double click in the list"},
    CommandEntry{CommandKind::PrivateMessage, 103, 103, CommandSource::View, u"WM_USER+103", nullptr, false, -1, u"context menu 274 and the chosen command"},
    CommandEntry{CommandKind::PrivateMessage, 109, 109, CommandSource::View, u"WM_USER+109", nullptr, false, -1, u"files dropped: the found-files dialog on the dropped paths"},
    CommandEntry{CommandKind::PrivateMessage, 110, 110, CommandSource::Worker, u"WM_USER+110", nullptr, false, -1, u"notification naming the series with new episodes"},
    CommandEntry{CommandKind::Command, 127, 127, CommandSource::Toolbar, u"Add", nullptr, false, -1, u"MainDialog::OpenMovieEditor in add mode"},
    CommandEntry{CommandKind::Command, 1538, 1538, CommandSource::Toolbar, u"Edit", nullptr, false, -1, u"edits the current movie (several selected: the multi-edit dialog)"},
    CommandEntry{CommandKind::Command, 1145, 1145, CommandSource::Toolbar, u"Insert", nullptr, false, -1, u"MainDialog::OpenMovieEditor in insert mode at the current movie"},
    CommandEntry{CommandKind::Command, 3, 3, CommandSource::Toolbar, u"Delete", nullptr, false, -1, u"deletes the selection (the focus in an edit: the Delete key goes to the edit)"},
    CommandEntry{CommandKind::Command, 1146, 1146, CommandSource::Toolbar, u"Play", nullptr, false, -1, u"plays the selection, opens a web address or the TV-series dialog"},
    CommandEntry{CommandKind::Command, 5, 5, CommandSource::Toolbar, u"Search", nullptr, false, -1, u"MainDialog::OnSearch: search sheet and request"},
    CommandEntry{CommandKind::Command, 1570, 1570, CommandSource::Toolbar, u"Back", nullptr, false, -1, u"MainDialog::OnBack: leaves a collection view, the collections filter or the results"},
    CommandEntry{CommandKind::Command, 1059, 1059, CommandSource::Toolbar, u"Print", nullptr, false, -1, u"printing without the popup test of Alt+P"},
    CommandEntry{CommandKind::Command, 1060, 1060, CommandSource::Toolbar, u"Export", nullptr, false, -1, u"MainDialog::OnExport: export dialog, CSV or text writer or web site"},
    CommandEntry{CommandKind::Command, 32789, 32789, CommandSource::Toolbar, u"Hard Disk", nullptr, false, -1, u"MainDialog::OnAddFromHardDisk"},
    CommandEntry{CommandKind::Command, 1062, 1062, CommandSource::Toolbar, u"Options", nullptr, false, -1, u"MainDialog::OnOptions: options sheet, then what it changed is applied"},
    CommandEntry{CommandKind::Command, 1217, 1217, CommandSource::Toolbar, u"View Mode", nullptr, false, -1, u"MainDialog::OnViewMode: bookshelf and list alternate"},
    CommandEntry{CommandKind::Command, 1220, 1220, CommandSource::Toolbar, u"TV Mode", nullptr, false, -1, u"MainDialog::OpenTVMode"},
    CommandEntry{CommandKind::Command, 6, 6, CommandSource::Toolbar, u"Random", nullptr, false, -1, u"MainDialog::OnRandomMovie (below)"},
    CommandEntry{CommandKind::Command, 1066, 1066, CommandSource::Toolbar, u"Statistics", nullptr, false, -1, u"MainDialog::OnStatistics: options sheet on page 22, the statistics page"},
    CommandEntry{CommandKind::Command, 1061, 1061, CommandSource::Toolbar, u"About", nullptr, false, -1, u"MainDialog::OnAbout: options sheet on page 25, the about page"},
    CommandEntry{CommandKind::Command, 12988, 12988, CommandSource::Toolbar, u"Exit", nullptr, false, -1, u"MainDialog::OnExit: asks while a copy runs, then ends the program"},
    CommandEntry{CommandKind::Command, 1467, 1467, CommandSource::Control, u"toggle beside the quick-search box", nullptr, false, -1, u"MainDialog::OnToggleToolbar: toolbar shown or hidden"},
    CommandEntry{CommandKind::Command, 1176, 1176, CommandSource::Control, u"toggle under the list", nullptr, false, -1, u"MainDialog::OnToggleDetails: details panel shown or hidden"},
    CommandEntry{CommandKind::Command, 1468, 1468, CommandSource::Control, u"close picture in the quick-search box", nullptr, false, -1, u"MainDialog::OnClearQuickSearch"},
    CommandEntry{CommandKind::ControlEvent, 1486, 1486, CommandSource::Control, u"EN_CHANGE of 1486", nullptr, false, -1, u"MainDialog::OnQuickSearchChange: timer 12350 (700 ms) restarted"},
    CommandEntry{CommandKind::ControlEvent, 1007, 1007, CommandSource::Control, u"EN_CHANGE of 1007", nullptr, false, -1, u"MainDialog::OnBorrowerChanged: the movie is lent from today, loan controls follow"},
    CommandEntry{CommandKind::Command, 1001, 1001, CommandSource::Control, u"\"Loan\" button", nullptr, false, -1, u"MainDialog::OnLoanButton: returns the current movie or lends it to the last borrower"},
    CommandEntry{CommandKind::Command, 1003, 1003, CommandSource::Control, u"\"History\" button", nullptr, false, -1, u"MainDialog::OnLoanHistory: loan history of the current movie"},
    CommandEntry{CommandKind::ControlEvent, 1427, 1427, CommandSource::Control, u"NM_SETFOCUS of 1427", nullptr, false, -1, u"MainDialog::OnLoanDateFocus: the picker takes the current loan date"},
    CommandEntry{CommandKind::ControlEvent, 1427, 1427, CommandSource::Control, u"DTN_DATETIMECHANGE of 1427", nullptr, false, -1, u"MainDialog::OnLoanDateChanged: new loan date stored in the loan text"},
    CommandEntry{CommandKind::Command, 128, 128, CommandSource::Control, u"IMDb button", nullptr, false, -1, u"opens the movie's IMDb or TheMovieDb page"},
    CommandEntry{CommandKind::Command, 130, 130, CommandSource::Control, u"trailer button", nullptr, false, -1, u"opens the trailer (web address or local file)"},
    CommandEntry{CommandKind::Command, 138, 138, CommandSource::Control, u"Rotten Tomatoes button", nullptr, false, -1, u"opens the movie's Rotten Tomatoes page"},
    CommandEntry{CommandKind::Command, 139, 139, CommandSource::Control, u"web-link button", nullptr, false, -1, u"opens the movie's web link"},
    CommandEntry{CommandKind::Command, 1028, 1028, CommandSource::Control, u"cover", nullptr, false, -1, u"click on the cover: by \"DoubleClickThumbnailMode\" plays the movie (0, when playable) or shows the poster (1)"},
    CommandEntry{CommandKind::ControlEvent, 1002, 1002, CommandSource::Control, u"LVN_ITEMCHANGED of 1002", nullptr, false, -1, u"MainDialog::OnListItemChanged: selection mirrored into the bookshelf, current movie set"},
    CommandEntry{CommandKind::ControlEvent, 1002, 1002, CommandSource::Control, u"LVN_COLUMNCLICK of 1002", nullptr, false, -1, u"MainDialog::OnListColumnClick: sort on the clicked column"},
    CommandEntry{CommandKind::ControlEvent, 1002, 1002, CommandSource::Control, u"LVN_GETDISPINFO of 1002", nullptr, false, -1, u"MainDialog::OnListGetDispInfo: cell text on demand"},
    CommandEntry{CommandKind::ControlEvent, 1002, 1002, CommandSource::Control, u"LVN_KEYDOWN of 1002", nullptr, false, -1, u"MainDialog::OnListKeyDown: Esc leaves a collection view; letters and digits jump"},
    CommandEntry{CommandKind::ControlEvent, 1002, 1002, CommandSource::Control, u"NM_DBLCLK of 1002", nullptr, false, -1, u"tool tip closed, double-click action on the current movie"},
    CommandEntry{CommandKind::ControlEvent, 0, 0, CommandSource::Control, u"HDN_ENDTRACK (control 0)", nullptr, false, -1, u"MainDialog::OnHeaderEndTrack: result 0"},
    CommandEntry{CommandKind::Command, 32788, 32788, CommandSource::FilterMenu, u"Show Owned Movies", nullptr, false, 33, u"filter 33"},
    CommandEntry{CommandKind::Command, 32784, 32784, CommandSource::FilterMenu, u"Show Loaned Movies", nullptr, false, 36, u"filter 36"},
    CommandEntry{CommandKind::Command, 32782, 32782, CommandSource::FilterMenu, u"Show Wish List", nullptr, false, 30, u"filter 30"},
    CommandEntry{CommandKind::Command, 32863, 32863, CommandSource::FilterMenu, u"Show Short List", nullptr, false, 45, u"filter 45"},
    CommandEntry{CommandKind::Command, 32982, 32982, CommandSource::FilterMenu, u"Show Favorites", nullptr, false, 54, u"filter 54"},
    CommandEntry{CommandKind::Command, 32951, 32951, CommandSource::FilterMenu, u"Show Imdb Top 250 Movies", nullptr, false, 49, u"filter 49"},
    CommandEntry{CommandKind::Command, 32819, 32819, CommandSource::FilterMenu, u"Show Movies (without TV Series)", nullptr, false, 40, u"filter 40"},
    CommandEntry{CommandKind::Command, 32785, 32785, CommandSource::FilterMenu, u"Show Seen Movies", nullptr, false, 32, u"filter 32"},
    CommandEntry{CommandKind::Command, 32786, 32786, CommandSource::FilterMenu, u"Show Movies Not Seen", nullptr, false, 31, u"filter 31"},
    CommandEntry{CommandKind::Command, 32790, 32790, CommandSource::FilterMenu, u"Show TV Series", nullptr, false, 37, u"filter 37"},
    CommandEntry{CommandKind::Command, 32884, 32884, CommandSource::FilterMenu, u"Show Seen TV Series", nullptr, false, 46, u"filter 46"},
    CommandEntry{CommandKind::Command, 32885, 32885, CommandSource::FilterMenu, u"Show TV Series Not Seen", nullptr, false, 47, u"filter 47"},
    CommandEntry{CommandKind::Command, 32976, 32976, CommandSource::FilterMenu, u"Show Collections", nullptr, false, 50, u"filter 50"},
    CommandEntry{CommandKind::Command, 32813, 32813, CommandSource::FilterMenu, u"Show SD (Standard Definition) Movies", nullptr, false, 38, u"filter 38"},
    CommandEntry{CommandKind::Command, 32814, 32814, CommandSource::FilterMenu, u"Show HD (High Definition) Movies", nullptr, false, 39, u"filter 39"},
    CommandEntry{CommandKind::Command, 32941, 32941, CommandSource::FilterMenu, u"Show UHD (Ultra High Definition) Movies", nullptr, false, 48, u"filter 48"},
    CommandEntry{CommandKind::Command, 32850, 32850, CommandSource::FilterMenu, u"Show 3D Movies", nullptr, false, 41, u"filter 41"},
    CommandEntry{CommandKind::Command, 32860, 32860, CommandSource::FilterMenu, u"Show Physical Media (Discs)", nullptr, false, 44, u"filter 44"},
    CommandEntry{CommandKind::Command, 32861, 32861, CommandSource::FilterMenu, u"Show Media Files", nullptr, false, 43, u"filter 43"},
    CommandEntry{CommandKind::Command, 32987, 32987, CommandSource::FilterMenu, u"Hide Adult content", nullptr, false, -1, u"MainDialog::OnToggleHideAdult"},
    CommandEntry{CommandKind::Command, 32852, 32852, CommandSource::FilterMenu, u"Invert Current Selection", nullptr, false, 42, u"filter 42"},
    CommandEntry{CommandKind::Command, 32787, 32787, CommandSource::None, u"", nullptr, false, -1, u"MainDialog::RepeatLastSearch"},
    CommandEntry{CommandKind::Command, 32845, 32845, CommandSource::SortMenu, u"On Number", nullptr, false, 0, u"sort on column 0"},
    CommandEntry{CommandKind::Command, 32844, 32844, CommandSource::SortMenu, u"On Title", nullptr, false, 1, u"column 1"},
    CommandEntry{CommandKind::Command, 32846, 32846, CommandSource::SortMenu, u"On Year", nullptr, false, 2, u"column 2"},
    CommandEntry{CommandKind::Command, 32847, 32847, CommandSource::SortMenu, u"On Loaned", nullptr, false, 6, u"column 6"},
    CommandEntry{CommandKind::Command, 32849, 32849, CommandSource::SortMenu, u"On Duration", nullptr, false, 4, u"column 4"},
    CommandEntry{CommandKind::Command, 32851, 32851, CommandSource::SortMenu, u"On Country", nullptr, false, 3, u"column 3"},
    CommandEntry{CommandKind::Command, 32858, 32858, CommandSource::SortMenu, u"On Genre(s)", nullptr, false, 5, u"column 5"},
    CommandEntry{CommandKind::Command, 32853, 32853, CommandSource::SortMenu, u"On IMDb Rating", nullptr, false, 8, u"column 8"},
    CommandEntry{CommandKind::Command, 32959, 32959, CommandSource::SortMenu, u"On IMDb Top 250", nullptr, false, 49, u"column 49"},
    CommandEntry{CommandKind::Command, 32854, 32854, CommandSource::SortMenu, u"On User Rating", nullptr, false, 26, u"column 26"},
    CommandEntry{CommandKind::Command, 32953, 32953, CommandSource::SortMenu, u"By Rotten Tomatoes Rating", nullptr, false, 50, u"column 50"},
    CommandEntry{CommandKind::Command, 32855, 32855, CommandSource::SortMenu, u"On Location", nullptr, false, 13, u"column 13"},
    CommandEntry{CommandKind::Command, 32921, 32921, CommandSource::SortMenu, u"On Date Added", nullptr, false, 24, u"column 24"},
    CommandEntry{CommandKind::Command, 32948, 32948, CommandSource::SortMenu, u"On Date Seen", nullptr, false, 11, u"column 11"},
    CommandEntry{CommandKind::Command, 32881, 32881, CommandSource::SortMenu, u"Reverse Sort Order", nullptr, false, -1, u"MainDialog::OnReverseSort"},
    CommandEntry{CommandKind::Command, 32875, 32875, CommandSource::SortMenu, u"Enable Title as secondary sort column", nullptr, false, -1, u"toggles \"SortSecondaryColumn\""},
    CommandEntry{CommandKind::Command, 32942, 32942, CommandSource::GroupSortMenu, u"Sort movies in collections on Title", nullptr, false, 0, u"group sort by title"},
    CommandEntry{CommandKind::Command, 32943, 32943, CommandSource::GroupSortMenu, u"Sort movies in collections on Number", nullptr, false, 1, u"group sort by number"},
    CommandEntry{CommandKind::Command, 32944, 32944, CommandSource::GroupSortMenu, u"Sort Groups on Year Ascending", nullptr, false, 2, u"group sort by year ascending"},
    CommandEntry{CommandKind::Command, 32945, 32945, CommandSource::GroupSortMenu, u"Sort Groups on Year Descending", nullptr, false, 3, u"group sort by year descending"},
    CommandEntry{CommandKind::Command, 32946, 32946, CommandSource::GroupSortMenu, u"Don't Group", nullptr, false, -1, u"no group sort"},
    CommandEntry{CommandKind::Command, 32954, 32954, CommandSource::ContextMenu, u"Copy Cover to Clipboard", nullptr, false, -1, u"the cover as a device-independent bitmap on the clipboard"},
    CommandEntry{CommandKind::Command, 32955, 32955, CommandSource::ContextMenu, u"Start Poster SlideShow...", nullptr, false, -1, u"full-screen poster viewer from the current movie (also timer 2)"},
    CommandEntry{CommandKind::CommandRange, 33000, 33100, CommandSource::DatabaseMenu, u"Database menu items", nullptr, false, -1, u"MainDialog::OnDatabaseMenu: switch database"},
    CommandEntry{CommandKind::Command, 32794, 32794, CommandSource::Key, u"Alt+A", "Alt+A", true, -1, u"when no popup: as 127"},
    CommandEntry{CommandKind::Command, 32796, 32796, CommandSource::Key, u"Alt+E", "Alt+E", true, -1, u"when no popup: a TV series as 1146, else as 1538"},
    CommandEntry{CommandKind::Command, 32826, 32826, CommandSource::Key, u"Delete", "Del", true, -1, u"when no popup: as 3"},
    CommandEntry{CommandKind::Command, 32831, 32831, CommandSource::Key, u"Ctrl+P", "Ctrl+P", true, -1, u"when no popup: as 1146"},
    CommandEntry{CommandKind::Command, 32802, 32802, CommandSource::Key, u"Alt+P", "Alt+P", true, -1, u"when no popup: MainDialog::OnPrint"},
    CommandEntry{CommandKind::Command, 32793, 32793, CommandSource::Key, u"Ctrl+F", "Ctrl+F", false, -1, u"MainDialog::OnFindKey"},
    CommandEntry{CommandKind::Command, 32836, 32836, CommandSource::Key, u"Ctrl+Tab", "Ctrl+Tab", true, -1, u"when no popup: as 1217"},
    CommandEntry{CommandKind::Command, 32917, 32917, CommandSource::Key, u"F11", "F11", false, -1, u"MainDialog::OnFullScreen"},
    CommandEntry{CommandKind::Command, 32828, 32828, CommandSource::Key, u"Esc", "Esc", false, -1, u"MainDialog::OnEscape: leaves full screen, a collection view or the results"},
    CommandEntry{CommandKind::Command, 32798, 32798, CommandSource::Key, u"F12", "F12", true, -1, u"when no popup: MainDialog::OnRandomMovie"},
    CommandEntry{CommandKind::Command, 32980, 32980, CommandSource::Key, u"F7", "F7", false, -1, u"MainDialog::OnRandomMovie"},
    CommandEntry{CommandKind::Command, 32991, 32991, CommandSource::Key, u"Ctrl+R", "Ctrl+R", false, -1, u"MainDialog::OnRandomMovie"},
    CommandEntry{CommandKind::Command, 32805, 32805, CommandSource::Key, u"Ctrl+Down", "Ctrl+Down", true, -1, u"when no popup: details panel hidden (MainDialog::SetDetailsShown with 0)"},
    CommandEntry{CommandKind::Command, 32841, 32841, CommandSource::Key, u"Ctrl+Up", "Ctrl+Up", true, -1, u"when no popup: details panel shown (MainDialog::SetDetailsShown with 1)"},
    CommandEntry{CommandKind::Command, 32886, 32886, CommandSource::Key, u"Enter (application message filter)", "Return; Num+Enter", false, -1, u"MainDialog::OnEnterKey: tool tip closed, double-click action"},
    CommandEntry{CommandKind::Command, 32892, 32892, CommandSource::Key, u"Ctrl+T", "Ctrl+T", false, -1, u"appends the movie clipboard after the last movie (refused while results are shown)"},
    CommandEntry{CommandKind::Command, 32894, 32894, CommandSource::Key, u"Ctrl+S", "Ctrl+S", false, -1, u"marks the selection as seen"},
    CommandEntry{CommandKind::Command, 32965, 32965, CommandSource::Key, u"Ctrl+O", "Ctrl+O", true, -1, u"when no popup: opens the folder of the current movie's media file"},
    CommandEntry{CommandKind::Command, 32967, 32967, CommandSource::Key, u"F10", "F10", false, -1, u"MainDialog::OpenTVMode"},
    CommandEntry{CommandKind::Command, 32973, 32973, CommandSource::Key, u"F5", "F5", false, -1, u"MainDialog::OnRefresh: rebuild and re-sort the shown list"},
    CommandEntry{CommandKind::Command, 32902, 32902, CommandSource::Key, u"Ctrl+E", "Ctrl+E", false, -1, u"keyboard focus to the quick-search box"},
    CommandEntry{CommandKind::Command, 32934, 32934, CommandSource::Key, u"Ctrl+K", "Ctrl+K", false, -1, u"keyboard focus to the quick-search box"},
    CommandEntry{CommandKind::Command, 32926, 32926, CommandSource::Key, u"Ctrl+0", "Ctrl+0", false, -1, u"bookshelf zoom 100 percent"},
    CommandEntry{CommandKind::Command, 32929, 32929, CommandSource::Key, u"Ctrl+key 187", "Ctrl+=", false, -1, u"bookshelf zoom in"},
    CommandEntry{CommandKind::Command, 32931, 32931, CommandSource::Key, u"Ctrl+key 107", "Ctrl+Num++", false, -1, u"bookshelf zoom in"},
    CommandEntry{CommandKind::Command, 32930, 32930, CommandSource::Key, u"Ctrl+key 189", "Ctrl+-", false, -1, u"bookshelf zoom out"},
    CommandEntry{CommandKind::Command, 32932, 32932, CommandSource::Key, u"Ctrl+key 109", "Ctrl+Num+-", false, -1, u"bookshelf zoom out"},
    CommandEntry{CommandKind::Command, 32832, 32832, CommandSource::Key, u"Home", "Home", false, -1, u"MainDialog::OnHomeKey"},
    CommandEntry{CommandKind::Command, 32909, 32909, CommandSource::Key, u"Shift+Home", "Shift+Home", false, -1, u"MainDialog::OnHomeKey"},
    CommandEntry{CommandKind::Command, 32833, 32833, CommandSource::Key, u"End", "End", false, -1, u"to the focused edit, else to the list (list mode) or the bookshelf's last item"},
    CommandEntry{CommandKind::Command, 32910, 32910, CommandSource::Key, u"Shift+End", "Shift+End", false, -1, u"as End"},
    CommandEntry{CommandKind::Command, 32834, 32834, CommandSource::Key, u"Down", "Down", false, -1, u"to the list (list mode) or one row down in the bookshelf"},
    CommandEntry{CommandKind::Command, 32906, 32906, CommandSource::Key, u"Shift+Down", "Shift+Down", false, -1, u"as Down, extending the selection"},
    CommandEntry{CommandKind::Command, 32835, 32835, CommandSource::Key, u"Up", "Up", false, -1, u"to the list (list mode) or one row up in the bookshelf"},
    CommandEntry{CommandKind::Command, 32908, 32908, CommandSource::Key, u"Shift+Up", "Shift+Up", false, -1, u"as Up, extending the selection"},
    CommandEntry{CommandKind::Command, 32837, 32837, CommandSource::Key, u"Left", "Left", false, -1, u"to the focused edit, else one item left in the bookshelf"},
    CommandEntry{CommandKind::Command, 32905, 32905, CommandSource::Key, u"Shift+Left", "Shift+Left", false, -1, u"as Left"},
    CommandEntry{CommandKind::Command, 32838, 32838, CommandSource::Key, u"Right", "Right", false, -1, u"MainDialog::OnRightKey"},
    CommandEntry{CommandKind::Command, 32904, 32904, CommandSource::Key, u"Shift+Right", "Shift+Right", false, -1, u"MainDialog::OnRightKey"},
    CommandEntry{CommandKind::Command, 32839, 32839, CommandSource::Key, u"PageUp", "PgUp", false, -1, u"one page up (list or bookshelf)"},
    CommandEntry{CommandKind::Command, 32800, 32800, CommandSource::Key, u"PageDown", "PgDown", false, -1, u"one page down (list or bookshelf)"},
    // The toolbar buttons that open a popup menu.
    CommandEntry{CommandKind::MenuButton, 1058, 1058, CommandSource::Toolbar, u"Filter", nullptr, false, -1, u"opens the Filter menu"},
    CommandEntry{CommandKind::MenuButton, 1065, 1065, CommandSource::Toolbar, u"Sort", nullptr, false, -1, u"opens the Sort menu"},
    CommandEntry{CommandKind::MenuButton, 129, 129, CommandSource::Toolbar, u"Database", nullptr, false, -1, u"opens the Database menu, one item per database"},
};

constexpr std::array kToolbar = {
    ToolbarButtonEntry{127, u"Add", 1001, u"add.ico", 205},
    ToolbarButtonEntry{1538, u"Edit", 1003, u"edit.ico", 210},
    ToolbarButtonEntry{1145, u"Insert", 1073, u"insert.ico", 193},
    ToolbarButtonEntry{3, u"Delete", 1002, u"delete.ico", 200},
    ToolbarButtonEntry{1146, u"Play", 1047, u"play.ico", 268},
    ToolbarButtonEntry{5, u"Search", 1004, u"search.ico", 144},
    ToolbarButtonEntry{1058, u"Filter", 1005, u"filter.ico", 269},
    ToolbarButtonEntry{1570, u"Back", 3246, u"showAll.ico", 290},
    ToolbarButtonEntry{1065, u"Sort", 1080, u"sort.ico", 280},
    ToolbarButtonEntry{1059, u"Print", 1006, u"print.ico", 207},
    ToolbarButtonEntry{1060, u"Export", 1007, u"export.ico", 211},
    ToolbarButtonEntry{32789, u"Hard Disk", 1083, u"harddisk.ico", 131},
    ToolbarButtonEntry{129, u"Database", 1087, u"database.ico", 286},
    ToolbarButtonEntry{1062, u"Options", 1009, u"options.ico", 208},
    ToolbarButtonEntry{1217, u"View Mode", 1048, u"view.ico", 204},
    ToolbarButtonEntry{1220, u"TV Mode", 3400, u"tvmode.ico", 209},
    ToolbarButtonEntry{6, u"Random", 1049, u"random.ico", 250},
    ToolbarButtonEntry{1066, u"Statistics", 5900, u"statistics.ico", 148},
    ToolbarButtonEntry{1061, u"About", 1086, u"about.ico", 284},
    ToolbarButtonEntry{12988, u"Exit", 3224, u"exit.ico", 198},
};
// clang-format on

} // namespace

std::span<const CommandEntry> CommandTable()
{
    return kCommands;
}

const CommandEntry* FindCommand(int id)
{
    for (const CommandEntry& entry : kCommands) {
        switch (entry.kind) {
        case CommandKind::Command:
        case CommandKind::MenuButton:
        case CommandKind::CommandRange:
            if (id >= entry.id && id <= entry.lastId)
                return &entry;
            break;
        default:
            break;
        }
    }
    return nullptr;
}

std::span<const ToolbarButtonEntry> ToolbarButtons()
{
    return kToolbar;
}
