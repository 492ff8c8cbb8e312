#pragma once
// The Export command: the export choice, the export columns check, the save
// dialog, then the CSV or text file of all movies (sorted like the list) or
// of the shown list, written whole; a failed write is reported with its
// path and keeps the old file. With "ShowExport" on, the written file is
// opened with the desktop's default program. The HTML choice goes to the
// runner set for it.
#include <QString>
#include <functional>

class QWidget;

struct ExportChoice
{
    bool accepted = false;
    int format = 2;         // 0 HTML, 1 text, 2 CSV
    bool resultsOnly = false;
};

// What asks the user; tests answer in place of the dialogs. Empty hooks
// restore the dialogs (CExportDialog, the save dialog) and the opener.
using ExportChoiceAsker = std::function<ExportChoice(QWidget* parent, bool resultsOffered, bool collectionShown)>;
using ExportPathAsker = std::function<QString(QWidget* parent, int format, const QString& proposed)>;
using ExportFileOpener = std::function<void(const QString& path)>;
void SetExportHooks(ExportChoiceAsker choice, ExportPathAsker path, ExportFileOpener opener);

// What the HTML choice runs, told whether only the shown results are
// exported: at first the web-site dialog (CGenerateHTMLDialog) over the
// window. While none is set the dialog's HTML button is disabled.
using HtmlExportRunner = std::function<void(QWidget* parent, bool resultsOnly)>;
void SetHtmlExportRunner(HtmlExportRunner runner);
bool HasHtmlExportRunner();

// Runs the command over the window's views and settings.
void RunExportCommand(QWidget* parent);
