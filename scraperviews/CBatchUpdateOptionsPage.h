#pragma once
// The batch update page of the options sheet: five tabs (movies, TV series,
// media files, other updates, fields to update) with the commands of the
// batch jobs, the choice of target movies, and the settings the jobs read.
// Controls carry their numbers (GetDlgItem).
#include "batch/BatchJobState.h"
#include "scraperviews/TvdbLanguageFetch.h"
#include "ui/CTabbedPropertyPage.h"

#include <QVector>
#include <functional>

class BatchLog;
class CBaseScraper;

class CFancyTab;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class CBatchUpdateOptionsPage : public CTabbedPropertyPage
{
    Q_OBJECT
public:
    enum ControlId : int
    {
        TabStripId = 1012,
        DataSourceComboId = 1557,
        MultipleResultsComboId = 1528,
        ImageKindComboId = 1537,
        TvdbLanguageComboId = 1008,
        CancelTvdbLanguagesId = 1090,
        PreviousDriveComboId = 1584,
        NewDriveComboId = 1005,
        SaveEveryEditId = 1507,
        SaveEverySpinId = 1508,
        OldPathEditId = 1314,
        NewPathEditId = 1317,
        UpdateLocationsId = 1529,
        ImdbUpdateId = 1037,
        CastPhotosId = 1043,
        UpdateImagesId = 1039,
        MediaInfoId = 1038,
        TvdbUpdateId = 1062,
        Top250UpdateId = 1041,
        CreateNfosId = 1040,
        DontUpdateTitlesId = 1030,
        DontOverwriteCoversId = 1027,
        OnlyNewMoviesId = 1026,
        OnlyMissingPicturesId = 1032,
        SaveDuringBatchId = 1031,
        ScopeAllId = 1033,
        ScopeSelectedId = 12333,
        ScopeResultsId = 12332,
        DataSourceLabelId = 1556,
        MultipleResultsLabelId = 1227,
        BackdropsNoteId = 1228,
        BarcodeUpdateId = 1044,
        BarcodeNoteId = 1229,
        TvdbNoteId = 1319,
        TvdbLanguageLabelId = 1089,
        ReplacePathLabelId = 1531,
        OldPathLabelId = 1316,
        NewPathLabelId = 1318,
        SwapDrivesLabelId = 1532,
        PreviousDriveLabelId = 1533,
        DriveArrowId = 1530,
        NewDriveLabelId = 1534,
        SwapDrivesId = 1535,
        RemoveDriveLabelsLabelId = 1536,
        RemoveDriveLabelsId = 12300,
        RottenTomatoesUpdateId = 1042,
        FieldsLabelId = 1555,
        // The field boxes of the last tab.
        TitleBoxId = 1045,
        AlternativeTitleBoxId = 1046,
        TaglineBoxId = 1063,
        CountryBoxId = 1047,
        CastBoxId = 1048,
        DirectorsBoxId = 1049,
        WritersBoxId = 1050,
        ComposersBoxId = 1051,
        ThumbnailBoxId = 1052,
        GenresBoxId = 1053,
        StorylineBoxId = 1054,
        TrailerBoxId = 1055,
        CertificationBoxId = 1056,
        YearBoxId = 1057,
        LanguagesBoxId = 1058,
        DurationBoxId = 1059,
        StudioBoxId = 1060,
        RatingBoxId = 1061,
        AwardsBoxId = 1065,
        AspectRatioBoxId = 1066,
    };

    // The selected rows of the main list, in row order, choose the default
    // scope together with the results view.
    explicit CBatchUpdateOptionsPage(const QVector<int>& selectedRows = {}, QWidget* parent = nullptr);

    // Copies the four page values into their settings, when the page was
    // opened; the options sheet calls it when applied.
    void StoreSettings();
    bool OnApply() override;
    bool OnSetActive() override;

    // Page initialisation; runs once, when first shown.
    void InitPage();
    bool IsOpened() const { return m_opened; }

    QVector<int> BuildTargetList() const;
    int Scope() const;
    int DataSource() const { return m_dataSource; }
    int SaveEvery() const;

    void ShowTabPage(int tab);
    void TranslateControls();
    void UpdateButtonStates();
    // The save-every arrows: +1 up, -1 down; below 1 beeps and keeps 1.
    void OnSaveEverySpin(int delta);

    // The job commands: each returns when the user has closed the log
    // window.
    void OnTomatoUpdate();
    // The title update from the data source (IMDb or TheMovieDb).
    void OnImdbUpdate();
    // The pictures of the kind chosen (combo 1537) from the data source, on
    // the title update's runner; only missing ones with box 1032.
    void OnUpdateImages();
    // The actors' photos from IMDb.
    void OnCastPhotosUpdate();
    // The location jobs ask first (Yes goes on).
    void OnUpdateLocations();
    void OnSwapDriveLetters();
    void OnRemoveDriveLabels();
    // TheTVDB for every TV series of the collection, whatever the scope.
    void OnTvdbUpdate();
    void OnTop250Update();
    void OnUpdateMediaInfo();
    void OnCreateMissingNfos();

    static constexpr int TabCount = 5;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCheckBox* AddCheck(int id, const QString& text, int tab, int x, int y, int w = 300);
    QPushButton* AddButton(int id, const QString& text, int tab, int x, int y, int w = 110);
    QWidget* AddLabel(int id, const QString& text, int tab, int x, int y, int w = 300, int h = 8);
    QComboBox* AddCombo(int id, int tab, int x, int y, int w);
    QLineEdit* AddEdit(int id, int tab, int x, int y, int w);
    void Place(QWidget* control, int id, int tab, int x, int y, int w, int h);

    void BuildTab0();
    void BuildTab1();
    void BuildTab2();
    void BuildTab3();
    void BuildTab4();
    void OnDataSourceChanged(int index);
    void OnDontOverwriteCovers();
    void OnDontUpdateTitles();
    void OnPathTextChanged();
    // The TheTVDB languages into their combo, selecting the setting's
    // language. The first time they are fetched on a worker while the page
    // stays usable: the combo says it is loading and a Cancel button beside
    // it ends the wait; the combo is filled when the worker has ended.
    void FillTvdbLanguages();
    void ShowTvdbLanguages();
    void ShowTvdbLanguagesWaiting(bool waiting);
    void OnTvdbLanguageChanged(int index);
    // Runs work behind the title update's log window (its title, log file
    // and closing lines) with a scraper of the data source; work returns
    // the number of titles that the closing line counts.
    using TitleSourceWork =
        std::function<int(const QVector<int>& targets, CBaseScraper& scraper, BatchJobState& state, BatchLog& log)>;
    void RunTitleSourceJob(const TitleSourceWork& work);
    // Runs a location job on the user-interface thread behind the log
    // window; its closing line tells how many paths changed.
    void RunLocationJob(const QString& title, const std::function<int(const QVector<int>&, BatchLog&)>& work);

    QVector<int> m_selectedRows;
    BatchJobState m_jobState;
    bool m_resultsShown = false;
    bool m_opened = false;
    int m_dataSource = 0;
    int m_initialScope = 0;
    CFancyTab* m_tabStrip = nullptr;
    QVector<QPair<int, int>> m_tabControls; // control id, tab
    // Declared last, so destroyed first: its worker is stopped and joined
    // before anything of the page goes.
    TvdbLanguageFetch m_languageFetch;
};
