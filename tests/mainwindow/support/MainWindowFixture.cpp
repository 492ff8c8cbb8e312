#include "tests/mainwindow/support/MainWindowFixture.h"

#include "tests/collection/support/FixtureCollection.h"
#include "tests/support/PrivateHome.h"
#include "tests/support/ScreenshotFolder.h"
#include "tests/support/Utf16Text.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "app/SettingsStore.h"
#include "collection/DatabaseKeptFiles.h"
#include "collection/DatabaseList.h"
#include "collection/DatabaseWriter.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"
#include "mainwindow/model/CollectionListModel.h"
#include "mainwindow/list/CollectionListView.h"
#include "mainwindow/dialog/MainDialog.h"
#include "ui/FancyMessageBox.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTimer>

QVector<FixtureMovie> SmallCollection()
{
    return {
        {QStringLiteral("The Third Man"), QStringLiteral("1949"), QString(), QString()},
        {QStringLiteral("Amélie"), QStringLiteral("2001"), QStringLiteral("/films/amelie.mkv"),
         QStringLiteral("https://www.youtube.com/watch?v=x")},
        {QStringLiteral("Casablanca"), QStringLiteral("1942"), QString(), QString()},
        {QStringLiteral("Metropolis"), QStringLiteral("1927"), QString(), QString()},
        {QStringLiteral("Spirited Away"), QStringLiteral("2001"), QString(), QString()},
    };
}

void WriteCollectionFile(const QString& path, const QVector<FixtureMovie>& movies)
{
    ClearAllRecords();
    for (const FixtureMovie& movie : movies) {
        const int slot = AppendDefaultRecord();
        MovieStore& store = Store();
        store.title[slot] = movie.title;
        store.year[slot] = movie.year;
        store.location[slot] = movie.location;
        store.trailer[slot] = movie.trailer;
        store.movieId[slot] = static_cast<quint32>(slot + 1);
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_EQ(WriteDatabase(path, false, false), DatabaseSaveStatus::Saved) << path.toStdString();
    ClearAllRecords();
    DatabaseModified = 0;
}

QStringList ShownTitles(MainDialog& dialog)
{
    const CollectionListModel* model = dialog.List()->ListModel();
    const int titleSection = model->SectionOfColumn(1);
    QStringList titles;
    titles.reserve(model->rowCount());
    for (int row = 0; row < model->rowCount(); ++row)
        titles << model->data(model->index(row, titleSection)).toString();
    return titles;
}

QString TestScreenshotFolder()
{
    return ScreenshotFolder();
}

QString Utf16FileText(const QByteArray& bytes)
{
    if (!bytes.startsWith("\xFF\xFE"))
        return {};
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList RowsFileLines(const QString& path)
{
    QStringList rows;
    for (const QByteArray& line : FileBytes(path).split('\n'))
        if (!line.isEmpty())
            rows << QString::fromUtf8(line).split(u'\t').join(u' ');
    rows.sort();
    return rows;
}

ScriptedRun RunScriptedProgram(const TempTree& tree, const QStringList& script, int timeoutMs, const QStringList& extra)
{
    ScriptedRun run;
    tree.writeFile(QStringLiteral("script.txt"), script.join(u'\n').toUtf8());
    QProcessEnvironment env = PrivateHomeEnvironment(tree);
    env.insert(QStringLiteral("KIVO_TEST_SCRIPT"), tree.path(QStringLiteral("script.txt")));
    for (const QString& variable : extra)
        env.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    QProcess kivo;
    kivo.setProcessEnvironment(env);
    kivo.setProgram(qEnvironmentVariable("KIVO_BUILD_DIR") + QStringLiteral("/kivo-scripted"));
    kivo.start();
    run.started = kivo.waitForStarted(10000);
    if (!run.started)
        return run;
    run.finished = kivo.waitForFinished(timeoutMs);
    if (!run.finished) {
        kivo.kill();
        kivo.waitForFinished();
    }
    run.exitCode = kivo.exitCode();
    run.crashed = kivo.exitStatus() == QProcess::CrashExit;
    run.errors = QString::fromLocal8Bit(kivo.readAllStandardError());
    return run;
}

::testing::AssertionResult EndedByItsScript(const ScriptedRun& run, const TempTree& tree)
{
    if (!run.started)
        return ::testing::AssertionFailure() << "kivo-scripted did not start (build it first)";
    if (run.finished && run.exitCode == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << (run.finished ? "it ended with " + std::to_string(run.exitCode) : "the script's close did not end it")
           << "; written so far: "
           << QDir(tree.path(QStringLiteral("out"))).entryList(QDir::Files).join(u' ').toStdString()
           << "; its errors: " << run.errors.toStdString();
}

::testing::AssertionResult KilledAtStep(const TempTree& tree, const QStringList& script, int step, int timeoutMs)
{
    const ScriptedRun killed =
        RunScriptedProgram(tree, script, timeoutMs, {QStringLiteral("KIVO_KILL_AT_STEP=%1").arg(step)});
    if (!killed.finished || !killed.crashed)
        return ::testing::AssertionFailure() << "not killed at step " << step << ": " << killed.errors.toStdString();
    const QString config = tree.path(QStringLiteral("data/KIVO/kivo.cfg"));
    tree.writeFile(QStringLiteral("data/KIVO/kivo.cfg"),
                   Utf16WithBom(Utf16FileText(FileBytes(config))
                                    .replace(QStringLiteral("\r\nSuccessfullyEnded = 0\r\n"),
                                             QStringLiteral("\r\nSuccessfullyEnded = 1\r\n"))));
    return ::testing::AssertionSuccess();
}

void MainWindowTest::SetUp()
{
    m_savedDataHome = qgetenv("XDG_DATA_HOME");
    QDir().mkpath(tree.path(QStringLiteral("data/KIVO")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(tree.path(QStringLiteral("data"))));
    ResetAllFolderCaches();
    ResetSettingsStore();
    // The maker's home page is read as the window starts: no test reaches
    // the real site (a refused loopback port answers at once).
    SetSettingString(QStringLiteral("WebSources"), QStringLiteral("MakerSite"), QStringLiteral("https://127.0.0.1:1"));
    ForgetKeptDatabaseFiles();
    LanguageTable::Instance().LoadBuiltInTexts();
    ClearAllRecords();
    Views() = MovieViews();
    DatabaseModified = 0;
    SetFancyMessageBoxHook([this](const FancyMessageRequest& request) {
        messages << request.text;
        return messageAnswer;
    });
    MainDialog::SetRecoveryChooser([](QWidget*) {
        ADD_FAILURE() << "the recovery question was not expected";
        return MainDialog::RecoveryAnswer();
    });
}

void MainWindowTest::TearDown()
{
    SetFancyMessageBoxHook({});
    MainDialog::SetRecoveryChooser({});
    MainDialog::SetScreenHeightOverride(0);
    ClearAllRecords();
    Views() = MovieViews();
    DatabaseModified = 0;
    qputenv("XDG_DATA_HOME", m_savedDataHome);
    ResetAllFolderCaches();
    ResetSettingsStore();
}

QString MainWindowTest::dataPath(const QString& name) const
{
    return tree.path(QStringLiteral("data/KIVO") + (name.isEmpty() ? QString() : u'/' + name));
}

void MainWindowTest::setSetting(const QString& key, int value)
{
    SetSettingInt(QStringLiteral("Settings"), key, value);
}

void MainWindowTest::setSetting(const QString& key, const QString& value)
{
    SetSettingString(QStringLiteral("Settings"), key, value);
}

void MainWindowTest::startUp()
{
    ReadSettings();
    SelectCurrentDatabase();
}

void MainWindowTest::runUntilShown(const std::function<void(MainDialog&)>& whileShown,
                                   const std::function<void(MainDialog&)>& beforeRun)
{
    MainDialog dialog;
    dialog.SetSplashMinimumDuration(0);
    if (beforeRun)
        beforeRun(dialog);
    bool ran = false;
    QObject::connect(&dialog, &MainDialog::databaseShown, &dialog, [&] {
        if (ran)
            return;
        ran = true;
        QTimer::singleShot(0, &dialog, [&] {
            whileShown(dialog);
            dialog.OnExit();
        });
    });
    // A window that never shows its database still ends the test.
    QTimer::singleShot(30000, &dialog, [&] { dialog.reject(); });
    dialog.exec();
    EXPECT_TRUE(ran) << "the database was never shown";
}

void FixtureWindowTest::SetUp()
{
    MainWindowTest::SetUp();
    WriteFixtureCollectionFile(dataPath(QStringLiteral("kivo.dat")));
    setSetting(QStringLiteral("ShowCollections"), 0);
    setSetting(QStringLiteral("ShowReservedPositions"), 0);
    setSetting(QStringLiteral("SortColumn"), 0);
    setSetting(QStringLiteral("SortDirection"), 0);
    setSetting(QStringLiteral("IgnorePrefixOnTitleSort"), 0);
}

void FixtureWindowTest::run(const std::function<void(MainDialog&)>& whileShown)
{
    startUp();
    runUntilShown(whileShown);
}
