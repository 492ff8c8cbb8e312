#include "scraperviews/NewVersionOffer.h"

#include "app/LanguageTable.h"
#include "app/ProcessGlobals.h"
#include "app/SettingsStore.h"
#include "scraperviews/CNewVersionDialog.h"
#include "scrapers/update/UpdateCheck.h"
#include "scrapers/update/UpdateCheckPlan.h"
#include "ui/FancyMessageBox.h"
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

const QString kSettings = QStringLiteral("Settings");
const QString kDeployedHotfix = QStringLiteral("DeployedHotfix");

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
    // The list is named after the version it describes: the script's when
    // it brings one newer than the running program, else the one offered.
    dialog.SetWhatsNew(whatsNew, scriptVersion > ProgramVersion ? scriptVersion : announcedVersion);
    return Runner()(dialog);
}

bool OfferHotfix(int runningVersion, const QString& hotfixMessage)
{
    const QString text = FormatText(4331, QStringLiteral("%0.2f%s"), runningVersion / 100.0, hotfixMessage);
    return ShowFancyMessageBox(text, FancyButtonsCustom | FancyIconCustom, QStringLiteral("IDP_HOTFIX"), GetText(3248),
                               GetText(3247))
        == FancyResultYes;
}

int DeployedHotfix()
{
    return GetSettingInt(kSettings, kDeployedHotfix, 0);
}

void NoteDeployedHotfix(int runningVersion, int hotfix)
{
    SetSettingInt(kSettings, kDeployedHotfix, DeployedHotfixMark(runningVersion, hotfix));
    SaveSettingsFile();
}
