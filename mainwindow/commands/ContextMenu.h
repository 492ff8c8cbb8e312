#pragma once
// The main window's context menu (menu 274): 22 commands on the current
// movie and the selection, translated through the texts 8000-8023, the seen
// and favourite items named after the current movie's state, and every item
// enabled, greyed or checked by the state of the movie, the views and the
// settings. The items run the commands of the dispatch point.
#include <QString>
#include <QVector>
#include <functional>

class CommandDispatch;
class QAction;
class QMenu;
class QPoint;
class QWidget;

// What the menu's states are decided from.
struct ContextMenuInput
{
    bool hasTitle = false;
    bool locationExists = false;
    bool inCollection = false;
    bool removeEnabled = false; // in a collection, inside its view or without grouping
    bool video = false;
    bool watched = false; // the whole collection's state on a grouped collection row
    bool favorite = false;
    bool collectionRow = false;
    bool collectionShown = false;
    bool resultsShown = false;
    bool showCollections = false;
    bool enableDelete = false;
    bool clipboardFilled = false;
    bool shelfSelection = false;
    bool hasCover = false;
    bool fullScreen = false;
};

struct ContextMenuItem
{
    int command = 0; // 0: a separator
    int textNumber = 0;
    QString text;
    bool enabled = true;
    bool checkable = false;
    bool checked = false;
};

// The input for the movie from the store, the views and the settings; the
// caller adds what the window knows (clipboard, bookshelf, cover, full
// screen).
ContextMenuInput ContextMenuInputFor(int movie);

// The 22 items and 3 separators in menu order with their texts and states.
// Texts: each item's own English text, translated when the language is not
// English; the seen and favourite items always by their state's text.
QVector<ContextMenuItem> BuildContextMenuItems(const ContextMenuInput& input);

// The command a context item runs: the item's own, or the toolbar or key
// command it stands for (Edit, Add, Insert, Full Screen).
int ContextMenuTarget(int command);

// Builds the menu over the dispatch point (an item whose command has no
// handler is greyed too), runs it at the screen position and runs the chosen
// command. Tests put in a runner that answers in place of the user (the
// chosen action or null); an empty one restores QMenu::exec.
using ContextMenuRunner = std::function<QAction*(QMenu& menu, const QPoint& at)>;
void SetContextMenuRunner(ContextMenuRunner runner);
void RunContextMenu(const QVector<ContextMenuItem>& items, CommandDispatch& dispatch, QWidget* owner,
                    const QPoint& at);
