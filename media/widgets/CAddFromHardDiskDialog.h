#pragma once
// Dialog 12419 "Add Movies from Hard Disk": new titles enter the collection
// from the disks. The user picks a folder (or one file); the walk and the
// analysis of every item run on a worker while the dialog keeps handling
// events (so Abort works at once); new records are made on the
// user-interface thread. New titles are then handed to the web lookup (a
// hook the program installs) and, in the TV-series commands, each new
// series is shown in the TV-series dialog (another hook).
//
// The options are read from the settings at construction and written back
// only by Exit (the MediaInfo and sub-folder checks whenever the controls
// are read). exec() returns IdOk when Exit follows a command that added or
// changed titles, or after the auto-process run; IdCancel otherwise.
#include "media/harddisk/HardDiskLookupRequest.h"
#include "media/harddisk/HardDiskScanner.h"
#include "media/harddisk/ScanLog.h"
#include "media/harddisk/SeriesFolders.h"

#include <QDialog>
#include <QStringList>
#include <atomic>
#include <functional>

class CFancyImage;
class CFancyProgressBar;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class ScanLogView;

class CAddFromHardDiskDialog : public QDialog
{
    Q_OBJECT
public:
    enum EndCode : int
    {
        IdOk = 1,
        IdCancel = 2
    };
    enum ControlId : int
    {
        IdAddMultipleMovies = 1270,
        IdAddSingleMovie = 1018,
        IdAddTVSeries = 1278,
        IdAddMultipleTVSeries = 1281,
        IdAbort = 1279,
        IdExit = 12988,
        IdQueryWeb = 1273,
        IdSingleMatchFirst = 1009,
        IdUseFirstEntry = 1010,
        IdUseNfo = 1274,
        IdCreateNfo = 1280,
        IdUseCover = 1275,
        IdLimitOn = 1330,
        IdLimitText = 1331,
        IdLimitSpin = 1332,
        IdIgnoreDriveLetters = 1277,
        IdIgnoreKeywordsOn = 1431,
        IdIgnoreKeywords = 1430,
        IdRemoveKeywordsOn = 1433,
        IdRemoveKeywords = 1432,
        IdUseMediaInfo = 1442,
        IdScanSubFolders = 1443,
        IdLog = 1271,
        IdProgress = 1235,
        IdPicture = 1543
    };

    // Picks a folder (title, start folder); empty when cancelled.
    using FolderChooser = std::function<QString(QWidget* parent, const QString& title, const QString& folder)>;
    // Picks one media file (start file name, filter); empty when cancelled.
    using FileChooser = std::function<QString(QWidget* parent, const QString& start, const QString& filter)>;
    using LookupRunner = std::function<void(const HardDiskLookupRequest& request)>;

    explicit CAddFromHardDiskDialog(QWidget* parent = nullptr);
    ~CAddFromHardDiskDialog() override;

    // The auto-process run over the main window's new media files and new
    // TV-series episode files (one per new series folder); set before exec.
    // A folder among the media files is walked for its movies.
    void SetAutoProcessMode(bool on, const QStringList& newMediaFiles = {}, const QStringList& newEpisodeFiles = {});

    // The program's hooks, for every dialog made later: the web lookup (no
    // lookup while none is set) and the TV-series dialog.
    static void SetLookupRunner(LookupRunner runner);
    static void SetSeriesDialogRunner(SeriesDialogRunner runner);

    // The folder picker of every dialog made later (the program's test
    // script); an empty one restores the folder dialog.
    static void SetDefaultFolderChooser(FolderChooser chooser);
    // Choosers in place of the file dialogs (tests).
    void SetFolderChooser(FolderChooser chooser) { m_chooseFolder = std::move(chooser); }
    void SetFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

    void OnAddMultipleMovies();
    void OnAddSingleMovie();
    void OnAddTVSeries();
    void OnAddMultipleTVSeries();
    void OnAbort();
    void OnExit();
    // The limit spin: a negative step adds 5, any other subtracts 5.
    void OnLimitSpin(int step);

    bool IsBusy() const { return m_busy; }
    bool AnythingAdded() const { return m_anythingAdded; }
    const QVector<int>& NewMovies() const { return m_scanner.NewMovies(); }
    ScanLog& Log() { return m_log; }
    QStringList LogLines() const;
    QWidget* Control(int id) const;

    int exec() override;
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void TranslateControls();
    void UpdateDependentControls();
    void ReadControls();
    void SetBusy(bool busy);
    void StoreOptions(int endCode);
    HardDiskScanOptions ScanOptions(int mode, bool useLimit) const;
    // Runs the work on a worker while the dialog handles events. What the
    // work throws ends the command: the dialog is no longer busy and the
    // exception goes on to the caller.
    void RunOnWorker(const std::function<void()>& work);
    // On the worker: the lookup of the records, when it is on.
    void RunLookup(const QVector<int>& movies, int mode);
    // On the worker: the series records of the scan.
    void ProcessSeries(const QVector<int>& movies);
    void RunAutoProcess();
    // The lookup's choices as the controls show them now; the worker reads
    // only this copy.
    void TakeLookupChoices();

    ScanLog m_log;
    std::atomic<bool> m_abortRequested{false};
    HardDiskScanner m_scanner;

    bool m_queryWeb = false;
    bool m_singleMatchFirst = false;
    bool m_useNfo = false;
    bool m_useCover = false;
    bool m_limitOn = false;
    bool m_createNfo = false;
    bool m_ignoreDriveLetters = false;
    bool m_ignoreKeywordsOn = false;
    bool m_removeKeywordsOn = false;
    bool m_useFirstEntry = false;
    bool m_anythingAdded = false;
    bool m_autoProcess = false;
    bool m_busy = false;
    QString m_limitText;
    QString m_ignoreKeywordsText;
    QString m_removeKeywordsText;
    HardDiskLookupRequest m_lookupChoices;
    bool m_lookupOn = false;
    QStringList m_autoMediaFiles;
    QStringList m_autoEpisodeFiles;

    QPushButton* m_addMultipleMovies;
    QPushButton* m_addSingleMovie;
    QPushButton* m_addTVSeries;
    QPushButton* m_addMultipleTVSeries;
    QPushButton* m_abort;
    QPushButton* m_exit;
    QCheckBox* m_queryWebCheck;
    QCheckBox* m_singleMatchFirstCheck;
    QCheckBox* m_useFirstEntryCheck;
    QCheckBox* m_useNfoCheck;
    QCheckBox* m_createNfoCheck;
    QCheckBox* m_useCoverCheck;
    QCheckBox* m_limitOnCheck;
    QLineEdit* m_limitEdit;
    QWidget* m_limitSpin;
    QCheckBox* m_ignoreDriveLettersCheck;
    QCheckBox* m_ignoreKeywordsCheck;
    QLineEdit* m_ignoreKeywordsEdit;
    QCheckBox* m_removeKeywordsCheck;
    QPlainTextEdit* m_removeKeywordsEdit;
    QCheckBox* m_useMediaInfoCheck;
    QCheckBox* m_scanSubFoldersCheck;
    ScanLogView* m_logView;
    CFancyProgressBar* m_progress;
    CFancyImage* m_picture;

    FolderChooser m_chooseFolder;
    FileChooser m_chooseFile;
};
