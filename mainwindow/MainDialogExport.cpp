// The main window's Export command.
#include "mainwindow/MainDialog.h"

#include "mainwindow/CommandDispatch.h"
#include "mainwindow/CommandTable.h"
#include "mainwindow/ExportCommand.h"

void MainDialog::CreateExportAndPrintCommands()
{
    m_dispatch->Register(Cmd::Export, [this](int) {
        RunExportCommand(this);
        RestartIdleTimer();
    });
}
