/*
 * Decides the state of each context menu item, shows the menu and dispatches the chosen command.
 * ContextMenuInputFor collects the facts about a movie, BuildContextMenuItems turns them into
 * texts and states, and RunContextMenu makes the QMenu from these. Between the first two steps the
 * caller has to fill in the clipboard, shelf selection, cover and full screen flags; left false,
 * they grey Paste, Append, Edit and Copy Cover and leave Full Screen unchecked.
 */
#include "mainwindow/commands/ContextMenu.h"

#include "app/AppSettings.h"
#include "app/FileHelpers.h"
#include "app/LanguageTable.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"
#include "mainwindow/editing/CollectionEditCommands.h"
#include "mainwindow/commands/CommandDispatch.h"
#include "mainwindow/model/CommandTable.h"
#include "mainwindow/editing/MediaTransferCommands.h"
#include "media/MediaPaths.h"

#include <QAction>
#include <QMenu>

namespace {

// One line of the menu. QMenu shows what follows the tab in the text as a shortcut hint; it binds
// no key.
struct MenuEntry
{
    int command;
    const char16_t* text;
    int textNumber;
};

// The seen and favourite items' texts by the current movie's state.
constexpr int kMarkSeenText = 8008, kMarkUnseenText = 8021;
constexpr int kMarkFavoriteText = 8022, kRemoveFavoriteText = 8023;

// Menu 274 in its order; command 0 is a separator.
constexpr MenuEntry kMenu[] = {
    {CollectionEditCommands::CopyCommand, u"Copy\tCtrl-C", 8000},
    {CollectionEditCommands::CutCommand, u"Cut\tCtrl-X", 8001},
    {CollectionEditCommands::PasteCommand, u"Paste\tCtrl-V", 8002},
    {CollectionEditCommands::AppendCommand, u"Append\tCtrl-T", 8003},
    {CollectionEditCommands::DeleteCommand, u"Delete\tDel", 8004},
    {Cmd::ContextEdit, u"Edit\tAlt-E", 8005},
    {Cmd::ContextAdd, u"Add new Movie...\tAlt-A", 8011},
    {Cmd::ContextInsert, u"Insert new Movie...\tAlt-I", 8012},
    {0, nullptr, 0},
    {Cmd::ContextPlay, u"Play\tCtrl-P", 8006},
    {Cmd::OpenMediaLocation, u"Open Media File Location", 8007},
    {MediaTransferCommands::CopyCommand, u"Copy Media File To...", 8014},
    {MediaTransferCommands::MoveCommand, u"Move Media File To...", 8016},
    {Cmd::SearchWebForTitle, u"Search Google for selected Movie...", 8013},
    {CollectionEditCommands::SeenCommand, u"Mark as Seen", kMarkSeenText},
    {CollectionEditCommands::FavoriteCommand, u"Mark as Favorite", kMarkFavoriteText},
    {Cmd::ShowPoster, u"Show Poster...", 8010},
    {Cmd::PosterSlideShow, u"Start Poster SlideShow...", 8017},
    {CollectionEditCommands::CopyCoverCommand, u"Copy Cover to Clipboard", 8015},
    {0, nullptr, 0},
    {CollectionEditCommands::AddToCollectionCommand, u"Add to collection", 8019},
    {CollectionEditCommands::RemoveFromCollectionCommand, u"Remove from collection", 8020},
    {Cmd::ShowCollections, u"Show collections", 8018},
    {0, nullptr, 0},
    {Cmd::ContextFullScreen, u"Full Screen\tF11", 8009},
};

// Empty until a runner is set, and RunContextMenu then uses QMenu::exec.
ContextMenuRunner& Runner()
{
    static ContextMenuRunner runner;
    return runner;
}

} // namespace

// A negative movie stands for no current movie: the view and settings flags are still filled in,
// and the flags about the movie stay false.
ContextMenuInput ContextMenuInputFor(int movie)
{
    ContextMenuInput in;
    const AppSettings& settings = Settings();
    const MovieViews& views = Views();
    in.collectionShown = views.ShowCollectionRows;
    in.resultsShown = views.ShowResultRows;
    in.showCollections = settings.ShowCollections != 0;
    in.enableDelete = settings.EnableDelete != 0;
    // Has to come before the store is read, since the movie is used as an index from here on.
    if (movie < 0)
        return in;
    const MovieStore& s = Store();
    in.hasTitle = !s.title[movie].isEmpty();
    in.locationExists = !s.location[movie].isEmpty() && FileExists(s.location[movie]);
    // A collection id of -1 means no collection. A slot without a title counts as outside a
    // collection whatever id it holds.
    in.inCollection = in.hasTitle && s.collectionId.Signed(movie) != -1;
    // With grouping on and the collection's own view not open, removal is off even for a movie in
    // a collection; opening that view or turning grouping off enables it.
    in.removeEnabled = in.inCollection && (in.collectionShown || !in.showCollections);
    in.video = MovieHasVideoFile(movie);
    // A grouped row speaks for its whole collection, so the seen item follows the state of all its
    // movies there and that of the single movie elsewhere.
    const bool groupedMember = in.showCollections && !in.collectionShown && IsInCollection(movie);
    in.watched = groupedMember ? IsCollectionWatched(movie) : IsWatched(movie);
    in.favorite = IsFavorite(movie);
    // Stricter than groupedMember: while results are shown a row is no collection row, so its
    // favourite item stays usable.
    in.collectionRow = in.showCollections && in.inCollection && !in.collectionShown && !in.resultsShown;
    return in;
}

// Works from the input and the language table alone and never asks the dispatcher, so an item
// enabled here can still be greyed by RunContextMenu when its command has no handler.
QVector<ContextMenuItem> BuildContextMenuItems(const ContextMenuInput& in)
{
    LanguageTable& table = LanguageTable::Instance();
    const bool translate = table.IsNotEnglish();
    QVector<ContextMenuItem> items;
    for (const MenuEntry& entry : kMenu) {
        ContextMenuItem item;
        item.command = entry.command;
        if (entry.command == 0) {
            items.append(item);
            continue;
        }
        item.textNumber = entry.textNumber;
        item.text = QString::fromUtf16(entry.text);
        // The entry's wording is given to the table as the English text of its number before that
        // number is looked up. In English the entry's own text is used directly.
        if (translate) {
            table.SetEnglishText(entry.textNumber, item.text);
            item.text = table.GetText(entry.textNumber);
        }
        const bool pasteable = in.clipboardFilled && !in.resultsShown;
        switch (entry.command) {
        // Replaces the text set above in every language, and the number with it, so that
        // textNumber keeps matching the text shown. A watched movie gets 8021, an unwatched one
        // 8008.
        case CollectionEditCommands::SeenCommand:
            item.textNumber = in.watched ? kMarkUnseenText : kMarkSeenText;
            item.text = GetText(item.textNumber);
            item.enabled = in.hasTitle;
            break;
        case CollectionEditCommands::FavoriteCommand:
            // A favourite movie gets 8023, to remove the mark. On a collection row the same movie
            // gets 8022 and the item is greyed, as the mark belongs to a single movie.
            item.textNumber = in.favorite && !in.collectionRow ? kRemoveFavoriteText : kMarkFavoriteText;
            item.text = GetText(item.textNumber);
            item.enabled = !in.collectionRow;
            break;
        case CollectionEditCommands::CopyCommand:
        case Cmd::ShowPoster: item.enabled = in.hasTitle; break;
        case CollectionEditCommands::CutCommand:
        case CollectionEditCommands::DeleteCommand: item.enabled = in.hasTitle && in.enableDelete; break;
        case CollectionEditCommands::PasteCommand:
        case CollectionEditCommands::AppendCommand: item.enabled = pasteable; break;
        case Cmd::ContextEdit: item.enabled = in.shelfSelection; break;
        case Cmd::ContextPlay: item.enabled = in.video; break;
        case Cmd::OpenMediaLocation:
        case MediaTransferCommands::CopyCommand:
        case MediaTransferCommands::MoveCommand: item.enabled = in.locationExists; break;
        case CollectionEditCommands::CopyCoverCommand: item.enabled = in.hasCover; break;
        case Cmd::ContextFullScreen:
            item.checkable = true;
            item.checked = in.fullScreen;
            break;
        case Cmd::ShowCollections:
            item.checkable = true;
            // Checked only where grouping takes effect. Inside a collection or in the results the
            // item is greyed and unchecked even if the setting is on.
            item.checked = in.showCollections && !in.collectionShown && !in.resultsShown;
            item.enabled = !in.collectionShown && !in.resultsShown;
            break;
        case CollectionEditCommands::AddToCollectionCommand: item.enabled = !in.inCollection; break;
        case CollectionEditCommands::RemoveFromCollectionCommand: item.enabled = in.removeEnabled; break;
        // Commands without a case, such as Add, Insert and the web search, keep the default
        // enabled state.
        default: break;
        }
        items.append(item);
    }
    return items;
}

// Both the enabled state and the dispatch must go through this mapping; otherwise an item could be
// judged by one command's handler and run another's.
int ContextMenuTarget(int command)
{
    switch (command) {
    case Cmd::ContextEdit: return Cmd::Edit;
    case Cmd::ContextAdd: return Cmd::Add;
    case Cmd::ContextInsert: return Cmd::Insert;
    case Cmd::ContextFullScreen: return Cmd::FullScreen;
    default: return command;
    }
}

void SetContextMenuRunner(ContextMenuRunner runner)
{
    Runner() = std::move(runner);
}

void RunContextMenu(const QVector<ContextMenuItem>& items, CommandDispatch& dispatch, QWidget* owner,
                    const QPoint& at)
{
    QMenu menu(owner);
    for (const ContextMenuItem& item : items) {
        if (item.command == 0) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(item.text);
        action->setData(item.command);
        action->setCheckable(item.checkable);
        action->setChecked(item.checked);
        // Availability is asked for the target command, because that is the one whose handler will
        // run.
        action->setEnabled(item.enabled && dispatch.IsAvailable(ContextMenuTarget(item.command)));
    }
    // Null when the menu is dismissed. The menu owns the action, so the choice is valid only while
    // the local menu exists.
    QAction* chosen = Runner() ? Runner()(menu, at) : menu.exec(at);
    // A runner put in by a test may answer with a greyed action, which must not run. Dispatch
    // makes its own checks after this and can still refuse.
    if (chosen && chosen->isEnabled())
        dispatch.Dispatch(ContextMenuTarget(chosen->data().toInt()));
}
