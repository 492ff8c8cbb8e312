// The main window's Export and Print commands.
#include "mainwindow/dialog/MainDialog.h"

#include "mainwindow/commands/CommandDispatch.h"
#include "mainwindow/model/CommandTable.h"
#include "mainwindow/commands/ExportCommand.h"
#include "mainwindow/printing/PrintCommand.h"

void MainDialog::CreateExportAndPrintCommands()
{
    m_dispatch->Register(Cmd::Export, [this](int) {
        RunExportCommand(this);
        RestartIdleTimer();
    });
    // Alt+P only while no dialog is open (the command table says so); the
    // toolbar button always.
    for (const int id : {int(Cmd::Print), 32802}) {
        m_dispatch->Register(id, [this](int) {
            RunPrintCommand(this);
            RestartIdleTimer();
        });
    }
}
