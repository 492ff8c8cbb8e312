#pragma once
// The offer of a new version, as the start-up update check and the About
// page make it: what is new in it is read from the signed update script on
// a worker (the window keeps handling its events), then the new-version
// dialog asks. On Install the caller starts the updater with
// UpdaterUpdateArgument (StartUpdateInstall) and ends the program.
#include <functional>

class CNewVersionDialog;
class QWidget;

// Runs the dialog and gives its end code (CNewVersionDialog::InstallId or
// NotNowId); tests put in their own.
using NewVersionDialogRunner = std::function<int(CNewVersionDialog& dialog)>;
void SetNewVersionDialogRunner(NewVersionDialogRunner runner);

// The announced version times 100; the dialog's end code.
int OfferNewVersion(QWidget* parent, int announcedVersion);
