#include "options/CDataSourcesOptionsPage.h"

#include "app/AppSettings.h"
#include "app/AppSettingsEnvironment.h"
#include "app/LanguageTable.h"
#include "app/ProgramOwnTexts.h"
#include "platform/UiThread.h"
#include "ui/CComboBoxBold.h"
#include "ui/CFancyTab.h"
#include "ui/DialogUnits.h"
#include "vocabulary/CountryTables.h"
#include "vocabulary/DisplayNames.h"
#include "vocabulary/LanguageTables.h"
#include "vocabulary/OtherTables.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

// Control number to text number.
const int kTranslations[][2] = {
    {CDataSourcesOptionsPage::IdSourceLabel, 5621}, {CDataSourcesOptionsPage::IdTitleLabel, 5180},
    {CDataSourcesOptionsPage::IdAlternativeTitleLabel, 5204}, {CDataSourcesOptionsPage::IdCountryLabel, 1372},
    {CDataSourcesOptionsPage::IdCountryNote, 5622}, {CDataSourcesOptionsPage::IdLanguageLabel, 5187},
    {CDataSourcesOptionsPage::IdLanguageNote, 5623}, {CDataSourcesOptionsPage::IdSaveThumbnailToMedia, 5687},
    {CDataSourcesOptionsPage::IdImportPosters, 5267}, {CDataSourcesOptionsPage::IdImportBackdrops, 5653},
    {CDataSourcesOptionsPage::IdCastGroup, 1015}, {CDataSourcesOptionsPage::IdActorsLabel, 1304},
    {CDataSourcesOptionsPage::IdActorsWithPictureFirst, 5029}, {CDataSourcesOptionsPage::IdImportActorPhotos, 5258},
    {CDataSourcesOptionsPage::IdDirectorsGroup, 1014}, {CDataSourcesOptionsPage::IdDirectorsLabel, 1304},
    {CDataSourcesOptionsPage::IdWritersGroup, 3216}, {CDataSourcesOptionsPage::IdWritersLabel, 1304},
    {CDataSourcesOptionsPage::IdStorylineGroup, 5662}, {CDataSourcesOptionsPage::IdMainStoryline, 5663},
    {CDataSourcesOptionsPage::IdDetailedStoryline, 5664}, {CDataSourcesOptionsPage::IdImportTags, 5693},
    {CDataSourcesOptionsPage::IdImportCollections, 5665}, {CDataSourcesOptionsPage::IdTvdbThumbnailAsMain, 5205},
    {CDataSourcesOptionsPage::IdTvdbPlotAsMain, 5206}, {CDataSourcesOptionsPage::IdAutoRetrieveSeries, 5259},
    {CDataSourcesOptionsPage::IdImportTomatoMeter, 5533}, {CDataSourcesOptionsPage::IdIncludeAdultResults, 5680},
    {CDataSourcesOptionsPage::IdUseImdbRatings, 5681}, {CDataSourcesOptionsPage::IdImportImdbExclusives, 5682},
};

// The languages offered, in the list's order (indices of LanguageNames).
const int kLanguages[] = {0,  1,  2,  3,  4,  7,  8,  9,  10, 11, 12, 14, 15, 16, 17, 19, 20, 21,
                          22, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 13, 41, 18};

constexpr int DefaultCountry = 37;
constexpr int NoAlternativeTitle = 3;

// The controls of each tab.
const int kCommonControls[] = {
    CDataSourcesOptionsPage::IdSourceLabel, CDataSourcesOptionsPage::IdSource,
    CDataSourcesOptionsPage::IdUseImdbRatings, CDataSourcesOptionsPage::IdImportImdbExclusives,
    CDataSourcesOptionsPage::IdTitleLabel, CDataSourcesOptionsPage::IdTitle,
    CDataSourcesOptionsPage::IdAlternativeTitleLabel, CDataSourcesOptionsPage::IdAlternativeTitle,
    CDataSourcesOptionsPage::IdCountryLabel, CDataSourcesOptionsPage::IdCountry,
    CDataSourcesOptionsPage::IdCountryNote, CDataSourcesOptionsPage::IdLanguageLabel,
    CDataSourcesOptionsPage::IdLanguage, CDataSourcesOptionsPage::IdLanguageNote,
    CDataSourcesOptionsPage::IdSaveThumbnailToMedia, CDataSourcesOptionsPage::IdImportPosters,
    CDataSourcesOptionsPage::IdImportBackdrops, CDataSourcesOptionsPage::IdCastGroup,
    CDataSourcesOptionsPage::IdActorsLabel, CDataSourcesOptionsPage::IdActors,
    CDataSourcesOptionsPage::IdActorsWithPictureFirst, CDataSourcesOptionsPage::IdImportActorPhotos,
    CDataSourcesOptionsPage::IdDirectorsGroup, CDataSourcesOptionsPage::IdDirectorsLabel,
    CDataSourcesOptionsPage::IdDirectors, CDataSourcesOptionsPage::IdWritersGroup,
    CDataSourcesOptionsPage::IdWritersLabel, CDataSourcesOptionsPage::IdWriters,
};
const int kImdbControls[] = {
    CDataSourcesOptionsPage::IdStorylineGroup, CDataSourcesOptionsPage::IdMainStoryline,
    CDataSourcesOptionsPage::IdDetailedStoryline, CDataSourcesOptionsPage::IdImportTags,
};
const int kTmdbControls[] = {
    CDataSourcesOptionsPage::IdImportCollections, CDataSourcesOptionsPage::IdIncludeAdultResults,
    CDataSourcesOptionsPage::IdTmdbKeyGroup, CDataSourcesOptionsPage::IdTmdbKeyLabel,
    CDataSourcesOptionsPage::IdTmdbKey, CDataSourcesOptionsPage::IdTmdbKeyShown,
    CDataSourcesOptionsPage::IdTmdbKeyCheck, CDataSourcesOptionsPage::IdTmdbKeyResult,
    CDataSourcesOptionsPage::IdTmdbKeyNote,
};
const int kTvdbControls[] = {
    CDataSourcesOptionsPage::IdTvdbThumbnailAsMain, CDataSourcesOptionsPage::IdTvdbPlotAsMain,
    CDataSourcesOptionsPage::IdAutoRetrieveSeries, CDataSourcesOptionsPage::IdTvdbKeyGroup,
    CDataSourcesOptionsPage::IdTvdbKeyLabel, CDataSourcesOptionsPage::IdTvdbKey,
    CDataSourcesOptionsPage::IdTvdbKeyShown, CDataSourcesOptionsPage::IdTvdbKeyCheck,
    CDataSourcesOptionsPage::IdTvdbKeyResult, CDataSourcesOptionsPage::IdTvdbKeyNote,
    CDataSourcesOptionsPage::IdTvdbPinLabel, CDataSourcesOptionsPage::IdTvdbPin,
};
const int kRottenTomatoesControls[] = {
    CDataSourcesOptionsPage::IdImportTomatoMeter,
};

// The boxes that StoreSettings copies, with their settings.
struct StoredBox
{
    int id;
    int AppSettings::*setting;
};
const StoredBox kStoredBoxes[] = {
    {CDataSourcesOptionsPage::IdUseImdbRatings, &AppSettings::UseIMDbRatings},
    {CDataSourcesOptionsPage::IdImportImdbExclusives, &AppSettings::ImportIMDbExclusives},
    {CDataSourcesOptionsPage::IdSaveThumbnailToMedia, &AppSettings::SaveThumbnailToMediaFolder},
    {CDataSourcesOptionsPage::IdImportPosters, &AppSettings::ImportPosters},
    {CDataSourcesOptionsPage::IdImportBackdrops, &AppSettings::ImportBackdrops},
    {CDataSourcesOptionsPage::IdActorsWithPictureFirst, &AppSettings::UseActorsWithPictureFirst},
    {CDataSourcesOptionsPage::IdImportActorPhotos, &AppSettings::ImportActorPhotos},
    {CDataSourcesOptionsPage::IdImportTags, &AppSettings::ImportTags},
    {CDataSourcesOptionsPage::IdImportCollections, &AppSettings::ImportCollections},
    {CDataSourcesOptionsPage::IdIncludeAdultResults, &AppSettings::IncludeAdultResults},
    {CDataSourcesOptionsPage::IdTvdbThumbnailAsMain, &AppSettings::UseTVDbThumbnailAsMain},
    {CDataSourcesOptionsPage::IdTvdbPlotAsMain, &AppSettings::UseTVDbPlotAsMain},
    {CDataSourcesOptionsPage::IdAutoRetrieveSeries, &AppSettings::AutoRetrieveTVSeries},
    {CDataSourcesOptionsPage::IdImportTomatoMeter, &AppSettings::ImportTomatoMeter},
};

// Page geometry in dialog units: two columns under the tab strip.
constexpr int LeftX = 7;
constexpr int RightX = 237;
constexpr int ColumnWidth = 223;
constexpr int Top = 30;
constexpr int RightTop = Top + 46;
constexpr int KeyTop = Top + 32;

// The TheTVDB key the program comes with.
QString ProgramTvdbKey()
{
    return DefaultAppSettings(SettingsEnvironment()).TvdbApiKey;
}

QString CheckResultText(CDataSourcesOptionsPage::KeyService service, WebKeyCheck result)
{
    const bool tmdb = service == CDataSourcesOptionsPage::KeyService::TheMovieDb;
    switch (result) {
    case WebKeyCheck::Empty: return GetText(ProgramText::KeyEmpty);
    case WebKeyCheck::Accepted: return GetText(ProgramText::KeyAccepted);
    case WebKeyCheck::Refused: return GetText(tmdb ? ProgramText::TmdbKeyRefused : ProgramText::TvdbKeyRefused);
    case WebKeyCheck::NoAnswer: return GetText(tmdb ? ProgramText::TmdbKeyNoAnswer : ProgramText::TvdbKeyNoAnswer);
    }
    return {};
}

// The key controls' texts (control number, text number).
const int kKeyTranslations[][2] = {
    {CDataSourcesOptionsPage::IdTmdbKeyGroup, ProgramText::TmdbKeyGroup},
    {CDataSourcesOptionsPage::IdTvdbKeyGroup, ProgramText::TvdbKeyGroup},
    {CDataSourcesOptionsPage::IdTmdbKeyLabel, ProgramText::KeyLabel},
    {CDataSourcesOptionsPage::IdTvdbKeyLabel, ProgramText::KeyLabel},
    {CDataSourcesOptionsPage::IdTvdbPinLabel, ProgramText::PinLabel},
    {CDataSourcesOptionsPage::IdTmdbKeyShown, ProgramText::ShowKey},
    {CDataSourcesOptionsPage::IdTvdbKeyShown, ProgramText::ShowKey},
    {CDataSourcesOptionsPage::IdTmdbKeyCheck, ProgramText::CheckKey},
    {CDataSourcesOptionsPage::IdTvdbKeyCheck, ProgramText::CheckKey},
    {CDataSourcesOptionsPage::IdTmdbKeyNote, ProgramText::TmdbKeyNote},
    {CDataSourcesOptionsPage::IdTvdbKeyNote, ProgramText::TvdbKeyNote},
};

} // namespace

CDataSourcesOptionsPage::CDataSourcesOptionsPage(QWidget* parent) : COptionsPage(parent), m_tabs(this, Controls())
{
    setFont(DialogUnits::DialogFont());
    setMinimumSize(DialogUnits::ForDialogFont().Size(467, 256));
    SetCaption(QStringLiteral("Data sources"));

    m_tabStrip = Place(new CFancyTab(this), IdTabStrip, 7, 7, 453, 16);

    // Common: the left column.
    AddLabel(IdSourceLabel, "Data source:", LeftX, Top + 2, 90);
    Place(new QComboBox(this), IdSource, LeftX + 96, Top, ColumnWidth - 96, 14);
    // The IMDb boxes span both columns.
    AddCheck(IdUseImdbRatings, "Use IMDb ratings instead.", LeftX, Top + 18, 453);
    AddCheck(IdImportImdbExclusives, "Import IMDb exclusives (Top250, Awards, Metascore).", LeftX, Top + 30, 453);
    AddLabel(IdTitleLabel, "Title:", LeftX, Top + 46, ColumnWidth);
    Place(new QComboBox(this), IdTitle, LeftX, Top + 56, ColumnWidth, 14);
    AddLabel(IdAlternativeTitleLabel, "Alternative title:", LeftX, Top + 74, ColumnWidth);
    Place(new QComboBox(this), IdAlternativeTitle, LeftX, Top + 84, ColumnWidth, 14);
    AddLabel(IdCountryLabel, "Country:", LeftX, Top + 102, ColumnWidth);
    m_country = Place(new CComboBoxBold(this), IdCountry, LeftX, Top + 112, ColumnWidth, 14);
    m_country->setMaxVisibleItems(20);
    AddLabel(IdCountryNote, "Used for certifications and the country-specific title.", LeftX, Top + 128,
             ColumnWidth, 16);
    AddLabel(IdLanguageLabel, "Language:", LeftX, Top + 146, ColumnWidth);
    m_language = Place(new CComboBoxBold(this), IdLanguage, LeftX, Top + 156, ColumnWidth, 14);
    m_language->setMaxVisibleItems(20);
    AddLabel(IdLanguageNote, "Used for titles, plot outlines and artwork.", LeftX, Top + 172, ColumnWidth, 16);
    for (int id : {IdCountryNote, IdLanguageNote})
        qobject_cast<QLabel*>(GetDlgItem(id))->setWordWrap(true);

    // Common: the right column, below the IMDb boxes.
    AddCheck(IdSaveThumbnailToMedia, "Save copy of thumbnail in media file location.", RightX, RightTop, ColumnWidth);
    AddCheck(IdImportPosters, "Download Posters.", RightX, RightTop + 12, ColumnWidth);
    AddCheck(IdImportBackdrops, "Download Backdrops.", RightX, RightTop + 24, ColumnWidth);
    AddGroup(IdCastGroup, "Cast:", RightX, RightTop + 40, ColumnWidth, 56);
    AddCount(IdActorsLabel, IdActors, RightX + 7, RightTop + 54);
    AddCheck(IdActorsWithPictureFirst, "First list main actors (having a photo and a character page).", RightX + 7,
             RightTop + 70, ColumnWidth - 10);
    AddCheck(IdImportActorPhotos, "Import actor photos.", RightX + 7, RightTop + 82, ColumnWidth - 14);
    AddGroup(IdDirectorsGroup, "Director(s):", RightX, RightTop + 100, ColumnWidth, 32);
    AddCount(IdDirectorsLabel, IdDirectors, RightX + 7, RightTop + 114);
    AddGroup(IdWritersGroup, "Writer(s):", RightX, RightTop + 136, ColumnWidth, 32);
    AddCount(IdWritersLabel, IdWriters, RightX + 7, RightTop + 150);

    // IMDb.
    AddGroup(IdStorylineGroup, "Storyline:", LeftX, Top, ColumnWidth + 230, 38);
    m_storyline = new QButtonGroup(this);
    m_storyline->addButton(Place(new QRadioButton(QStringLiteral("Import the main storyline."), this),
                                 IdMainStoryline, LeftX + 7, Top + 12, ColumnWidth + 210, 10),
                           0);
    m_storyline->addButton(Place(new QRadioButton(QStringLiteral("Import the detailed storyline (summary)."), this),
                                 IdDetailedStoryline, LeftX + 7, Top + 24, ColumnWidth + 210, 10),
                           1);
    AddCheck(IdImportTags, "Import Tags.", LeftX, Top + 44, ColumnWidth);

    // TheMovieDb.
    AddCheck(IdImportCollections, "Import collections and collection artwork.", LeftX, Top, 453);
    AddCheck(IdIncludeAdultResults, "Include Adult results in Queries.", LeftX, Top + 12, 453);
    AddKeyControls(KeyService::TheMovieDb, KeyTop);

    // TheTVDB.
    AddCheck(IdTvdbThumbnailAsMain, "Use TheTVDB's series picture as the main cover.", LeftX, Top, 453);
    AddCheck(IdTvdbPlotAsMain, "Use TheTVDB's storyline as the main storyline.", LeftX, Top + 12, 453);
    AddCheck(IdAutoRetrieveSeries, "Query TheTVDB automatically when a TV Series is added.", LeftX, Top + 24, 453);
    AddKeyControls(KeyService::TheTvdb, KeyTop + 12);

    // Rotten Tomatoes.
    AddCheck(IdImportTomatoMeter, "Import TomatoMeter Score.", LeftX, Top, 453);

    connect(m_tabStrip, &CFancyTab::clicked, this, [this] { ShowTabPage(m_tabStrip->GetCurSel()); });
    connect(Combo(IdSource), &QComboBox::activated, this, [this](int source) {
        UpdateSettings([source](AppSettings& settings) { settings.CurrentScraper = source; });
        EnableImdbChoices();
    });
    connect(m_language, &QComboBox::activated, this, [this](int item) {
        const int language = m_language->GetItemExtra(item);
        UpdateSettings([language](AppSettings& settings) { settings.ScraperLanguage = language; });
    });
}

CDataSourcesOptionsPage::~CDataSourcesOptionsPage()
{
    m_stopCheck = true;
    JoinKeyCheck();
}

void CDataSourcesOptionsPage::AddCheck(int id, const char* text, int x, int y, int width)
{
    Place(new QCheckBox(QString::fromUtf8(text), this), id, x, y, width, 10);
}

void CDataSourcesOptionsPage::AddLabel(int id, const char* text, int x, int y, int width, int height)
{
    Place(new QLabel(QString::fromUtf8(text), this), id, x, y, width, height);
}

QSpinBox* CDataSourcesOptionsPage::AddCount(int labelId, int id, int x, int y)
{
    AddLabel(labelId, "Number to import:", x, y + 2, 120);
    auto* count = Place(new QSpinBox(this), id, x + 126, y, 40, 13);
    count->setRange(1, 99);
    return count;
}

void CDataSourcesOptionsPage::AddKeyControls(KeyService service, int y)
{
    const bool tmdb = service == KeyService::TheMovieDb;
    const int group = tmdb ? IdTmdbKeyGroup : IdTvdbKeyGroup;
    const int height = tmdb ? 84 : 100;
    // The texts come from kKeyTranslations when the page is translated.
    AddGroup(group, "", LeftX, y, 453, height);
    AddLabel(tmdb ? IdTmdbKeyLabel : IdTvdbKeyLabel, "", LeftX + 7, y + 14, 40);
    auto* key = Place(new QLineEdit(this), tmdb ? IdTmdbKey : IdTvdbKey, LeftX + 50, y + 12, 250, 13);
    key->setEchoMode(QLineEdit::Password);
    key->setMaxLength(200);
    auto* shown = Place(new QCheckBox(this), tmdb ? IdTmdbKeyShown : IdTvdbKeyShown,
                        LeftX + 306, y + 13, 60, 10);
    connect(shown, &QCheckBox::toggled, key, [key](bool on) {
        key->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password);
    });
    int row = y + 30;
    if (!tmdb) {
        AddLabel(IdTvdbPinLabel, "", LeftX + 7, row + 2, 40);
        auto* pin = Place(new QLineEdit(this), IdTvdbPin, LeftX + 50, row, 100, 13);
        pin->setEchoMode(QLineEdit::Password);
        pin->setMaxLength(100);
        connect(shown, &QCheckBox::toggled, pin, [pin](bool on) {
            pin->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password);
        });
        row += 16;
    }
    auto* check = Place(new QPushButton(this), tmdb ? IdTmdbKeyCheck : IdTvdbKeyCheck,
                        LeftX + 50, row, 60, 14);
    connect(check, &QPushButton::clicked, this, [this, service] { CheckKey(service); });
    AddLabel(tmdb ? IdTmdbKeyResult : IdTvdbKeyResult, "", LeftX + 116, row + 3, 330);
    AddLabel(tmdb ? IdTmdbKeyNote : IdTvdbKeyNote, "", LeftX + 7, row + 18, 439, 24);
    auto* note = qobject_cast<QLabel*>(GetDlgItem(tmdb ? IdTmdbKeyNote : IdTvdbKeyNote));
    note->setWordWrap(true);
    note->setTextInteractionFlags(Qt::TextSelectableByMouse);
}

QComboBox* CDataSourcesOptionsPage::Combo(int id) const
{
    return qobject_cast<QComboBox*>(GetDlgItem(id));
}

void CDataSourcesOptionsPage::OnInitPage()
{
    const AppSettings& settings = Settings();
    QComboBox* source = Combo(IdSource);
    for (const QStringView name : ScraperSourceNames)
        source->addItem(name.toString());
    source->setCurrentIndex(settings.CurrentScraper >= 0 && settings.CurrentScraper < source->count()
                                ? settings.CurrentScraper
                                : -1);
    for (const StoredBox& box : kStoredBoxes)
        SetChecked(box.id, settings.*box.setting != 0);
    qobject_cast<QSpinBox*>(GetDlgItem(IdActors))->setValue(settings.NuberOfActorsToImport);
    qobject_cast<QSpinBox*>(GetDlgItem(IdDirectors))->setValue(settings.NuberOfDirectorsToImport);
    qobject_cast<QSpinBox*>(GetDlgItem(IdWriters))->setValue(settings.NuberOfWritersToImport);
    m_storyline->button(settings.StoryLineType != 0 ? 1 : 0)->setChecked(true);
    qobject_cast<QLineEdit*>(GetDlgItem(IdTmdbKey))->setText(settings.TmdbApiKey);
    // The field holds the user's own key: empty while the program's stands.
    qobject_cast<QLineEdit*>(GetDlgItem(IdTvdbKey))
        ->setText(settings.TvdbApiKey == ProgramTvdbKey() ? QString() : settings.TvdbApiKey);
    qobject_cast<QLineEdit*>(GetDlgItem(IdTvdbPin))->setText(settings.TvdbPin);
    FillLanguages();
    EnableImdbChoices();

    m_tabStrip->SetTabHeight(20);
    m_tabStrip->SetMinTabWidth(100);
    m_tabStrip->SetPadding(15);
    for (const char* caption : {"Common", "IMDb", "TheMovieDb", "TheTVDB", "Rotten Tomatoes"})
        m_tabStrip->AddTab(QString::fromLatin1(caption));
    m_tabStrip->SetCurSel(0);
    const auto addTab = [this](std::span<const int> ids, int tab) {
        for (int id : ids)
            m_tabs.AddTabControl(id, tab, 0, 0);
    };
    addTab(kCommonControls, CommonTab);
    addTab(kImdbControls, ImdbTab);
    addTab(kTmdbControls, TmdbTab);
    addTab(kTvdbControls, TvdbTab);
    addTab(kRottenTomatoesControls, RottenTomatoesTab);
    TranslateControls();
    ShowTabPage(CommonTab);
}

void CDataSourcesOptionsPage::TranslateControls()
{
    LanguageTable::Instance().TranslateControl(this, 1300);
    TranslateControlTable(kTranslations);
    TranslateControlTable(kKeyTranslations);
    FillTitleLists();
    FillCountries();
    if (m_tabStrip->GetTabCount() == TabCount)
        m_tabStrip->SetTabText(CommonTab, GetText(5620));
}

void CDataSourcesOptionsPage::FillTitleLists()
{
    const AppSettings& settings = Settings();
    static const int titleTexts[] = {5181, 5202, 5183};
    static const int alternativeTexts[] = {5181, 5202, 5183, 5203};
    const std::pair<int, std::span<const int>> lists[] = {
        {IdTitle, titleTexts},
        {IdAlternativeTitle, alternativeTexts},
    };
    for (const auto& [id, texts] : lists) {
        QComboBox* combo = Combo(id);
        const QSignalBlocker blocker(combo);
        const int stored = id == IdTitle ? settings.TitleType : settings.AlternativeTitleType;
        const int selected = combo->count() > 0 ? combo->currentIndex() : stored;
        combo->clear();
        for (int text : texts)
            combo->addItem(GetText(text));
        combo->setCurrentIndex(selected >= 0 && selected < combo->count() ? selected : -1);
    }
}

void CDataSourcesOptionsPage::FillCountries()
{
    const QSignalBlocker blocker(m_country);
    const int selected = m_country->count() > 0 && m_country->currentIndex() >= 0
                             ? m_country->GetItemExtra(m_country->currentIndex())
                             : Settings().ScraperCountry;
    m_country->ClearItems();
    int selectedItem = -1;
    for (int country = 0; country < CountryCount; ++country) {
        const int item = m_country->AddItem(QLatin1Char(' ') + CountryDisplayName(CountryNames[country]));
        m_country->SetItemIcon(item, CountryFlagIds[country].toString());
        m_country->SetItemExtra(item, country);
        if (country == selected)
            selectedItem = item;
    }
    m_country->setCurrentIndex(selectedItem >= 0 ? selectedItem : DefaultCountry);
    FitComboDropWidth(m_country);
}

void CDataSourcesOptionsPage::FillLanguages()
{
    const QSignalBlocker blocker(m_language);
    m_language->ClearItems();
    int selectedItem = -1;
    for (const int language : kLanguages) {
        const QString text = QLatin1Char(' ') + NativeLanguageNames[language].toString() + QStringLiteral("  (")
                             + GetText(LanguageNameTexts.textBase + language) + QStringLiteral(", ")
                             + CultureCodes[language].toString() + QLatin1Char(')');
        const int item = m_language->AddItem(text);
        m_language->SetItemIcon(item, LanguageFlagIds[language].toString());
        m_language->SetItemExtra(item, language);
        if (language == Settings().ScraperLanguage)
            selectedItem = item;
    }
    m_language->setCurrentIndex(selectedItem);
    FitComboDropWidth(m_language);
}

void CDataSourcesOptionsPage::EnableImdbChoices()
{
    // The IMDb extras complete TheMovieDb's data; with IMDb as the source
    // they come anyway.
    const bool tmdb = Combo(IdSource)->currentIndex() == 0;
    GetDlgItem(IdUseImdbRatings)->setEnabled(tmdb);
    GetDlgItem(IdImportImdbExclusives)->setEnabled(tmdb);
}

void CDataSourcesOptionsPage::ShowTabPage(int tab)
{
    if (m_tabStrip->GetCurSel() != tab)
        m_tabStrip->SetCurSel(tab);
    m_tabs.ShowTab(tab);
}

void CDataSourcesOptionsPage::CheckKey(KeyService service)
{
    if (m_checking)
        return;
    JoinKeyCheck();
    const bool tmdb = service == KeyService::TheMovieDb;
    const QString key = qobject_cast<QLineEdit*>(GetDlgItem(tmdb ? IdTmdbKey : IdTvdbKey))->text();
    const QString pin = tmdb ? QString() : qobject_cast<QLineEdit*>(GetDlgItem(IdTvdbPin))->text();
    m_checking = true;
    for (int id : {IdTmdbKeyCheck, IdTvdbKeyCheck})
        GetDlgItem(id)->setEnabled(false);
    qobject_cast<QLabel*>(GetDlgItem(tmdb ? IdTmdbKeyResult : IdTvdbKeyResult))
        ->setText(GetText(ProgramText::KeyChecking));
    PublishSettings(); // the worker reads the settings as they are now
    m_checkThread = std::thread([this, service, tmdb, key, pin] {
        const WebKeyCheck result = tmdb ? CheckTmdbKey(key, &m_stopCheck) : CheckTvdbKey(key, pin, &m_stopCheck);
        // Dropped with the page when it goes first.
        PostCall(this, [this, service, result] { ShowCheckResult(service, result); });
    });
}

void CDataSourcesOptionsPage::ShowCheckResult(KeyService service, WebKeyCheck result)
{
    JoinKeyCheck();
    m_checking = false;
    for (int id : {IdTmdbKeyCheck, IdTvdbKeyCheck})
        GetDlgItem(id)->setEnabled(true);
    const int label = service == KeyService::TheMovieDb ? IdTmdbKeyResult : IdTvdbKeyResult;
    qobject_cast<QLabel*>(GetDlgItem(label))->setText(CheckResultText(service, result));
    emit keyChecked(service, result);
}

void CDataSourcesOptionsPage::JoinKeyCheck()
{
    if (m_checkThread.joinable())
        m_checkThread.join();
}

bool CDataSourcesOptionsPage::OnKillActive()
{
    StoreSettings();
    return true;
}

void CDataSourcesOptionsPage::StoreSettings()
{
    if (!IsInitialized())
        return;
    const int country = m_country->currentIndex() >= 0 ? m_country->GetItemExtra(m_country->currentIndex())
                                                        : DefaultCountry;
    const int title = Combo(IdTitle)->currentIndex();
    int alternative = Combo(IdAlternativeTitle)->currentIndex();
    if (alternative == title)
        alternative = NoAlternativeTitle;
    const int actors = qobject_cast<QSpinBox*>(GetDlgItem(IdActors))->value();
    const int directors = qobject_cast<QSpinBox*>(GetDlgItem(IdDirectors))->value();
    const int writers = qobject_cast<QSpinBox*>(GetDlgItem(IdWriters))->value();
    const int storyline = m_storyline->checkedId() == 1 ? 1 : 0;
    const QString tmdbKey = qobject_cast<QLineEdit*>(GetDlgItem(IdTmdbKey))->text().trimmed();
    const QString tvdbKey = qobject_cast<QLineEdit*>(GetDlgItem(IdTvdbKey))->text().trimmed();
    const QString tvdbPin = qobject_cast<QLineEdit*>(GetDlgItem(IdTvdbPin))->text().trimmed();
    UpdateSettings([&](AppSettings& settings) {
        for (const StoredBox& box : kStoredBoxes)
            settings.*box.setting = IsChecked(box.id) ? 1 : 0;
        settings.ScraperCountry = country;
        if (title >= 0)
            settings.TitleType = title;
        if (alternative >= 0)
            settings.AlternativeTitleType = alternative;
        settings.NuberOfActorsToImport = actors;
        settings.NuberOfDirectorsToImport = directors;
        settings.NuberOfWritersToImport = writers;
        settings.StoryLineType = storyline;
        settings.TmdbApiKey = tmdbKey;
        // TheTVDB always has a key: an emptied field gives the program's own.
        settings.TvdbApiKey = tvdbKey.isEmpty() ? ProgramTvdbKey() : tvdbKey;
        settings.TvdbPin = tvdbPin;
    });
}
