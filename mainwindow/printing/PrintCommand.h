#pragma once
// The Print command: the export columns check, the print options, then the
// system's print dialog (printers and PDF files), then every page drawn.
// A request that covers no movie prints nothing and says so.
#include "mainwindow/model/PrintLayout.h"

#include <functional>
#include <optional>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

// What asks the user; tests answer in place of the dialogs. Empty hooks
// restore the dialogs.
using PrintOptionsAsker = std::function<std::optional<PrintRequest>(QWidget* parent)>;
using PrinterAsker = std::function<bool(QWidget* parent, QPrinter& printer)>;
void SetPrintHooks(PrintOptionsAsker options, PrinterAsker printer);

// Draws the job's pages on the device; returns the number of pages drawn
// (0 when the items are empty or the device cannot be painted on).
int PrintDocument(QPagedPaintDevice& device, const PrintRequest& request, const QVector<int>& items);

void RunPrintCommand(QWidget* parent);
