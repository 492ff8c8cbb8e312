// F10 and the TV Mode button: the TV mode screen over the shown view, with
// the bookshelf set aside while it runs and the view of before restored.
#include "mainwindow/dialog/MainDialog.h"

#include "app/AppSettings.h"
#include "mainwindow/tvmode/CKodiDialog.h"
#include "collection/MovieViews.h"
#include "mainwindow/bookshelf/CBookShelf.h"
#include "mainwindow/commands/CommandDispatch.h"
#include "mainwindow/model/CommandTable.h"
#include "ui/CasePictureCache.h"

#include <QToolTip>

namespace {

constexpr int kTvModeKey = 32967; // F10

int RunTvMode(QWidget* parent, int startRow)
{
    CKodiDialog tvMode(parent);
    tvMode.SetStartPosition(startRow);
    tvMode.exec();
    return tvMode.GetFinalPosition();
}

MainDialog::TvModeRunner& TvModeRunnerHook()
{
    static MainDialog::TvModeRunner runner = RunTvMode;
    return runner;
}

} // namespace

void MainDialog::SetTvModeRunner(TvModeRunner runner)
{
    TvModeRunnerHook() = runner ? std::move(runner) : TvModeRunner(RunTvMode);
}

void MainDialog::RegisterTvModeCommands()
{
    m_dispatch->Register(Cmd::TvMode, [this](int) { OpenTVMode(); });
    m_dispatch->Register(kTvModeKey, [this](int) { OpenTVMode(); });
}

void MainDialog::OpenTVMode()
{
    if (GetRowCount() == 0)
        return;
    const int startRow = m_currentMovie >= 0 ? std::max(0, GetRowOfMovie(m_currentMovie)) : 0;

    AppSettings& settings = Settings();
    const int savedView = settings.Bookshelf;
    settings.Bookshelf = 2;
    auto* shelf = qobject_cast<CBookShelf*>(m_bookshelf);
    QToolTip::hideText();
    if (shelf)
        shelf->SetTVModeActive(true);
    ReleaseCaseImages();

    const int finalRow = TvModeRunnerHook()(this, startRow);

    // One step back, then View Mode steps on to the saved view and lays the
    // window out for it.
    settings.Bookshelf = savedView - 1;
    if (shelf)
        shelf->SetTVModeActive(false);
    ReleaseCaseImages();
    OnViewMode();
    SelectRow(finalRow);
}
