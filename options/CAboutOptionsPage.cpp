/*
 * Shows the links and facts about the running program and takes the user through an update. The
 * constructor lays out the rows from two tables, and OnInitPage fills them by position.
 * CheckForUpdates turns what was announced and the user's answer into an updater argument; an
 * empty one ends the check, otherwise the updater is started, after a worker thread has renewed it
 * if need be. EndCheck closes each of these ways, and m_stop, set by a closing sheet or the
 * destructor, keeps a late answer from starting anything.
 */
#include "options/CAboutOptionsPage.h"

#include "app/AppSettings.h"
#include "app/AppSettingsWebSources.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "app/ProcessGlobals.h"
#include "app/ProgramOwnTexts.h"
#include "options/DonationButton.h"
#include "options/LanguageFileComments.h"
#include "options/OptionsChanges.h"
#include "platform/FileVersion.h"
#include "platform/ProgramStart.h"
#include "platform/UpdaterArguments.h"
#include "platform/UiThread.h"
#include "scrapers/update/HomePageAnnouncements.h"
#include "scrapers/update/UpdateCheck.h"
#include "scraperviews/CNewVersionDialog.h"
#include "scraperviews/NewVersionOffer.h"
#include "ui/CFancyImage.h"
#include "ui/CHyperBitmap.h"
#include "ui/CHyperLink.h"
#include "ui/DialogUnits.h"
#include "ui/FancyMessageBox.h"
#include "ui/FileChoosers.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

const int kTranslations[][2] = {
    {CAboutOptionsPage::IdWebsiteLabel, 6154}, {CAboutOptionsPage::IdFaqLabel, 6155},
    {CAboutOptionsPage::IdHelpLabel, 6156}, {CAboutOptionsPage::IdEmailLabel, 6157},
    {CAboutOptionsPage::IdCheckForUpdates, 6151}, {CAboutOptionsPage::IdVersionLabel, 6158},
    {CAboutOptionsPage::IdBuildLabel, 6159}, {CAboutOptionsPage::IdLocaleLabel, 5252},
    {CAboutOptionsPage::IdFontSizeLabel, 5573}, {CAboutOptionsPage::IdDataFolderLabel, 5574},
};

// A row of the page: its label with the English caption, and the control
// beside it (a link or a value).
struct Row
{
    int label;
    int control;
    const char* caption;
};
// OnInitPage pairs these rows with LinkAddresses() by index, so a row moved or added here has to
// change there too.
const Row kLinks[] = {
    {CAboutOptionsPage::IdWebsiteLabel, CAboutOptionsPage::IdWebsite, "Website:"},
    {CAboutOptionsPage::IdFaqLabel, CAboutOptionsPage::IdFaq, "FAQ:"},
    {CAboutOptionsPage::IdHelpLabel, CAboutOptionsPage::IdHelp, "Online Help:"},
    {CAboutOptionsPage::IdEmailLabel, CAboutOptionsPage::IdEmail, "Email:"},
};

// The same holds for these rows and the values array in OnInitPage.
const Row kValues[] = {
    {CAboutOptionsPage::IdVersionLabel, CAboutOptionsPage::IdVersion, "Version:"},
    {CAboutOptionsPage::IdBuildLabel, CAboutOptionsPage::IdBuild, "Build:"},
    {CAboutOptionsPage::IdLocaleLabel, CAboutOptionsPage::IdLocale, "Current Locale:"},
    {CAboutOptionsPage::IdFontSizeLabel, CAboutOptionsPage::IdFontSize, "Windows Font Size:"},
    {CAboutOptionsPage::IdDataFolderLabel, CAboutOptionsPage::IdDataFolder, "Database Location:"},
};

// "Nov  5 2025 - 19:22:17": when this file was compiled.
QString BuildText()
{
    return QStringLiteral(__DATE__ " - " __TIME__);
}

} // namespace

CAboutOptionsPage::CAboutOptionsPage(QWidget* parent) : COptionsPage(parent), m_updater(UpdaterProgramPath())
{
    setFont(DialogUnits::DialogFont());
    setMinimumSize(DialogUnits::ForDialogFont().Size(467, 256));
    SetCaption(QStringLiteral("About"));

    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen 96 dots per inch are assumed, which FontSizeText shows as 100%.
    m_fontSize = FontSizeText(screen ? screen->logicalDotsPerInch() : 96.0);
    m_dataFolder = GetDataFolder();

    auto* logo = Place(new CFancyImage(this), IdLogo, 7, 7, 170, 70);
    logo->SetScaleMode(CFancyImage::FitMode);
    logo->LoadResourceImages(QStringLiteral("IDP_KIVO"));
    // The logo's lettering is light.
    logo->SetBackgroundColor(0x38302C);

    // The four rows start at 12, 26, 40 and 54 and the last ends at 62, just above the button at
    // 68. A fifth row would run into it.
    int y = 12;
    for (const Row& row : kLinks) {
        Place(new QLabel(QString::fromUtf8(row.caption), this), row.label, 190, y, 70, 8);
        Place(new CHyperLink(this), row.control, 262, y, 198, 8);
        y += 14;
    }
    auto* check =
        Place(new QPushButton(QStringLiteral("Check for Updates"), this), IdCheckForUpdates, 190, 68, 120, 14);
    connect(check, &QPushButton::clicked, this, [this] { CheckForUpdates(); });

    y = 92;
    for (const Row& row : kValues) {
        Place(new QLabel(QString::fromUtf8(row.caption), this), row.label, 14, y, 100, 8);
        auto* value = Place(new QLabel(this), row.control, 118, y, 342, 8);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        y += 13;
    }
    // A long data folder is shortened in the middle; the whole path is its tooltip.
    GetDlgItem(IdDataFolder)->setProperty("elidesText", true);

    auto* plea = Place(new QLabel(this), IdDonationPlea, 14, 168, 330, 30);
    plea->setWordWrap(true);
    Place(MakeDonationButton(this), IdDonate, 356, 168, 84, 20);

    // The translators' tool: never shown.
    auto* strip = Place(new QPushButton(QStringLiteral("DEBUG: Remove comments from language file"), this),
                        IdStripComments, 14, 236, 200, 14);
    strip->hide();
    connect(strip, &QPushButton::clicked, this, [this] { StripCommentsOfAFile(); });
}

CAboutOptionsPage::~CAboutOptionsPage()
{
    // The order matters: the flag tells the worker's wait to end, and only then is the worker
    // joined. It uses this page's members, so it must be over before they go, and destroying a
    // std::thread that is still joinable ends the program.
    m_stop = true;
    if (m_check.joinable())
        m_check.join();
    // The worker's answer never reaches a page that is gone: its busy
    // cursor ends here.
    ShowBusyCursor(false);
}

void CAboutOptionsPage::ShowBusyCursor(bool busy)
{
    // Qt stacks override cursors, so each one set must be restored exactly once. The flag lets the
    // destructor ask for false without knowing whether the cursor was ever set.
    if (busy == m_busyCursor)
        return;
    m_busyCursor = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

QString CAboutOptionsPage::VersionText(int version)
{
    // The last two digits are the minor part and keep their zero: 712 becomes "7.12" and 705
    // becomes "7.05".
    return QStringLiteral("%1.%2").arg(version / 100).arg(version % 100, 2, 10, QLatin1Char('0'));
}

int CAboutOptionsPage::RunningVersion()
{
    const double marked = GetFileVersionNumber(QCoreApplication::applicationFilePath());
    // Adding a half rounds to the nearest number, since 7.12 * 100 may come out just below 712 and
    // would be cut to 711. A file without a version mark falls back to the built-in number.
    return marked > 0 ? int(marked * 100 + 0.5) : ProgramVersion;
}

QString CAboutOptionsPage::FontSizeText(double logicalDotsPerInch)
{
    // 120 dots per inch give 120 / 96 * 100 = 125%. The tiny addition keeps a whole result that
    // came out a hair too small from being cut to the number below.
    return QStringLiteral("%1%").arg(int(logicalDotsPerInch / 96.0 * 100.0 + 1e-9));
}

QStringList CAboutOptionsPage::LinkAddresses()
{
    const AppSettings settings = SettingsSnapshot();
    // In the order of kLinks. The row labelled "Email:" gets the address of the contact page, not
    // a mail address.
    return {MakerSiteAddress(settings, QString()), MakerSiteAddress(settings, QStringLiteral("/faq.html")),
            OnlineHelpAddress(settings), MakerSiteAddress(settings, QStringLiteral("/contact.html"))};
}

void CAboutOptionsPage::OnInitPage()
{
    const QStringList addresses = LinkAddresses();
    for (int i = 0; i < 4; ++i)
        qobject_cast<CHyperLink*>(GetDlgItem(kLinks[i].control))->SetLink(addresses[i], addresses[i]);
    const QString values[] = {VersionText(RunningVersion()), BuildText(), LocaleDisplayName, m_fontSize,
                              m_dataFolder};
    for (int i = 0; i < 5; ++i)
        qobject_cast<QLabel*>(GetDlgItem(kValues[i].control))->setText(values[i]);
    GetDlgItem(IdDataFolder)->setToolTip(m_dataFolder);
    // Must come last: it replaces the full data folder, just set as the label's text, with the
    // shortened one.
    TranslateControls();
}

void CAboutOptionsPage::TranslateControls()
{
    LanguageTable::Instance().TranslateControl(this, 6150);
    TranslateControlTable(kTranslations);
    qobject_cast<QLabel*>(GetDlgItem(IdDonationPlea))->setText(GetText(ProgramText::DonationPlea));
    TranslateDonationButton(qobject_cast<CHyperBitmap*>(GetDlgItem(IdDonate)));
    // The data folder, shortened in the middle when it is too long.
    auto* folder = qobject_cast<QLabel*>(GetDlgItem(IdDataFolder));
    // Shortened from m_dataFolder and not from the label's own text, so that translating again
    // does not cut an already shortened path.
    folder->setText(folder->fontMetrics().elidedText(m_dataFolder, Qt::ElideMiddle, folder->width()));
}

void CAboutOptionsPage::CheckForUpdates()
{
    // The message boxes and the worker let events through while a check is still open; a second
    // one must not start in between.
    if (m_checking)
        return;
    m_checking = true;
    GetDlgItem(IdCheckForUpdates)->setEnabled(false);
    // Connected at the first check only, or each further click would add another connection to the
    // same sheet.
    if (auto* sheet = qobject_cast<QDialog*>(window()); sheet && !m_watchingSheet) {
        connect(sheet, &QDialog::finished, this, [this] { m_stop = true; });
        m_watchingSheet = true;
    }
    // What the home page announced as the program started: nothing is
    // fetched here.
    const HomePageAnnouncements announced = CurrentAnnouncements();
    const int running = RunningVersion();
    const int version = VersionNumberOf(announced.version);
    QString argument;
    // Forgets a hotfix accepted in an earlier check whose updater did not start, so that EndCheck
    // does not note it after a full update.
    m_hotfix = 0;
    // With 712 running, an announced 713 is offered as a new version, and 712 with hotfix 3 as a
    // hotfix. A hotfix announced for another version is ignored, and an older announcement ends in
    // the plain message, as does an equal one without a hotfix.
    if (!announced.read) {
        ShowFancyMessageBox(GetText(ProgramText::UpdateCheckFailed), FancyIconExclamation);
    } else if (version > running) {
        if (OfferNewVersion(this, version) == CNewVersionDialog::InstallId)
            argument = UpdaterUpdateArgument(running);
    } else if (const int hotfix = LeadingInteger(announced.hotfix); version == running && hotfix > 0) {
        if (OfferHotfix(running, announced.hotfixMessage)) {
            argument = kUpdaterArgumentHotfix;
            m_hotfix = hotfix;
        }
    } else {
        ShowFancyMessageBoxById(6153, FancyIconInformation);
    }
    // The sheet may have been closed while one of the boxes above was open, so an accepted offer
    // alone is not enough to go on.
    if (argument.isEmpty() || m_stop) {
        EndCheck(false);
    } else if (UpdaterNeedsUpdate(AnnouncedUpdaterVersion(), m_updater)) {
        // Only one updater runs at a time: the install waits until the
        // updater has updated itself.
        UpdateUpdaterThenStart(argument);
    } else {
        EndCheck(StartUpdaterOrTell(argument));
    }
}

void CAboutOptionsPage::UpdateUpdaterThenStart(const QString& argument)
{
    ShowBusyCursor(true);
    // A worker that has finished stays joinable, and assigning a new thread to such an object ends
    // the program. The wait is short, because m_checking admits a new check only after the last
    // worker has posted its answer.
    if (m_check.joinable())
        m_check.join();
    PublishSettings(); // the worker reads the settings as they are now
    m_check = std::thread([this, argument] {
        UpdateUpdaterAndWait(AnnouncedUpdaterVersion(), m_updater, &m_stop);
        // Cursor, message box and button belong to the user-interface thread, so the worker only
        // posts the rest there.
        PostCall(this, [this, argument] {
            ShowBusyCursor(false);
            // A closed sheet starts nothing: nobody waits for it.
            EndCheck(!m_stop && StartUpdaterOrTell(argument));
        });
    });
}

bool CAboutOptionsPage::StartUpdaterOrTell(const QString& argument)
{
    // True means the updater was started, which makes EndCheck close the sheet. On failure the
    // user is told the path that was tried, and the page stays open for another attempt.
    if (StartUpdater(argument, m_updater))
        return true;
    ShowFancyMessageBox(FormatText(ProgramText::UpdaterNotStarted, QStringLiteral("%s"), m_updater), FancyIconError);
    return false;
}

void CAboutOptionsPage::EndCheck(bool updaterStarted)
{
    // Released first in both outcomes, so that after a failed or declined update the button works
    // again.
    m_checking = false;
    GetDlgItem(IdCheckForUpdates)->setEnabled(true);
    if (updaterStarted) {
        // Not offered again as the program starts after the hotfix.
        if (m_hotfix > 0)
            NoteDeployedHotfix(RunningVersion(), m_hotfix);
        // The catalogue ends so that the updater can replace it.
        PendingOptionsChanges().QuitForUpdate = true;
        // Comes after the quit request is set, so that whoever acts on the sheet's end already
        // finds it.
        EndOptionsSheet(this, OptionsEndClosed);
    }
    emit updateCheckDone();
}

void CAboutOptionsPage::StripCommentsOfAFile()
{
    const QString file =
        ChooseFileToRead(this, QString(), QString(), QStringLiteral("Language files (*.lng)"));
    // Without a chosen file nothing is rewritten.
    if (!file.isEmpty())
        StripLanguageFileCommentsInFile(file);
}
