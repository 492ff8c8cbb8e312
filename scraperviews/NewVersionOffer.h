#pragma once
// The offer of a new version, as the start-up update check and the About
// page make it: what is new in it is read from the signed update script on
// a worker (the window keeps handling its events), then the new-version
// dialog asks. On Install the caller starts the updater with
// UpdaterUpdateArgument (StartUpdateInstall) and ends the program. A hotfix
// for the running version is offered in the program's message box; on
// Deploy the caller starts the updater with its hotfix argument and notes
// the hotfix as deployed, so that the start-up check does not offer it again.
#include <functional>
#include <QString>

class CNewVersionDialog;
class QWidget;

// Runs the dialog and gives its end code (CNewVersionDialog::InstallId or
// NotNowId); tests put in their own.
using NewVersionDialogRunner = std::function<int(CNewVersionDialog& dialog)>;
void SetNewVersionDialogRunner(NewVersionDialogRunner runner);

// The announced version times 100; the dialog's end code.
int OfferNewVersion(QWidget* parent, int announcedVersion);

// Asks whether to deploy the announced hotfix of the running version (times
// 100), the home page's hotfix message two lines below the question. True
// for Deploy.
bool OfferHotfix(int runningVersion, const QString& hotfixMessage);

// The hotfix last deployed, as DeployedHotfixMark (0 for none); kept in the
// settings file.
int DeployedHotfix();
// Notes the hotfix of the running version (times 100) as deployed and saves
// the settings file.
void NoteDeployedHotfix(int runningVersion, int hotfix);
