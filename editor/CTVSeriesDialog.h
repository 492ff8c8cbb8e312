#pragma once
// The TV-series window of one title: its seasons and episodes in
// CurrentTVSeries, loaded when it opens and written to the series file only
// by OK. The caller sets the title's values, runs exec() and reads the
// getters; the getters report the caller's own values until OK took the
// dialog's (the movie's watched state, which the dialog syncs itself, stays
// as synced). The dialog holds the claim of CurrentTVSeries while it runs.
//
// Automatic modes (SetAutoRun): 1 imports from TheTVDB, scans the location
// for episodes and ends with OK; 2 scans and ends with OK; 3 imports and
// stays open.
#include "editor/TVSeriesEpisodeScan.h"
#include "scraperviews/TvdbLanguageFetch.h"
#include "ui/CTabbedDialog.h"

#include <QString>
#include <functional>
#include <map>
#include <memory>

class CCover;
class QCheckBox;
class QComboBox;
class QDate;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class ResultPicker;
class TVSeason;
class TVSeries;

class CTVSeriesDialog : public CTabbedDialog
{
    Q_OBJECT
public:
    explicit CTVSeriesDialog(QWidget* parent = nullptr);
    ~CTVSeriesDialog() override;

    void SetMovie(int movieNumber, int movieIndex);
    // "!" means the whole series is owned.
    void SetOwnedSeasons(const QString& text);
    void SetStatus(int status) { m_status = m_taken.status = status; }
    void SetSeenState(bool seen, const QString& lastPlayed);
    void SetTitle(const QString& title) { m_seriesTitle = title; }
    void SetYear(const QString& year) { m_yearText = year; }
    void SetImdbId(const QString& imdbId) { m_imdbId = imdbId; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    void SetLocation(const QString& folder) { m_location = m_taken.location = folder; }
    void SetAutoRun(int mode) { m_autoRunMode = mode; }

    // The values the caller takes: its own until OK.
    QString GetOwnedSeasons() const { return m_taken.ownedSeasons; }
    int GetStatus() const { return m_taken.status; }
    int GetEpisodeCount() const { return m_taken.episodeCount; }
    int GetTotalRuntime() const { return m_taken.totalRuntime; }
    bool IsLocationScanned() const { return m_taken.locationScanned; }
    QString GetLocation() const { return m_taken.location; }
    int GetFileSize() const { return m_taken.fileSizeMB; }

    // Runs the dialog; Rejected at once when another owner holds the series.
    int exec() override;
    // Also stops a running fetch of the languages.
    void done(int result) override;

    // Opening: loads the series and shows it. exec() calls it; tests may
    // call it to look at the dialog without running it.
    void Prepare();
    // Refills the season combo, the series fields and the selection.
    void LoadFromSeries();
    void SelectFirstUnseen();
    void UpdateSeasonsText();
    void UpdateButtons();
    // The dialog shorter, without banner and logo, below 768 pixels.
    void FitToScreenHeight(int availableHeight);

    // Commands.
    void OnSeasonChanged();
    void OnEpisodeChanged();
    void OnLockSeason();
    void OnCompleteSeries();
    void ImportFromTheTVDB();
    // The folder: chosen by the user, or with autoScan the location.
    void ScanFolderForEpisodes(bool autoScan);
    void OnRemoveMissingEpisodes();
    void OnOk();
    void SyncWatchedState();

    // Editing commands; each changes CurrentTVSeries in memory only (OK
    // writes it).
    void OnEpisodeEdited();
    void OnSeriesEdited();
    void OnSeenEpisode();
    void OnSeenSeason();
    void OnSeenSeries();
    void OnSeenDatePicked(const QDate& date);
    void OnAddSeason();
    void OnRemoveSeason();
    void OnSingleSeason();
    void OnAddEpisode();
    void OnRemoveEpisode();
    void OnBrowseMediaFile();
    // Plays the selected episode's file (also from a double click).
    void OnPlayEpisode();
    void OnPlaySeason();
    void OnChangeBanner();
    void OnChangeSeasonPoster();
    // Opens the series page on the TheTVDB web site.
    void OnLogo();
    void RefreshSeenColumn();

    // How the commands ask for a file; tests answer in place of the user.
    enum class FileKind { MediaFile, Picture };
    using FileChooser = std::function<QString(QWidget* parent, FileKind kind, const QString& current)>;
    void SetFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

    // The chosen season (null for none) and episode row (-1 for none).
    TVSeason* SelectedSeason() const;
    int SelectedEpisodeRow() const;
    QString SeasonsText() const { return m_seasonsText; }
    int MatchedFiles() const { return m_matchedFiles; }
    // Test seam: the import's final pause in milliseconds (2000).
    void SetImportClosingPause(unsigned milliseconds) { m_importPause = milliseconds; }
    // Where the import lets the user pick among several series found by
    // the title's name (the result window by default); tests answer in its
    // place.
    void SetResultPicker(std::shared_ptr<ResultPicker> picker) { m_picker = std::move(picker); }

private:
    struct Taken
    {
        QString ownedSeasons;
        int status = 0;
        int episodeCount = 0;
        int totalRuntime = 0;
        bool locationScanned = false;
        QString location;
        int fileSizeMB = 0;
    };
    void BuildControls();
    void TranslateTexts();
    void UpdateCaption();
    // The TheTVDB languages into their combo, selecting the setting's
    // language. The first time they are fetched on the window's worker while
    // the window stays usable: the combo says it is loading and a Cancel
    // button beside it ends the wait; the combo is filled when the worker
    // has ended. Closing the window stops and joins the worker.
    void FillLanguages();
    void ShowLanguagesWaiting(bool waiting);
    void SetImportCaption(bool forUpdate, bool editChanged);
    // Enables every control by its rule, never past the lock or read-only.
    void ApplyEnabledStates();
    void RunAutoStep(int step);
    void ConnectCommands();
    // Inserts a season's item where the text order puts it; its position.
    int InsertSeasonItem(const QString& name, int seasonIndex);
    void ChooseSeasonItem(int position);
    // After a seen mark: the boxes, the movie's watched state, the list.
    void ShowSeenChange(bool sync);
    void SetColumnWidths();
    TVSeries& Series() const;

    int m_movieNumber = -1;
    int m_movieIndex = -1;
    int m_status = 0;
    QString m_seriesTitle;
    QString m_yearText;
    QString m_imdbId;
    QString m_lastPlayed;
    QString m_ownedSeasons;
    QString m_seasonsText;
    QString m_location;
    bool m_seenSeries = false;
    bool m_completeSeries = false;
    bool m_readOnly = false;
    bool m_listUpdating = false;
    bool m_locationScanned = false;
    int m_fileSizeMB = 0;
    int m_matchedFiles = 0;
    int m_autoRunMode = 0;
    unsigned m_importPause = 2000;
    bool m_prepared = false;
    Taken m_taken;
    FileChooser m_chooseFile;
    std::shared_ptr<ResultPicker> m_picker;
    // What the rules of UpdateButtons last allowed, by control number.
    std::map<int, bool> m_allowed;

    CCover* m_banner = nullptr;
    CCover* m_seasonPoster = nullptr;
    QPushButton* m_logo = nullptr;
    QLineEdit* m_year = nullptr;
    QComboBox* m_statusBox = nullptr;
    QLabel* m_episodeCount = nullptr;
    QLineEdit* m_runtime = nullptr;
    QLineEdit* m_tvdbId = nullptr;
    QPlainTextEdit* m_overview = nullptr;
    QPushButton* m_import = nullptr;
    QComboBox* m_language = nullptr;
    QPushButton* m_cancelLanguages = nullptr;
    QCheckBox* m_complete = nullptr;
    QCheckBox* m_seenSeriesBox = nullptr;
    QLineEdit* m_seasons = nullptr;
    QComboBox* m_seasonBox = nullptr;
    QCheckBox* m_lockSeason = nullptr;
    QCheckBox* m_seenSeason = nullptr;
    QCheckBox* m_singleSeason = nullptr;
    QLabel* m_singleHint = nullptr;
    QTreeWidget* m_episodes = nullptr;
    QGroupBox* m_episodeGroup = nullptr;
    QLineEdit* m_episodeTitle = nullptr;
    QLineEdit* m_firstAired = nullptr;
    QPlainTextEdit* m_episodeOverview = nullptr;
    QLineEdit* m_mediaFile = nullptr;
    QCheckBox* m_seenEpisode = nullptr;
    QLineEdit* m_seenDate = nullptr;
    QDateEdit* m_seenDatePicker = nullptr;
    struct Claim;
    Claim* m_claim = nullptr;
    // Declared last, so destroyed first: its worker is stopped and joined
    // while the controls it fills still exist.
    TvdbLanguageFetch m_languageFetch;
};
