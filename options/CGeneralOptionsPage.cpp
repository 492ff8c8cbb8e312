/*
 * Shows the general options on two tabs of one page and carries them between the controls and the
 * settings. The constructor lays out the controls of both tabs, and OnInitPage sets them,
 * translates them and registers them with m_tabs, through which ShowTabPage switches tabs.
 * TranslateControls also refills the combo boxes and runs again when the user picks another
 * language, so it has to keep selections that are not stored yet. StoreSettings writes the
 * controls back and raises ViewsChanged when one of a certain group of settings has a new value; a
 * new language raises it at once.
 */
#include "options/CGeneralOptionsPage.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "collection/MovieViews.h"
#include "ui/CComboBoxBold.h"
#include "ui/CFancyTab.h"
#include "ui/DialogUnits.h"
#include "vocabulary/LanguageTables.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

// Control number to text number.
const int kTranslations[][2] = {
    {CGeneralOptionsPage::IdDeleteGroup, 1309}, {CGeneralOptionsPage::IdEnableDelete, 1310},
    {CGeneralOptionsPage::IdKeepNumbering, 1311}, {CGeneralOptionsPage::IdRenumber, 1312},
    {CGeneralOptionsPage::IdDeleteMediaFiles, 5150}, {CGeneralOptionsPage::IdShowReservedPositions, 5215},
    {CGeneralOptionsPage::IdSeenGroup, 5223}, {CGeneralOptionsPage::IdSeenDateOrYesNo, 5224},
    {CGeneralOptionsPage::IdSeenYesNo, 5225}, {CGeneralOptionsPage::IdSeenX, 5226},
    {CGeneralOptionsPage::IdLanguageGroup, 1319}, {CGeneralOptionsPage::IdImagesGroup, 5193},
    {CGeneralOptionsPage::IdShowAsPoster, 5194}, {CGeneralOptionsPage::IdShowAsInsert, 5195},
    {CGeneralOptionsPage::IdDoubleClickGroup, 5076}, {CGeneralOptionsPage::IdThumbnailClickGroup, 5271},
    {CGeneralOptionsPage::IdRatingsGroup, 5091}, {CGeneralOptionsPage::IdNumberingGroup, 5098},
    {CGeneralOptionsPage::IdNumbersDatabase, 5099}, {CGeneralOptionsPage::IdNumbersListOrder, 5100},
    {CGeneralOptionsPage::IdNumbersCustom, 5196}, {CGeneralOptionsPage::IdShowNumberOfVotes, 5103},
    {CGeneralOptionsPage::IdRoundPersonalRatings, 5131}, {CGeneralOptionsPage::IdShowTomatoMeter, 5643},
    {CGeneralOptionsPage::IdShowMetaScore, 5644}, {CGeneralOptionsPage::IdRandomGroup, 5167},
    {CGeneralOptionsPage::IdOnlyUnseenRandom, 5168}, {CGeneralOptionsPage::IdExpandDetailsForRandom, 5270},
    {CGeneralOptionsPage::IdCharactersGroup, 5173}, {CGeneralOptionsPage::IdShowCharacters, 5174},
    {CGeneralOptionsPage::IdTVSeriesGroup, 5178}, {CGeneralOptionsPage::IdShowSeasonInfo, 5179},
    {CGeneralOptionsPage::IdDurationGroup, 5260}, {CGeneralOptionsPage::IdDurationHoursMinutes, 5261},
    {CGeneralOptionsPage::IdSearchGroup, 5645}, {CGeneralOptionsPage::IdSearchOnSearch, 5646},
};

// The controls of each tab (the tab strip itself is on both).
const int kFirstTabControls[] = {
    CGeneralOptionsPage::IdLanguageGroup, CGeneralOptionsPage::IdLanguage, CGeneralOptionsPage::IdSeenGroup,
    CGeneralOptionsPage::IdSeenDateOrYesNo, CGeneralOptionsPage::IdSeenYesNo, CGeneralOptionsPage::IdSeenX,
    CGeneralOptionsPage::IdImagesGroup, CGeneralOptionsPage::IdShowAsPoster, CGeneralOptionsPage::IdShowAsInsert,
    CGeneralOptionsPage::IdDoubleClickGroup, CGeneralOptionsPage::IdDoubleClickCombo,
    CGeneralOptionsPage::IdThumbnailClickGroup, CGeneralOptionsPage::IdThumbnailClickCombo,
    CGeneralOptionsPage::IdNumberingGroup, CGeneralOptionsPage::IdNumbersDatabase,
    CGeneralOptionsPage::IdNumbersListOrder, CGeneralOptionsPage::IdNumbersCustom,
    CGeneralOptionsPage::IdDeleteGroup, CGeneralOptionsPage::IdEnableDelete, CGeneralOptionsPage::IdKeepNumbering,
    CGeneralOptionsPage::IdRenumber, CGeneralOptionsPage::IdDeleteMediaFiles,
    CGeneralOptionsPage::IdShowReservedPositions, CGeneralOptionsPage::IdDeleteLine1,
    CGeneralOptionsPage::IdDeleteLine2, CGeneralOptionsPage::IdDeleteLine3, CGeneralOptionsPage::IdRatingsGroup,
    CGeneralOptionsPage::IdRatingsCombo, CGeneralOptionsPage::IdShowNumberOfVotes,
    CGeneralOptionsPage::IdRoundPersonalRatings, CGeneralOptionsPage::IdShowTomatoMeter,
    CGeneralOptionsPage::IdShowMetaScore, CGeneralOptionsPage::IdRandomGroup,
    CGeneralOptionsPage::IdOnlyUnseenRandom, CGeneralOptionsPage::IdExpandDetailsForRandom,
    CGeneralOptionsPage::IdTVSeriesGroup, CGeneralOptionsPage::IdShowSeasonInfo,
};
// OnInitPage registers just the controls in these two tables with m_tabs, so a control added to
// the page needs an entry in one of them to follow its tab.
const int kSecondTabControls[] = {
    CGeneralOptionsPage::IdCharactersGroup, CGeneralOptionsPage::IdShowCharacters,
    CGeneralOptionsPage::IdSearchGroup, CGeneralOptionsPage::IdSearchOnSearch, CGeneralOptionsPage::IdDurationGroup,
    CGeneralOptionsPage::IdDurationHoursMinutes,
};

// Page geometry in dialog units: two columns under the tab strip.
constexpr int LeftX = 7;
// Left margin 7, column width 223 and a gap of 7 add up to 237.
constexpr int RightX = 237;
// The right column ends at 237 + 223 = 460, which is also where the tab strip ends (7 + 453).
constexpr int ColumnWidth = 223;
// The tab strip reaches down to 7 + 16 = 23, which leaves 5 units above the first group.
constexpr int Top = 28;
// The second tab's groups lie below the page in the layout and are shown at
// the height of the first tab's language group.
constexpr int SecondTabTop = 320;

} // namespace

CGeneralOptionsPage::CGeneralOptionsPage(QWidget* parent) : COptionsPage(parent), m_tabs(this, Controls())
{
    setFont(DialogUnits::DialogFont());
    const DialogUnits units = DialogUnits::ForDialogFont();
    // At this height of 308 the second tab's groups, which are laid out from 320 on, lie outside
    // the page until they are moved up.
    setMinimumSize(units.Size(467, 308));
    SetCaption(QStringLiteral("General"));

    m_tabStrip = new CFancyTab(this);
    Place(m_tabStrip, IdTabStrip, 7, 7, 453, 16);

    // Left column.
    AddGroup(IdLanguageGroup, "Language:", LeftX, Top, ColumnWidth, 32);
    m_language = Place(new CComboBoxBold(this), IdLanguage, LeftX + 7, Top + 12, ColumnWidth - 14, 14);
    m_language->setMaxVisibleItems(20);

    AddGroup(IdSeenGroup, "Display of Seen attribute:", LeftX, Top + 36, ColumnWidth, 50);
    // The place of a button in this list, 0 to 2, is the value stored as ShowSeenMode, so a new
    // order would change the meaning of stored settings.
    m_seenMode = AddRadioGroup({{IdSeenDateOrYesNo, "Show seen date if present, otherwise Yes / No."},
                                {IdSeenYesNo, "Show Yes / No."},
                                {IdSeenX, "Show X in columns, Yes / No as text."}},
                               LeftX + 7, Top + 48, ColumnWidth - 14);

    AddGroup(IdImagesGroup, "Images in Movie Details Panel:", LeftX, Top + 90, ColumnWidth, 38);
    // Here the place is not the stored value: the poster button is 0 but is stored as 1, and the
    // insert button is 1 but is stored as 0. OnInitPage and StoreSettings both turn it round.
    m_posterMode = AddRadioGroup({{IdShowAsPoster, "Show as Poster."}, {IdShowAsInsert, "Show as DVD Insert."}},
                                 LeftX + 7, Top + 102, ColumnWidth - 14);

    AddGroup(IdDoubleClickGroup, "Double click action in List view or Bookshelf view:", LeftX, Top + 132,
             ColumnWidth, 32);
    Place(new QComboBox(this), IdDoubleClickCombo, LeftX + 7, Top + 144, ColumnWidth - 14, 14);

    AddGroup(IdThumbnailClickGroup, "Click thumbnail in Movie Details Panel:", LeftX, Top + 168, ColumnWidth, 32);
    Place(new QComboBox(this), IdThumbnailClickCombo, LeftX + 7, Top + 180, ColumnWidth - 14, 14);

    AddGroup(IdNumberingGroup, "Movie Numbering:", LeftX, Top + 204, ColumnWidth, 50);
    // As with the seen mode, the place of a button is the stored value, here NumberDisplayMode.
    m_numbering = AddRadioGroup({{IdNumbersDatabase, "Show the DataBase indexes (default)."},
                                 {IdNumbersListOrder, "Show list order numbering."},
                                 {IdNumbersCustom, "Show Custom Numbers."}},
                                LeftX + 7, Top + 216, ColumnWidth - 14);

    // Right column.
    AddGroup(IdDeleteGroup, "Delete:", RightX, Top, ColumnWidth, 92);
    AddCheck(IdEnableDelete, "Allow deletion of a movie", RightX + 7, Top + 12, ColumnWidth - 14);
    auto* joint = new QFrame(this);
    joint->setFrameShape(QFrame::VLine);
    joint->setFrameShadow(QFrame::Sunken);
    // The lines have control numbers as well, because they must be shown and hidden with the rest
    // of their tab.
    Place(joint, IdDeleteLine3, RightX + 11, Top + 23, 2, 22);
    // Set 10 units further in than the check box above, on which both buttons depend (see
    // EnableRenumbering). Button 1 stands for renumbering.
    m_renumber = AddRadioGroup({{IdKeepNumbering, "Keep current numbering."}, {IdRenumber, "Renumber."}},
                               RightX + 17, Top + 24, ColumnWidth - 24);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    Place(line, IdDeleteLine1, RightX + 7, Top + 49, ColumnWidth - 14, 2);
    AddCheck(IdDeleteMediaFiles, "Also delete associated Media Files.", RightX + 7, Top + 54, ColumnWidth - 14);
    // The variable is used again for a second line; the first one remains a child of the page.
    line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    Place(line, IdDeleteLine2, RightX + 7, Top + 67, ColumnWidth - 14, 2);
    AddCheck(IdShowReservedPositions, "Show empty space for removed movies.", RightX + 7, Top + 72,
             ColumnWidth - 14);

    AddGroup(IdRatingsGroup, "Ratings / Scores:", RightX, Top + 96, ColumnWidth, 80);
    Place(new QComboBox(this), IdRatingsCombo, RightX + 7, Top + 108, ColumnWidth - 14, 14);
    AddCheck(IdShowNumberOfVotes, "Show number of votes.", RightX + 7, Top + 126, ColumnWidth - 14);
    AddCheck(IdRoundPersonalRatings, "Round Personal Ratings to 0.5.", RightX + 7, Top + 138, ColumnWidth - 14);
    AddCheck(IdShowTomatoMeter, "Show TomatoMeter score.", RightX + 7, Top + 150, ColumnWidth - 14);
    AddCheck(IdShowMetaScore, "Show IMDb Metascore.", RightX + 7, Top + 162, ColumnWidth - 14);

    AddGroup(IdRandomGroup, "Random feature:", RightX, Top + 180, ColumnWidth, 38);
    AddCheck(IdOnlyUnseenRandom, "Only select unseen movies.", RightX + 7, Top + 192, ColumnWidth - 14);
    AddCheck(IdExpandDetailsForRandom, "Expand Movie Details Panel after random selection.", RightX + 7, Top + 204,
             ColumnWidth - 14);

    AddGroup(IdTVSeriesGroup, "TV Series:", RightX, Top + 222, ColumnWidth, 26);
    AddCheck(IdShowSeasonInfo, "Show Season Info in TV Series Names.", RightX + 7, Top + 234, ColumnWidth - 14);

    // The second tab.
    AddGroup(IdCharactersGroup, "Characters:", LeftX, SecondTabTop, ColumnWidth, 26);
    AddCheck(IdShowCharacters, "Show Characters.", LeftX + 7, SecondTabTop + 12, ColumnWidth - 14);
    AddGroup(IdSearchGroup, "Search:", LeftX, SecondTabTop + 30, ColumnWidth, 26);
    AddCheck(IdSearchOnSearch, "Search on current search or filter results.", LeftX + 7, SecondTabTop + 42,
             ColumnWidth - 14);
    AddGroup(IdDurationGroup, "Duration:", LeftX, SecondTabTop + 60, ColumnWidth, 26);
    AddCheck(IdDurationHoursMinutes, "Show in hours and minutes instead of minutes.", LeftX + 7, SecondTabTop + 72,
             ColumnWidth - 14);

    // The clicked signal comes from the user and not from setChecked, which is why OnInitPage
    // calls EnableRenumbering itself.
    connect(qobject_cast<QCheckBox*>(GetDlgItem(IdEnableDelete)), &QCheckBox::clicked, this,
            [this] { EnableRenumbering(); });
    connect(m_tabStrip, &CFancyTab::clicked, this, [this] { ShowTabPage(m_tabStrip->GetCurSel()); });
    // The activated signal reports only a choice made by the user, so FillLanguages can set the
    // current entry without switching the language.
    connect(m_language, &QComboBox::activated, this, [this](int item) { OnLanguageChosen(item); });
}

void CGeneralOptionsPage::AddCheck(int id, const char* text, int x, int y, int width)
{
    Place(new QCheckBox(QString::fromUtf8(text), this), id, x, y, width, 10);
}

// Places the radio buttons one below the other, 12 units apart, and returns a group that numbers
// them from 0 in list order. The seen buttons, starting at 28 + 48 = 76, thus lie at 76, 88 and
// 100. The group's numbers are what checkedId and button use; the control numbers serve
// GetDlgItem.
QButtonGroup* CGeneralOptionsPage::AddRadioGroup(std::initializer_list<std::pair<int, const char*>> buttons, int x,
                                                 int y, int width)
{
    // All radio buttons of the page have the same parent, and Qt would let only one of them be
    // checked at a time. A group for each set keeps the sets independent.
    auto* group = new QButtonGroup(this);
    int index = 0;
    for (const auto& [id, text] : buttons) {
        auto* radio = new QRadioButton(QString::fromUtf8(text), this);
        Place(radio, id, x, y + 12 * index, width, 10);
        group->addButton(radio, index++);
    }
    return group;
}

QComboBox* CGeneralOptionsPage::Combo(int id) const
{
    return qobject_cast<QComboBox*>(GetDlgItem(id));
}

void CGeneralOptionsPage::OnInitPage()
{
    const AppSettings& settings = Settings();
    SetChecked(IdEnableDelete, settings.EnableDelete != 0);
    // The group has exactly the buttons 0 and 1, so the result needs no null check, unlike the
    // modes below that are used as they are stored.
    m_renumber->button(settings.Renumber != 0 ? 1 : 0)->setChecked(true);
    SetChecked(IdDeleteMediaFiles, settings.DeleteMediaFiles != 0);
    SetChecked(IdShowReservedPositions, settings.ShowReservedPositions != 0);
    // A stored mode outside 0 to 2 has no button. None is checked then, checkedId later gives -1,
    // and StoreSettings leaves the setting alone.
    if (QAbstractButton* seen = m_seenMode->button(settings.ShowSeenMode))
        seen->setChecked(true);
    m_posterMode->button(settings.PosterMode != 0 ? 0 : 1)->setChecked(true);
    if (QAbstractButton* numbering = m_numbering->button(settings.NumberDisplayMode))
        numbering->setChecked(true);
    SetChecked(IdShowNumberOfVotes, settings.ShowNumberOfVotes != 0);
    SetChecked(IdRoundPersonalRatings, settings.RoundPersonalRatings != 0);
    SetChecked(IdShowTomatoMeter, settings.ShowTomatoMeterScore != 0);
    SetChecked(IdShowMetaScore, settings.ShowMetaScore != 0);
    SetChecked(IdOnlyUnseenRandom, settings.OnlyUnseenRandom != 0);
    SetChecked(IdExpandDetailsForRandom, settings.ExpandMovieDetailsPanelForRandomMovie != 0);
    SetChecked(IdShowSeasonInfo, settings.ShowSeasonInfoInTVSeriesNames != 0);
    SetChecked(IdShowCharacters, settings.ShowCharacters != 0);
    SetChecked(IdSearchOnSearch, settings.SearchOnSearch != 0);
    SetChecked(IdDurationHoursMinutes, settings.ShowDurationInHoursMinutes != 0);
    // Needs the state of the delete box, so it comes after that box has been set.
    EnableRenumbering();

    m_tabStrip->SetTabHeight(20);
    m_tabStrip->SetMinTabWidth(100);
    m_tabStrip->SetPadding(15);
    // The two texts only hold the place until TranslateControls sets the real ones, which it does
    // only if both tabs exist.
    m_tabStrip->AddTab(QStringLiteral("1"));
    m_tabStrip->AddTab(QStringLiteral("2"));
    m_tabStrip->SetCurSel(0);
    TranslateControls();

    for (int id : kFirstTabControls)
        m_tabs.AddTabControl(id, 0, 0, 0);
    // The distance from the second tab's first group up to the language group, 28 - 320 = -292 in
    // dialog units. It is read from the placed controls and so is in pixels. All controls of the
    // second tab get the same shift, which keeps their spacing.
    const int dy = GetDlgItem(IdLanguageGroup)->y() - GetDlgItem(IdCharactersGroup)->y();
    for (int id : kSecondTabControls)
        m_tabs.AddTabControl(id, 1, 0, dy);
    // Comes last, because both tabs' controls must be registered before one tab can be shown.
    ShowTabPage(0);
}

// Runs at the start and after each choice of a language. The combo boxes are refilled because
// their entries are texts too, while check boxes and radio buttons only get new captions and keep
// their state.
void CGeneralOptionsPage::TranslateControls()
{
    LanguageTable::Instance().TranslateControl(this, 1300);
    TranslateControlTable(kTranslations);
    FillLanguages();
    const AppSettings& settings = Settings();
    // The place of an entry is the stored value, so the order of the text numbers must stay.
    // DoubleClickMode 3, for example, is text 5268, while the thumbnail box counts for itself and
    // has the same text at 1.
    FillCombo(IdRatingsCombo, {5092, 5093, 5094, 5642}, settings.ShowRatings);
    FillCombo(IdDoubleClickCombo, {5077, 5078, 5079, 5268, 5080}, settings.DoubleClickMode);
    FillCombo(IdThumbnailClickCombo, {5078, 5268}, settings.DoubleClickThumbnailMode);
    // Renames the tabs only once OnInitPage has added both.
    if (m_tabStrip->GetTabCount() == 2) {
        m_tabStrip->SetTabText(0, GetText(1301));
        m_tabStrip->SetTabText(1, GetText(5648));
    }
}

void CGeneralOptionsPage::FillLanguages()
{
    // Clearing and refilling change the current entry several times; the blocker keeps these steps
    // from being signalled.
    const QSignalBlocker blocker(m_language);
    const LanguageTable& table = LanguageTable::Instance();
    m_language->ClearItems();
    for (int language = 0; language < table.GetLanguageCount(); ++language) {
        // UiLanguageOrder leads from the language's number to its row in the table of names.
        // Entries are added by language number, not by row, because OnLanguageChosen hands the
        // entry's place to SelectLanguage.
        const int row = UiLanguageOrder[language];
        const int item = m_language->AddItem(QLatin1Char(' ') + NativeLanguageNames[row].toString());
        m_language->SetItemIcon(item, table.GetLanguageFlagId(language));
    }
    m_language->setCurrentIndex(table.GetCurrentLanguage());
}

// Fills a box with texts in the current language without losing the selection. It needs the same
// order of texts at each call, since the selection is kept by its place.
void CGeneralOptionsPage::FillCombo(int id, std::initializer_list<int> texts, int settingValue)
{
    QComboBox* combo = Combo(id);
    const QSignalBlocker blocker(combo);
    // An empty box is being filled for the first time and takes the stored value. Later the box
    // itself decides: if the setting is 0 and the user has picked entry 2, a change of language
    // keeps 2.
    const int selected = combo->count() > 0 ? combo->currentIndex() : settingValue;
    combo->clear();
    for (int text : texts)
        combo->addItem(GetText(text));
    // A value without an entry, such as 4 in the thumbnail box with its two, selects nothing. The
    // -1 also survives later refills, and StoreSettings then keeps the stored value.
    combo->setCurrentIndex(selected >= 0 && selected < combo->count() ? selected : -1);
}

// Disables the two numbering choices while deletion is not allowed. They keep their checked state,
// so StoreSettings still stores the choice.
void CGeneralOptionsPage::EnableRenumbering()
{
    const bool enabled = IsChecked(IdEnableDelete);
    GetDlgItem(IdKeepNumbering)->setEnabled(enabled);
    GetDlgItem(IdRenumber)->setEnabled(enabled);
}

void CGeneralOptionsPage::ShowTabPage(int tab)
{
    // After a click the strip already stands on this tab; the check matters when another caller
    // asks for a tab.
    if (m_tabStrip->GetCurSel() != tab)
        m_tabStrip->SetCurSel(tab);
    m_tabs.ShowTab(tab);
}

// Takes effect at once and does not wait for StoreSettings. The language must be selected before
// the controls are translated, because their texts come from the current language.
void CGeneralOptionsPage::OnLanguageChosen(int item)
{
    LanguageTable::Instance().SelectLanguage(item);
    TranslateControls();
    // Set here because StoreSettings does not compare the language.
    ViewsChanged = true;
    // Sent last, so whoever receives it finds the page already translated.
    emit languageChanged();
}

void CGeneralOptionsPage::StoreSettings()
{
    // Before OnInitPage the boxes are unchecked, and storing them would switch off options the
    // user had on.
    if (!IsInitialized())
        return;
    // This and the four values below are -1 when nothing is selected, which is tested before each
    // of them is stored.
    const int seenMode = m_seenMode->checkedId();
    const int numbering = m_numbering->checkedId();
    const int ratings = Combo(IdRatingsCombo)->currentIndex();
    const int doubleClick = Combo(IdDoubleClickCombo)->currentIndex();
    const int thumbnailClick = Combo(IdThumbnailClickCombo)->currentIndex();
    // Lives outside the lambda, which sets it by reference, so that it can be read after the
    // update.
    bool viewsChanged = false;
    UpdateSettings([&](AppSettings& settings) {
        settings.SearchOnSearch = IsChecked(IdSearchOnSearch) ? 1 : 0;
        settings.EnableDelete = IsChecked(IdEnableDelete) ? 1 : 0;
        // With no button checked the id is -1, which counts as keeping the numbering.
        settings.Renumber = m_renumber->checkedId() == 1 ? 1 : 0;
        settings.RoundPersonalRatings = IsChecked(IdRoundPersonalRatings) ? 1 : 0;
        settings.ShowTomatoMeterScore = IsChecked(IdShowTomatoMeter) ? 1 : 0;
        settings.ShowMetaScore = IsChecked(IdShowMetaScore) ? 1 : 0;
        settings.DeleteMediaFiles = IsChecked(IdDeleteMediaFiles) ? 1 : 0;
        settings.OnlyUnseenRandom = IsChecked(IdOnlyUnseenRandom) ? 1 : 0;
        settings.ExpandMovieDetailsPanelForRandomMovie = IsChecked(IdExpandDetailsForRandom) ? 1 : 0;
        // Turns the button's place back into the stored value: button 0, the poster, becomes 1.
        settings.PosterMode = m_posterMode->checkedId() == 0 ? 1 : 0;
        settings.ShowReservedPositions = IsChecked(IdShowReservedPositions) ? 1 : 0;

        // Writes one setting, named by a member pointer, and notes whether its value differs from
        // the old one. Settings that should raise ViewsChanged go through this helper; the plain
        // assignments around it do not.
        const auto store = [&](int AppSettings::*setting, int value) {
            if (settings.*setting != value)
                viewsChanged = true;
            settings.*setting = value;
        };
        // Storing the same value again leaves viewsChanged as it is, so closing the page without a
        // change to these settings does not raise ViewsChanged.
        store(&AppSettings::ShowDurationInHoursMinutes, IsChecked(IdDurationHoursMinutes) ? 1 : 0);
        // A stored mode that no button shows stays as it was.
        if (seenMode >= 0)
            store(&AppSettings::ShowSeenMode, seenMode);
        store(&AppSettings::ShowCharacters, IsChecked(IdShowCharacters) ? 1 : 0);
        store(&AppSettings::ShowNumberOfVotes, IsChecked(IdShowNumberOfVotes) ? 1 : 0);
        if (numbering >= 0)
            store(&AppSettings::NumberDisplayMode, numbering);
        store(&AppSettings::ShowSeasonInfoInTVSeriesNames, IsChecked(IdShowSeasonInfo) ? 1 : 0);

        // A box without a selection leaves its setting as it was; -1 is not stored.
        if (ratings >= 0)
            settings.ShowRatings = ratings;
        if (doubleClick >= 0)
            settings.DoubleClickMode = doubleClick;
        if (thumbnailClick >= 0)
            settings.DoubleClickThumbnailMode = thumbnailClick;
    });
    // The flag is only raised here and not cleared, because a change of language may have set it
    // before.
    if (viewsChanged)
        ViewsChanged = true;
}
