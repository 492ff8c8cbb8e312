#pragma once
// The "General" page of the options sheet (dialog 133): the user-interface
// language, switched at once, and the general display and behaviour
// settings on two tabs (deleting movies, the seen state, the ratings, the
// movie numbers, the details panel's pictures, double clicks, the random
// pick, characters, season information, durations and searching within
// results). Controls carry their numbers (GetDlgItem).
//
// Apart from the language, the page reads its settings when it is first
// shown and writes them back only through StoreSettings, as the controls
// then stand; a page never shown stores nothing. Changing one of the
// settings that the views draw marks them for a rebuild (ViewsChanged).
#include "ui/COptionsPage.h"
#include "ui/TabbedControls.h"

class CComboBoxBold;
class CFancyTab;
class QButtonGroup;
class QComboBox;

class CGeneralOptionsPage : public COptionsPage
{
    Q_OBJECT
public:
    enum ControlId : int
    {
        IdTabStrip = 9999,
        IdLanguage = 1081,
        IdRatingsCombo = 1269,
        IdDoubleClickCombo = 1270,
        IdThumbnailClickCombo = 1271,
        // Tab 0
        IdLanguageGroup = 1109,
        IdSeenGroup = 1110,
        IdSeenDateOrYesNo = 1014,
        IdSeenYesNo = 1015,
        IdSeenX = 1016,
        IdImagesGroup = 1108,
        IdShowAsPoster = 1265,
        IdShowAsInsert = 1266,
        IdDoubleClickGroup = 1114,
        IdThumbnailClickGroup = 1127,
        IdNumberingGroup = 1119,
        IdNumbersDatabase = 2001,
        IdNumbersListOrder = 2003,
        IdNumbersCustom = 1267,
        IdDeleteGroup = 65000,
        IdEnableDelete = 1008,
        IdKeepNumbering = 2004,
        IdRenumber = 2005,
        IdDeleteMediaFiles = 1009,
        IdShowReservedPositions = 1010,
        IdDeleteLine1 = 12300,
        IdDeleteLine2 = 12301,
        IdDeleteLine3 = 12302,
        IdRatingsGroup = 65001,
        IdShowNumberOfVotes = 1121,
        IdRoundPersonalRatings = 1122,
        IdShowTomatoMeter = 1128,
        IdShowMetaScore = 1262,
        IdRandomGroup = 1115,
        IdOnlyUnseenRandom = 1116,
        IdExpandDetailsForRandom = 1126,
        IdTVSeriesGroup = 1120,
        IdShowSeasonInfo = 1123,
        // Tab 1
        IdCharactersGroup = 1117,
        IdShowCharacters = 1118,
        IdSearchGroup = 1554,
        IdSearchOnSearch = 1264,
        IdDurationGroup = 1124,
        IdDurationHoursMinutes = 2006,
    };

    explicit CGeneralOptionsPage(QWidget* parent = nullptr);

    void StoreSettings() override;
    void TranslateControls() override;

    // The user picked the language of that item: it becomes current at once
    // (the current one stays when its file cannot be loaded), the page is
    // translated again and languageChanged() tells the sheet.
    void OnLanguageChosen(int item);
    void ShowTabPage(int tab);

signals:
    // The user-interface language changed while the page was open; the
    // sheet re-applies its own captions.
    void languageChanged();

protected:
    void OnInitPage() override;

private:
    QButtonGroup* AddRadioGroup(std::initializer_list<std::pair<int, const char*>> buttons, int x, int y,
                                int width);
    void AddCheck(int id, const char* text, int x, int y, int width);
    QComboBox* Combo(int id) const;
    void FillCombo(int id, std::initializer_list<int> texts, int settingValue);
    void FillLanguages();
    void EnableRenumbering();

    TabbedControls m_tabs;
    CFancyTab* m_tabStrip = nullptr;
    CComboBoxBold* m_language = nullptr;
    QButtonGroup* m_seenMode = nullptr;
    QButtonGroup* m_posterMode = nullptr;
    QButtonGroup* m_numbering = nullptr;
    QButtonGroup* m_renumber = nullptr;
};
