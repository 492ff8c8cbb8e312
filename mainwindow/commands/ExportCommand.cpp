/*
 * Takes an export from the choice of format to the written file. RunExportCommand asks for the
 * format first; HTML goes to its own runner and ends there, while text and CSV go on to the column
 * check, the path, the rows and the writing. The questions and the opening of the result go
 * through replaceable hooks, so the same flow can run without dialogs.
 */
#include "mainwindow/commands/ExportCommand.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "exchange/CollectionExport.h"
#include "exchange/widgets/CExportDialog.h"
#include "exchange/widgets/CGenerateHTMLDialog.h"
#include "mainwindow/model/SortOrders.h"
#include "platform/ShellOpen.h"
#include "ui/FancyMessageBox.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace {

// The web-site dialog over the window, for all movies or the shown results.
void RunGenerateHtmlDialog(QWidget* parent, bool resultsOnly)
{
    // Shared state outside the dialog, set before the dialog is constructed so that the choice is
    // in place from its start.
    ExportResultsOnly = resultsOnly ? 1 : 0;
    CGenerateHTMLDialog dialog(parent);
    dialog.exec();
}

// Starts out with the built-in dialog. Setting an empty runner turns HTML export off: the export
// dialog is told so by its last argument, and format 0 then does nothing.
HtmlExportRunner& HtmlRunner()
{
    static HtmlExportRunner runner = &RunGenerateHtmlDialog;
    return runner;
}

ExportChoice AskWithExportDialog(QWidget* parent, bool resultsOffered, bool collectionShown)
{
    CExportDialog dialog(parent, resultsOffered, collectionShown, bool(HtmlRunner()));
    ExportChoice choice;
    choice.accepted = dialog.exec() == QDialog::Accepted;
    choice.format = dialog.GetFormat();
    choice.resultsOnly = dialog.IsResultsOnly();
    return choice;
}

QString AskWithSaveDialog(QWidget* parent, int format, const QString& proposed)
{
    // Format 2 is CSV and any other value is treated as text; format 0 never gets here, as the
    // command handles it earlier.
    const bool csv = format == 2;
    QFileDialog dialog(parent, GetText(1600), proposed);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({GetText(csv ? 1603 : 1601), GetText(1602)});
    dialog.setDefaultSuffix(csv ? QStringLiteral("csv") : QStringLiteral("txt"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

struct Hooks
{
    ExportChoiceAsker choice = &AskWithExportDialog;
    ExportPathAsker path = &AskWithSaveDialog;
    ExportFileOpener opener = [](const QString& file) { OpenWithShell(file); };
};

Hooks& TheHooks()
{
    static Hooks hooks;
    return hooks;
}

// Every movie with a title, sorted like the list on the stored column.
RowArray AllMoviesSorted()
{
    const MovieStore& s = Store();
    RowArray rows;
    // Slots without a title are skipped as holding no movie.
    for (int movie = 0; movie < s.SlotCount(); ++movie) {
        if (!s.title[movie].isEmpty())
            rows.append(movie);
    }
    SortRows(rows, Settings().SortColumn, true, true);
    return rows;
}

} // namespace

void SetExportHooks(ExportChoiceAsker choice, ExportPathAsker path, ExportFileOpener opener)
{
    Hooks& hooks = TheHooks();
    // Back to the defaults first, so an empty argument restores the built-in hook instead of
    // keeping one set earlier.
    hooks = Hooks();
    if (choice)
        hooks.choice = std::move(choice);
    if (path)
        hooks.path = std::move(path);
    if (opener)
        hooks.opener = std::move(opener);
}

void SetHtmlExportRunner(HtmlExportRunner runner)
{
    HtmlRunner() = std::move(runner);
}

bool HasHtmlExportRunner()
{
    return bool(HtmlRunner());
}

void RunExportCommand(QWidget* parent)
{
    const MovieViews& views = Views();
    AppSettings& settings = Settings();
    // Results shown under filter 50 do not count as a choice of their own. Unless a collection is
    // shown, a results-only answer is then ignored and all movies are exported.
    const bool resultsOffered =
        (views.ShowResultRows && settings.LastUsedFilter != 50) || views.ShowCollectionRows;
    const ExportChoice choice = TheHooks().choice(parent, resultsOffered, views.ShowCollectionRows);
    if (!choice.accepted)
        return;
    if (choice.format == 0) {
        if (HtmlRunner())
            HtmlRunner()(parent, choice.resultsOnly && resultsOffered);
        return;
    }
    // A first column of 99 counts as an empty selection. The check comes after the HTML branch,
    // which does not need these columns.
    if (settings.ExportColumns.isEmpty() || settings.ExportColumns.first() == 99) {
        ShowFancyMessageBoxById(SharedText::NoColumnsSelected, FancyIconExclamation);
        return;
    }
    const bool csv = choice.format == 2;
    QString proposed = settings.LastUsedExportFile;
    if (proposed.isEmpty())
        proposed = GetMyDocumentsFolder() + (csv ? QStringLiteral("/kivo.csv") : QStringLiteral("/kivo.txt"));
    const QString path = TheHooks().path(parent, choice.format, proposed);
    if (path.isEmpty())
        return;

    // Set after the last question and restored before any message box. A return added in between
    // would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const RowArray rows = choice.resultsOnly && resultsOffered ? ShownRows() : AllMoviesSorted();
    ExportColumns columns{settings.ExportColumns, settings.ColumnWidth};
    const QString text = BuildExportText(csv ? ExportFormat::Csv : ExportFormat::Text, rows, columns,
                                         settings.ExportSeparator);
    // Stored before the write, so the path is proposed again even after a failed export.
    settings.LastUsedExportFile = path;
    const ExportWriteResult written = WriteExportFile(path, text);
    QApplication::restoreOverrideCursor();
    if (!written.written) {
        ShowFancyMessageBox(written.error, FancyIconError);
        return;
    }
    // Reached only after a successful write, so a failed export is never opened.
    if (settings.ShowExport)
        TheHooks().opener(path);
}
