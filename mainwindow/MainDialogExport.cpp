// The main window's Export and Print commands.
#include "mainwindow/MainDialog.h"

#include "mainwindow/CommandDispatch.h"
#include "mainwindow/CommandTable.h"
#include "mainwindow/ExportCommand.h"
#include "mainwindow/PrintCommand.h"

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
