/*
 * Keeps the external player's options in members that stand between the stored settings and the
 * controls. The constructor loads the members and builds the controls; after that FillControls and
 * ReadControls move all values at once in one direction or the other. The members are the working
 * copy, so a handler reads the controls before it uses or changes a member. StoreSettings hands
 * that copy back, while the mark-as-seen tick has no member and lives in the settings themselves.
 */
#include "media/widgets/CPlayerOptionsPage.h"

#include "app/AppSettings.h"
#include "app/ProcessGlobals.h"
#include "ui/DialogUnits.h"
#include "ui/FileChoosers.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Control number to text number.
const int kTranslations[][2] = {
    {CPlayerOptionsPage::IdUseExternalPlayer, 5302}, {CPlayerOptionsPage::IdPathLabel, 5303},
    {CPlayerOptionsPage::IdParametersLabel, 5304}, {CPlayerOptionsPage::IdHint, 5305},
    {CPlayerOptionsPage::IdRelativePaths, 5058}, {CPlayerOptionsPage::IdMarkAsSeen, 5625},
};

// The chooser that m_chooseFile holds until SetFileChooser replaces it; OnBrowse goes through the
// member and never calls this directly.
QString ChooseProgramFile(QWidget* parent, const QString& start)
{
    return ChooseFileToRead(parent, QString(), start, QString());
}

} // namespace

CPlayerOptionsPage::CPlayerOptionsPage(QWidget* parent) : COptionsPage(parent), m_chooseFile(ChooseProgramFile)
{
    setFont(DialogUnits::DialogFont());
    const DialogUnits units = DialogUnits::ForDialogFont();
    setMinimumSize(units.Size(400, 170));
    SetCaption(QStringLiteral("External Player"));

    // Copied once, here: a later change of these four settings elsewhere does not reach the page,
    // and StoreSettings would write the page's values over it.
    const AppSettings& settings = Settings();
    playerPath = settings.ExternalPlayerFilePath;
    playerParameters = settings.ExternalPlayerParameters;
    useExternalPlayer = settings.UseExternalPlayer;
    useRelativePaths = settings.UseRelativePathsForPlayingMovies;

    auto* useExternal = new QCheckBox(
        QStringLiteral("Configure a specific video player instead of using the system default."), this);
    Place(useExternal, IdUseExternalPlayer, 14, 14, 370, 10);
    Place(new QLabel(QStringLiteral("Path to External Player"), this), IdPathLabel, 26, 32, 300, 8);
    Place(new QLineEdit(this), IdPlayerPath, 26, 42, 320, 13);
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    Place(browse, IdBrowse, 350, 41, 22, 14);
    Place(new QLabel(QStringLiteral("Parameters"), this), IdParametersLabel, 26, 62, 300, 8);
    Place(new QLineEdit(this), IdParameters, 26, 72, 320, 13);
    auto* hint = new QLabel(
        QStringLiteral("You can provide the path to the media file (%FILEPATH%) or any other options here."), this);
    hint->setWordWrap(true);
    Place(hint, IdHint, 26, 88, 346, 18);
    Place(new QCheckBox(QStringLiteral("Use Relative Paths (for Portability)"), this), IdRelativePaths, 14, 118, 370,
          10);
    Place(new QCheckBox(QStringLiteral("Mark Movie or Episode as Seen when playing from %1.").arg(ProductShortName()),
                        this),
          IdMarkAsSeen, 14, 134, 370, 10);

    // clicked comes from the user's click and not from setChecked. With toggled, FillControls
    // would set off ReadControls halfway through and read boxes that are not filled yet.
    connect(useExternal, &QCheckBox::clicked, this, [this] { OnUseExternalPlayer(); });
    connect(browse, &QPushButton::clicked, this, [this] { OnBrowse(); });
}

void CPlayerOptionsPage::OnInitPage()
{
    FillControls();
    TranslateControls();
    // Comes after the fill by habit of order only; what it needs is useExternalPlayer, which the
    // constructor has already set.
    EnablePlayerControls();
}

bool CPlayerOptionsPage::OnKillActive()
{
    // Before the page is initialised its controls are still blank, and reading them would wipe the
    // members loaded from the settings.
    if (IsInitialized())
        ReadControls();
    return true;
}

void CPlayerOptionsPage::TranslateControls()
{
    TranslateControlTable(kTranslations);
}

void CPlayerOptionsPage::FillControls()
{
    qobject_cast<QLineEdit*>(GetDlgItem(IdPlayerPath))->setText(playerPath);
    qobject_cast<QLineEdit*>(GetDlgItem(IdParameters))->setText(playerParameters);
    qobject_cast<QCheckBox*>(GetDlgItem(IdUseExternalPlayer))->setChecked(useExternalPlayer != 0);
    qobject_cast<QCheckBox*>(GetDlgItem(IdRelativePaths))->setChecked(useRelativePaths != 0);
    // Read from the settings each time. ReadControls has just stored the tick there when OnBrowse
    // refills the page, so the refill does not lose it.
    qobject_cast<QCheckBox*>(GetDlgItem(IdMarkAsSeen))->setChecked(Settings().MarkAsSeenWhenPlaying != 0);
}

void CPlayerOptionsPage::ReadControls()
{
    playerPath = qobject_cast<QLineEdit*>(GetDlgItem(IdPlayerPath))->text();
    playerParameters = qobject_cast<QLineEdit*>(GetDlgItem(IdParameters))->text();
    useExternalPlayer = qobject_cast<QCheckBox*>(GetDlgItem(IdUseExternalPlayer))->isChecked() ? 1 : 0;
    useRelativePaths = qobject_cast<QCheckBox*>(GetDlgItem(IdRelativePaths))->isChecked() ? 1 : 0;
    const int markAsSeen = qobject_cast<QCheckBox*>(GetDlgItem(IdMarkAsSeen))->isChecked() ? 1 : 0;
    UpdateSettings([markAsSeen](AppSettings& settings) { settings.MarkAsSeenWhenPlaying = markAsSeen; });
}

void CPlayerOptionsPage::EnablePlayerControls()
{
    // The state comes from the member and not from the box, so after a click ReadControls must run
    // first.
    for (int id : {IdPlayerPath, IdPathLabel, IdBrowse, IdParameters, IdParametersLabel, IdHint})
        GetDlgItem(id)->setEnabled(useExternalPlayer != 0);
}

void CPlayerOptionsPage::OnUseExternalPlayer()
{
    ReadControls();
    EnablePlayerControls();
}

void CPlayerOptionsPage::OnBrowse()
{
    const QString chosen = m_chooseFile(this, playerPath);
    if (chosen.isEmpty())
        return;
    // The order matters: reading first saves parameters and ticks the user has not stored yet, and
    // the chosen path then replaces the one just read. The other way round, the old text of the
    // path field would overwrite the choice.
    ReadControls();
    playerPath = chosen;
    FillControls();
}

void CPlayerOptionsPage::StoreSettings()
{
    // A page that was never shown has nothing to store.
    if (!IsInitialized())
        return;
    ReadControls();
    UpdateSettings([this](AppSettings& settings) {
        settings.ExternalPlayerFilePath = playerPath;
        settings.ExternalPlayerParameters = playerParameters;
        settings.UseExternalPlayer = useExternalPlayer;
        settings.UseRelativePathsForPlayingMovies = useRelativePaths;
    });
}
