/*
 * Connects command numbers to the member functions that carry them out, so that buttons, keys and
 * menu entries for the same action end in the same handler. The constructor registers everything
 * with the dispatch point, and control later comes back through the stored lambdas. The hooks are
 * looked up when a command runs, so the main window can set them after construction.
 */
#include "mainwindow/editing/CollectionEditCommands.h"

#include "mainwindow/list/CollectionListView.h"
#include "mainwindow/commands/CommandDispatch.h"
#include "mainwindow/model/CommandTable.h"

CollectionEditCommands::CollectionEditCommands(CollectionListView& list, CollectionListViewCommands& listCommands,
                                               CommandDispatch& dispatch, QObject* parent)
    : QObject(parent), m_list(list), m_listCommands(listCommands), m_dispatch(dispatch)
{
    Register(Cmd::Delete, [this] { OnDelete(); });
    Register(DeleteCommand, [this] { OnDelete(); });
    Register(DeleteKeyCommand, [this] { OnDelete(); });
    Register(CopyCommand, [this] { CopySelection(false, true); });
    Register(CutCommand, [this] { CutSelection(); });
    Register(PasteCommand, [this] { PasteMovies(); });
    Register(AppendCommand, [this] { OnAppend(); });
    Register(AppendKeyCommand, [this] { OnAppend(); });
    Register(SeenCommand, [this] { ToggleSeen(false); });
    Register(SeenKeyCommand, [this] { ToggleSeen(false); });
    Register(FavoriteCommand, [this] { ToggleFavorite(); });
    Register(AddToCollectionCommand, [this] { AddToCollection(); });
    Register(RemoveFromCollectionCommand, [this] { RemoveFromCollection(); });
    Register(CopyCoverCommand, [this] { CopyCoverToClipboard(); });
}

CollectionEditCommands::~CollectionEditCommands() = default;

void CollectionEditCommands::Register(int id, const std::function<void()>& handler)
{
    // The handler is captured by value because the caller's function object is a temporary that
    // ends with this call.
    m_dispatch.Register(id, [handler](int) { handler(); });
}

void CollectionEditCommands::Idle() const
{
    if (restartIdleTimer)
        restartIdleTimer();
}
