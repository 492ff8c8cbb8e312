#pragma once
// The "Data sources" page of the options sheet (dialog 12406): the settings
// that the web scrapers, the editor's web fill, the hard-disk lookup and the
// batch update read, on five tabs (common, IMDb, TheMovieDb, TheTVDB, Rotten
// Tomatoes): the source of new titles, which title and alternative title are
// taken, the country and language of the queries, how many cast members,
// directors and writers are imported, which pictures and extra data are
// fetched, and the keys of TheMovieDb and TheTVDB, which each user brings.
// Controls carry their numbers (GetDlgItem).
//
// The data source and the language reach their settings when chosen; the
// rest when the page is left and when the sheet closes (StoreSettings). A
// page never shown stores nothing. A key is shown masked unless the user
// asks to see it, and "Check" tries it with one request on a worker thread.
#include "options/WebKeyChecks.h"
#include "ui/COptionsPage.h"
#include "ui/TabbedControls.h"

#include <atomic>
#include <thread>

class CComboBoxBold;
class CFancyTab;
class QButtonGroup;
class QComboBox;
class QSpinBox;

class CDataSourcesOptionsPage : public COptionsPage
{
    Q_OBJECT
public:
    enum ControlId : int
    {
        IdTabStrip = 1012,
        // Common
        IdSourceLabel = 1393,
        IdSource = 1138,
        IdUseImdbRatings = 1011,
        IdImportImdbExclusives = 1013,
        IdTitleLabel = 1389,
        IdTitle = 1136,
        IdAlternativeTitleLabel = 1392,
        IdAlternativeTitle = 1137,
        IdCountryLabel = 1031,
        IdCountry = 12341,
        IdCountryNote = 1077,
        IdLanguageLabel = 1089,
        IdLanguage = 1008,
        IdLanguageNote = 1080,
        IdSaveThumbnailToMedia = 1044,
        IdImportPosters = 1033,
        IdImportBackdrops = 1034,
        IdCastGroup = 1549,
        IdActorsLabel = 1074,
        IdActors = 1035,
        IdActorsWithPictureFirst = 1032,
        IdImportActorPhotos = 1039,
        IdDirectorsGroup = 1550,
        IdDirectorsLabel = 1078,
        IdDirectors = 1041,
        IdWritersGroup = 1551,
        IdWritersLabel = 1079,
        IdWriters = 1042,
        // IMDb
        IdStorylineGroup = 1553,
        IdMainStoryline = 1562,
        IdDetailedStoryline = 1036,
        IdImportTags = 1045,
        // TheMovieDb
        IdImportCollections = 1005,
        IdIncludeAdultResults = 1006,
        IdTmdbKeyGroup = 1700,
        IdTmdbKeyLabel = 1701,
        IdTmdbKey = 1702,
        IdTmdbKeyShown = 1703,
        IdTmdbKeyCheck = 1704,
        IdTmdbKeyResult = 1705,
        IdTmdbKeyNote = 1706,
        // TheTVDB
        IdTvdbThumbnailAsMain = 1038,
        IdTvdbPlotAsMain = 1037,
        IdAutoRetrieveSeries = 1040,
        IdTvdbKeyGroup = 1710,
        IdTvdbKeyLabel = 1711,
        IdTvdbKey = 1712,
        IdTvdbKeyShown = 1713,
        IdTvdbKeyCheck = 1714,
        IdTvdbKeyResult = 1715,
        IdTvdbKeyNote = 1716,
        IdTvdbPinLabel = 1717,
        IdTvdbPin = 1718,
        // Rotten Tomatoes
        IdImportTomatoMeter = 1043,
    };
    enum Tab : int
    {
        CommonTab,
        ImdbTab,
        TmdbTab,
        TvdbTab,
        RottenTomatoesTab,
        TabCount
    };
    enum class KeyService
    {
        TheMovieDb,
        TheTvdb
    };

    explicit CDataSourcesOptionsPage(QWidget* parent = nullptr);
    ~CDataSourcesOptionsPage() override;

    void StoreSettings() override;
    void TranslateControls() override;
    bool OnKillActive() override;

    void ShowTabPage(int tab);
    // Tries the key (and PIN) as typed, on a worker; keyChecked tells the
    // outcome, which the page also shows beside the button.
    void CheckKey(KeyService service);
    bool IsCheckingKey() const { return m_checking; }

signals:
    void keyChecked(CDataSourcesOptionsPage::KeyService service, WebKeyCheck result);

protected:
    void OnInitPage() override;

private:
    void AddCheck(int id, const char* text, int x, int y, int width);
    void AddLabel(int id, const char* text, int x, int y, int width, int height = 8);
    QSpinBox* AddCount(int labelId, int id, int x, int y);
    void AddKeyControls(KeyService service, int y);
    QComboBox* Combo(int id) const;
    void FillTitleLists();
    void FillCountries();
    void FillLanguages();
    void EnableImdbChoices();
    void ShowCheckResult(KeyService service, WebKeyCheck result);
    void JoinKeyCheck();

    TabbedControls m_tabs;
    CFancyTab* m_tabStrip = nullptr;
    CComboBoxBold* m_country = nullptr;
    CComboBoxBold* m_language = nullptr;
    QButtonGroup* m_storyline = nullptr;
    std::thread m_checkThread;
    std::atomic<bool> m_stopCheck{false};
    bool m_checking = false;
};
