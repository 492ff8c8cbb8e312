#pragma once
// "Copy Media File To..." and "Move Media File To..." of the list's context
// menu: the selected movies' media and side files go into a folder the user
// picks, on a worker (media/MediaTransfer.h), while the progress window
// shows each file and its Abort button stops the run. A name that exists at
// the target is asked about (replace, skip, or stop). After a move the
// movies whose media now lies at the target point there; every record is
// changed here, on the user-interface thread, after the worker has ended,
// and saved at once. A journal in the database folder covers the run until
// then, so a run that is killed is finished by the next start
// (FinishKilledRun) or the next run.
#include "media/MediaTransferJournal.h"

#include <QList>
#include <QObject>
#include <functional>

class CommandDispatch;
class QWidget;

// Registered with the dispatch point at construction; it lives as long as the window.
class MediaTransferCommands : public QObject
{
    Q_OBJECT
public:
    enum : int { CopyCommand = 32949, MoveCommand = 32957 };

    MediaTransferCommands(QWidget& window, CommandDispatch& dispatch, QObject* parent = nullptr);
    ~MediaTransferCommands() override;

    void Run(MediaTransferMode mode);

    // A run that was killed, as its journal in the current database folder
    // tells: its files are made whole at one place, the records pointed
    // there and saved, and the journal goes (it stays when the save fails,
    // for the next time).
    void FinishKilledRun();

    // Hooks of the main window: the selected movies in row order (needed),
    // the database written (needed; false when it was not), the current
    // movie's display again, the idle timer.
    std::function<QList<int>()> selectedMovies;
    std::function<bool()> saveDatabase;
    std::function<void()> showCurrentMovie;
    std::function<void()> restartIdleTimer;

    // The folder picker (title, start folder; empty for Cancel) and the
    // question for a name at the target; tests answer them instead of the user.
    using FolderChooser = std::function<QString(QWidget* parent, const QString& title, const QString& start)>;
    using ConflictQuestion = std::function<TransferConflictAnswer(const QString& targetPath, bool folder, bool media)>;
    static void SetFolderChooser(FolderChooser chooser);
    static void SetConflictQuestion(ConflictQuestion question);

private:
    // Points the records at their moved media and saves them; then the
    // journal goes. False when the records were not saved.
    bool KeepMoves(const QVector<MediaTransferMove>& moves, const QString& journal);

    QWidget& m_window;
    CommandDispatch& m_dispatch;
};
