#pragma once
// What the pages of the options sheet changed, for the main window to act
// on once the sheet has closed, and what a page asks of the sheet or of the
// main window while the sheet is open.
//
// A page sets a flag of PendingOptionsChanges() when it changes something
// that the main window shows; after the sheet the main window acts on each
// flag that is set and clears it. Changed records under the views are the
// collection's own flag ViewsChanged (collection/MovieViews.h), which the
// main window reads at the same time.
#include <functional>

class QWidget;

struct OptionsChanges
{
    // The list of databases changed: the Database menu is built again.
    bool DatabaseListChanged = false;
    // The bookshelf's covers are to be loaded again (its cover cache is emptied).
    bool BookshelfCoversChanged = false;
    // The list's columns changed: they are built again (and sized when
    // "AutoColumnWidth" is on).
    bool MainColumnsChanged = false;
    // The skin's toolbar icons changed: they are loaded again.
    bool SkinIconsChanged = false;
    // The current filter is applied again (what it lets through changed).
    bool ReapplyFilter = false;
    // The updater was started to install an update: the main window ends as
    // its Exit command does, so that the updater can replace the program.
    bool QuitForUpdate = false;

    bool Any() const
    {
        return DatabaseListChanged || BookshelfCoversChanged || MainColumnsChanged || SkinIconsChanged ||
               ReapplyFilter || QuitForUpdate;
    }
};

// The one set of pending changes (user-interface thread only).
OptionsChanges& PendingOptionsChanges();

// How the options sheet ended (its exec() result).
enum OptionsSheetEnd : int
{
    OptionsEndOk = 1,             // the OK button (also a job that ends the sheet itself)
    OptionsEndClosed = 2,         // any other way, such as the close box or Esc
    OptionsEndReloadDatabase = 3, // the main window selects the current database again and reloads it
};

// Ends the options sheet that shows the page, with the code; every opened
// page stores its settings as for any other close. Nothing when the page is
// not on an options sheet.
void EndOptionsSheet(QWidget* page, int code);

// Gives the options sheet that shows the page its captions in the current
// user-interface language (window caption, tree, OK button), while it stays
// open: after the user picked another language.
void RetranslateOptionsSheet(QWidget* page);

// The main window's scan of the watched media folders, which the Startup
// page's Scan Now asks for with the scan settings as they stand at that
// moment. The request returns at once; the main window starts the scan once
// the event loop runs again. Without a handler a request does nothing.
using MediaScanRequestHandler = std::function<void()>;
void SetMediaScanRequestHandler(MediaScanRequestHandler handler);
void RequestMediaScan();
