#include "scraperviews/NewVersionOffer.h"

#include "scraperviews/CNewVersionDialog.h"
#include "scrapers/update/UpdateCheck.h"
#include "ui/MessagePump.h"

#include <QStringList>

namespace {

int RunDialog(CNewVersionDialog& dialog)
{
    return dialog.exec();
}

NewVersionDialogRunner& Runner()
{
    static NewVersionDialogRunner runner = &RunDialog;
    return runner;
}

} // namespace

void SetNewVersionDialogRunner(NewVersionDialogRunner runner)
{
    Runner() = runner ? std::move(runner) : NewVersionDialogRunner(&RunDialog);
}

int OfferNewVersion(QWidget* parent, int announcedVersion)
{
    QStringList whatsNew;
    int scriptVersion = 0;
    // An unsigned or forged script gives an empty list.
    RunWorkerWhilePumping([&] { CheckForUpdate(whatsNew, scriptVersion); });
    CNewVersionDialog dialog(parent);
    dialog.SetVersion(announcedVersion);
    dialog.SetWhatsNew(whatsNew, scriptVersion);
    return Runner()(dialog);
}
