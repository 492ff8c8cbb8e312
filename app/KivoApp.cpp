#include "app/KivoApp.h"

#include "app/AppMessageBox.h"
#include "app/AppSettings.h"
#include "app/AppSettingsTable.h"
#include "app/AppSettingsWebSources.h"
#include "app/FileHelpers.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "app/LocaleConventions.h"
#include "app/PrivateFonts.h"
#include "app/ProcessGlobals.h"
#include "app/SafeFormat.h"
#include "app/SettingsStore.h"
#include "app/FileJobJournal.h"
#include "app/SharedTexts.h"
#include "app/StartupBackups.h"
#include "app/StartupTimeline.h"
#include "app/StartupUpgrades.h"

#include "platform/CLocaleNumbers.h"
#include "platform/SingleInstance.h"
#include "platform/VersionProbes.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QThreadPool>
#include <QTimer>

namespace {

const QString kSettings = QStringLiteral("Settings");
const QString kProgramVersionText = QStringLiteral("5.40");
constexpr int kStartupMessageMs = 5000;

// Upgrade thresholds: the version before which each step applies.
constexpr int kSixDigitSeriesVersion = 207;
constexpr int kDataInAppDataVersion = 405;

// "5.40" read as a number, times 100, plus 0.5, truncated.
int VersionNumber(const QString& text)
{
    return int(ParseCDouble(text) * 100.0 + 0.5);
}

// The owner may write the file again (a read-only attribute cleared).
void MakeWritable(const QString& path)
{
    QFile file(path);
    if (file.exists() && !(file.permissions() & QFileDevice::WriteOwner))
        file.setPermissions(file.permissions() | QFileDevice::WriteOwner);
}

// A file written before it was kept private loses the others' rights.
void MakePrivate(const QString& path)
{
    QFile file(path);
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    if (file.exists() && (file.permissions() & others))
        file.setPermissions(file.permissions() & ~others);
}

} // namespace

CKivoApp::CKivoApp(KivoAppHooks hooks)
    : m_hooks(std::move(hooks))
{
}

CKivoApp::~CKivoApp()
{
    if (m_fonts)
        m_fonts->Stop();
}

bool CKivoApp::InitInstance()
{
    // 1. Only one instance per user; a second start touches no file at all.
    SecondInstance = 0;
    m_instance = std::make_unique<SingleInstance>(m_hooks.instanceFolder);
    if (!m_instance->Start()) {
        SecondInstance = 1;
        return false;
    }
    QObject::connect(m_instance.get(), &SingleInstance::activationRequested, m_instance.get(), [this] {
        if (m_hooks.activateMainWindow)
            m_hooks.activateMainWindow();
    });
    StartupMessage.clear();

    StartLocaleAndScreen();

    // 5. The configuration folder, 6. the first settings. A file job that a
    // killed run left half done is settled first (its journals lie in the
    // configuration folder), so that the data is whole before anything
    // reads it.
    CreatePrivateFolderTree(GetConfigFolder());
    UseFileJobJournals(GetConfigFolder());
    ReadFirstSettings();

    // 7. Series folders numbered with six digits since 2.07.
    if (m_lastRanVersion != 0 && m_lastRanVersion < kSixDigitSeriesVersion)
        RenameFiveDigitSeriesFolders(GetTVSeriesFolder());

    // 8 to 10. The current database, writable files, the language.
    SelectDatabaseAndLanguage();
    // What killed copies and writes left beside the program's files goes
    // while the start goes on (a sweep never touches a live copy's file).
    QThreadPool::globalInstance()->start(
        [folders = FoldersOfOwnFiles(), series = GetTVSeriesFolder()] { RemoveKilledCopiesIn(folders, series); });

    // 12, 13. Product names and the comparison flags.
    ProductTitle = QStringLiteral("KIVO Movie Catalogue");
    CaptionFontName = QStringLiteral("Britannic Bold");
    CaptionFontPoints = 32;
    CaptionScalePercent = 76;
    QCoreApplication::setApplicationName(ProductShortName());
    CompareFlags = IsWindows7OrLater() ? 9 : 1;

    // 14 and 18. Every setting with its start-up fixes; the backup folder.
    ReadSettings();
    MarkStartupStep("settings");
    PrepareBackupFolder();

    // 15 to 17.
    MoveDataFromDocuments();
    MakePreUpgradeBackups();
    InstallPrivateFonts();
    MarkStartupStep("fonts");

    // 19. Every dialog gets the screen font.
    if (m_hooks.setDialogFont)
        m_hooks.setDialogFont(Settings().ScreenFont, int(Settings().ScreenFontSize / LayoutScale));

    // 20, 21.
    MakeAutomaticBackup();
    RunMainWindow();
    return false;
}

void CKivoApp::StartLocaleAndScreen()
{
    // 2. Locale conventions and the monitors.
    ChooseLongDateFormat();
    ReadLocaleConventions();
    if (m_hooks.enumerateMonitors)
        m_hooks.enumerateMonitors();

    // 3. Qt scales for the screen's density itself: sizes are never scaled twice.
    LayoutScale = 1.0;
    DpiRatio = 1.0;

    // 4.
    ProgramVersion = VersionNumber(kProgramVersionText);

    // Temporary files live in one private folder; the program deletes
    // folders only inside its own places.
    GetTempFolder();
}

void CKivoApp::ReadFirstSettings()
{
    m_successfullyEnded = GetSettingInt(kSettings, QStringLiteral("SuccessfullyEnded"), 1);
    Settings().RestoredPreviousVersion = GetSettingInt(kSettings, QStringLiteral("RestoredPreviousVersion"), 0);
    RestoreNoticeShown = 0;
    m_lastRanVersion = GetSettingInt(kSettings, QStringLiteral("LastRanVersion"), 0);
    m_lastRanHotfix = GetSettingInt(kSettings, QStringLiteral("LastRanHotfix"), 0);
    m_databasePath = GetSettingString(kSettings, QStringLiteral("DatabasePath"), QString());
    // A folder written on another system names no folder here: the default.
    if (!IsUsableFolderSetting(m_databasePath))
        m_databasePath.clear();
    SetDatabasePathOverride(m_databasePath);
}

void CKivoApp::SelectDatabaseAndLanguage()
{
    // 8.
    if (m_hooks.selectCurrentDatabase)
        m_hooks.selectCurrentDatabase();
    else
        SetDatabaseList({QStringLiteral("*")}, 0);
    ResetFolderCache();

    // 9.
    MakeWritable(GetDatabaseFolder() + QStringLiteral("/kivo.dat"));
    MakeWritable(GetConfigFolder() + QStringLiteral("/kivo.cfg"));
    MakePrivate(GetConfigFolder() + QStringLiteral("/kivo.cfg"));

    // 10. A language file that cannot be loaded leaves English.
    LanguageTable& texts = LanguageTable::Instance();
    const int language = GetSettingInt(kSettings, QStringLiteral("Language"), -1);
    if (language == -1)
        texts.SelectLanguageForLocale(QLocale::system());
    else
        texts.SelectLanguage(language);
    texts.LoadBuiltInTexts();
}

void CKivoApp::PrepareBackupFolder()
{
    CreateFolderTree(Settings().Backups);
}

void CKivoApp::MoveDataFromDocuments()
{
    // 15. Data moved out of the documents folder in 4.05; nothing is deleted there.
    if (m_lastRanVersion == 0 || m_lastRanVersion >= kDataInAppDataVersion || !IsInstalledUnderProgramFiles()
        || !IsVistaOrLater() || !m_databasePath.isEmpty())
        return;
    ShowAppMessageBox(QStringLiteral("Your Database will be moved from My Documents to AppData according "
                                     "Microsoft's latest guidelines."),
                      MessageStyleInformation);
    std::unique_ptr<StartupProgressWindow> progress;
    if (m_hooks.openBusyProgress)
        progress = m_hooks.openBusyProgress();
    const auto addLine = [&progress](const QString& line) {
        if (progress)
            progress->AddLine(line);
    };
    addLine(QStringLiteral("Moving files."));
    addLine(QString());
    addLine(QStringLiteral("This might take some time..."));

    const QString source = GetMyDocumentsFolder() + QStringLiteral("/KIVO");
    const QString target = GetAppDataFolder() + QStringLiteral("/KIVO");
    RunOnWorkerAndWait([source, target] { CopyDataToAppDataThread(source, target); });

    addLine(QStringLiteral("Finished."));
    PumpMessagesFor(1000);
}

void CKivoApp::MakePreUpgradeBackups()
{
    // 16. Reported only when the current database's copy was made.
    if (m_lastRanVersion == 0 || m_lastRanVersion >= ProgramVersion)
        return;
    StartupBackupPlaces places;
    places.backupFolder = Settings().Backups;
    places.configFolder = GetConfigFolder();
    places.dataFolder = GetDataFolder();
    places.currentDatabaseFolder = GetDatabaseFolder();
    places.currentDatabaseName = GetDatabaseName();
    places.databaseCount = GetDatabaseCount();
    const QString made = ::MakePreUpgradeBackups(places, ProgramVersion, Settings().CreateBackupsForAllDatabases != 0);
    if (!made.isEmpty())
        StartupMessage = SafeFormat(LanguageTable::Instance().GetFormatText(4310, QStringLiteral("%s")),
                                    QStringLiteral("%s"), made);
}

void CKivoApp::InstallPrivateFonts()
{
    // 17. Present fonts are added now; missing ones arrive in the background.
    QVector<PrivateFonts::Source> sources;
    for (const QString& name : PrivateFonts::FileNames())
        sources.append({name, FontDownloadAddress(Settings(), name)});
    m_fonts = std::make_unique<PrivateFonts>(GetFontsFolder(), sources, m_hooks.fontDownloader);
    m_fonts->Start(m_hooks.downloadFonts);
}

void CKivoApp::MakeAutomaticBackup()
{
    // 20.
    const QDateTime now = Now();
    if (m_lastRanVersion == 0) {
        Settings().LastSaved = LastSavedText(now);
        SetSettingString(kSettings, QStringLiteral("LastSaved"), Settings().LastSaved);
        return;
    }
    if (!StartupMessage.isEmpty())
        return;
    StartupBackupPlaces places;
    places.backupFolder = Settings().Backups;
    places.currentDatabaseFolder = GetDatabaseFolder();
    places.currentDatabaseName = GetDatabaseName();
    places.databaseCount = GetDatabaseCount();
    const QString lastSaved = GetSettingString(kSettings, QStringLiteral("LastSaved"), QString());
    const AutomaticBackupResult backup = ::MakeAutomaticBackup(places, Settings().AutoBackup, lastSaved, now);
    if (!backup.made)
        return;
    StartupMessage =
        SafeFormat(LanguageTable::Instance().GetFormatText(SharedText::AutomaticBackupMade, QStringLiteral("%s%d")),
                   QStringLiteral("%s%d"), backup.fileName, backup.days);
    Settings().LastSaved = backup.lastSaved;
    SetSettingString(kSettings, QStringLiteral("LastSaved"), backup.lastSaved);
}

void CKivoApp::RunMainWindow()
{
    // 21. A request to end that came during start-up skips the window.
    if (m_endRequested || !m_hooks.runMainWindow)
        return;
    m_hooks.runMainWindow(StartupMessage, StartupMessage.isEmpty() ? 0 : kStartupMessageMs);
}

int CKivoApp::ExitInstance()
{
    if (SecondInstance != 0)
        return 0;
    if (m_fonts)
        m_fonts->Stop();
    SaveSettings();
    SetSettingInt(kSettings, QStringLiteral("SuccessfullyEnded"), 1);
    SetSettingInt(kSettings, QStringLiteral("RestoredPreviousVersion"), Settings().RestoredPreviousVersion);
    SaveSettingsFile();
    if (m_hooks.freeMonitors)
        m_hooks.freeMonitors();
    const QString clipboard = GetDatabaseFolder() + QStringLiteral("/TVSeries/Clipboard");
    if (IsFolder(clipboard))
        SafeDeleteFolder(clipboard);
    return 0;
}

void CKivoApp::RequestEnd()
{
    m_endRequested = true;
    // A notice of start-up (the data move's) may hold a modal loop too.
    if (m_hooks.closeWindows)
        m_hooks.closeWindows();
}

QDateTime CKivoApp::Now() const
{
    return m_hooks.now ? m_hooks.now() : QDateTime::currentDateTime();
}

void CKivoApp::PumpMessagesFor(int milliseconds)
{
    if (m_hooks.pumpMessagesFor) {
        m_hooks.pumpMessagesFor(milliseconds);
        return;
    }
    if (milliseconds <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}
