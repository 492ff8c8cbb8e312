/*
 * Takes a print job through stages, each of which may end it: a check for chosen export columns, a
 * question for the options, turning those options into items, a question for the printer, and the
 * drawing. Both questions go through replaceable hooks kept in one process-wide object, so
 * SetPrintHooks affects later runs. PrintDocument asks the user nothing and draws on whatever
 * paged device it gets.
 */
#include "mainwindow/printing/PrintCommand.h"

#include "app/AppSettings.h"
#include "app/SharedTexts.h"
#include "collection/MovieStore.h"
#include "mainwindow/printing/CMyPrintDialog.h"
#include "ui/FancyMessageBox.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace {

std::optional<PrintRequest> AskWithPrintDialog(QWidget* parent)
{
    CMyPrintDialog dialog(parent, MovieCount);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Request();
}

bool AskWithSystemDialog(QWidget* parent, QPrinter& printer)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    return dialog.exec() == QDialog::Accepted;
}

struct Hooks
{
    PrintOptionsAsker options = &AskWithPrintDialog;
    PrinterAsker printer = &AskWithSystemDialog;
};

Hooks& TheHooks()
{
    static Hooks hooks;
    return hooks;
}

} // namespace

void SetPrintHooks(PrintOptionsAsker options, PrinterAsker printer)
{
    Hooks& hooks = TheHooks();
    // Both hooks return to the dialogs first, so passing one function leaves the other at its
    // default, not at an earlier replacement.
    hooks = Hooks();
    if (options)
        hooks.options = std::move(options);
    if (printer)
        hooks.printer = std::move(printer);
}

int PrintDocument(QPagedPaintDevice& device, const PrintRequest& request, const QVector<int>& items)
{
    if (items.isEmpty())
        return 0;
    const PrintLayout layout(request, items, device);
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    const int pages = layout.PageCount();
    int drawn = 0;
    for (int page = 0; page < pages; ++page) {
        // begin() has already opened the first page, so three pages take two newPage calls.
        if (page > 0 && !device.newPage())
            break;
        layout.PrintPage(painter, page);
        ++drawn;
    }
    painter.end();
    return drawn;
}

void RunPrintCommand(QWidget* parent)
{
    const AppSettings& settings = Settings();
    if (settings.ExportColumns.isEmpty() || settings.ExportColumns.first() == 99) {
        ShowFancyMessageBoxById(SharedText::NoColumnsSelected, FancyIconExclamation);
        return;
    }
    const std::optional<PrintRequest> request = TheHooks().options(parent);
    if (!request)
        return;
    // Resolved before the printer is asked, so an empty range never brings up the system dialog.
    const QVector<int> items = PrintItems(*request);
    if (items.isEmpty()) {
        ShowFancyMessageBox(QStringLiteral("There is nothing to print: no movie matches the chosen range."),
                            FancyIconInformation);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(request->header);
    // The dialog stores the user's choices in this printer object, which PrintDocument then paints
    // on.
    if (!TheHooks().printer(parent, printer))
        return;
    if (PrintDocument(printer, *request, items) == 0)
        ShowFancyMessageBox(QStringLiteral("The pages could not be printed."), FancyIconError);
}
