#pragma once
// The "Skins" page of the options sheet (dialog 240): the eighteen colours
// of the movie list, the details panel, the toolbar and the bookshelf
// labels, each in a swatch box with a "..." button that opens the colour
// dialog; "Default values"; the dialog font; the skin, with a preview of its
// toolbar icons. Controls carry their numbers (GetDlgItem).
//
// Every choice the user makes goes into the settings at once (the page has
// nothing to store when the sheet closes); opening the page changes no
// setting. A colour change marks the views for a refresh (ViewsChanged), a
// skin change also the toolbar icons for a reload.
#include "ui/COptionsPage.h"

#include <QColor>
#include <QString>
#include <functional>
#include <optional>

class CColorPickerCB;
class QComboBox;
class QToolButton;
struct AppSettings;

class CSkinsOptionsPage : public COptionsPage
{
    Q_OBJECT
public:
    enum ControlId : int
    {
        IdListColoursGroup = 1147,
        IdMoreColoursGroup = 1148,
        IdFontGroup = 1149,
        IdSkinGroup = 1150,
        IdFontCombo = 1087,
        IdSkinCombo = 1088,
        IdDefaultValues = 1121,
        IdFontWarning = 1125,
        // The colour rows: swatch box, "..." button and label of each.
        IdEvenPicker = 1083,
        IdEvenButton = 1038,
        IdEvenLabel = 1118,
        IdEvenTextPicker = 1101,
        IdEvenTextButton = 1047,
        IdEvenTextLabel = 1124,
        IdOddPicker = 1082,
        IdOddButton = 1036,
        IdOddLabel = 1119,
        IdOddTextPicker = 1102,
        IdOddTextButton = 1048,
        IdOddTextLabel = 1126,
        IdSelectionPicker = 1084,
        IdSelectionButton = 1039,
        IdSelectionLabel = 1120,
        IdSelectionTextPicker = 1085,
        IdSelectionTextButton = 1040,
        IdSelectionTextLabel = 1122,
        IdLabelsPicker = 1086,
        IdLabelsButton = 1041,
        IdLabelsLabel = 1123,
        IdBackgroundPicker = 1096,
        IdBackgroundButton = 12348,
        IdBackgroundLabel = 1260,
        IdTextPicker = 1097,
        IdTextButton = 1177,
        IdTextLabel = 1261,
        IdToolbarButtonPicker = 1091,
        IdToolbarButtonButton = 1044,
        IdToolbarButtonLabel = 1255,
        IdSeenLabelPicker = 1089,
        IdSeenLabelButton = 1042,
        IdSeenLabelLabel = 1253,
        IdLoanedLabelPicker = 1090,
        IdLoanedLabelButton = 1043,
        IdLoanedLabelLabel = 1254,
        IdCompleteLabelPicker = 1092,
        IdCompleteLabelButton = 12346,
        IdCompleteLabelLabel = 1256,
        IdSeenLabelTextPicker = 1093,
        IdSeenLabelTextButton = 1045,
        IdSeenLabelTextLabel = 1257,
        IdLoanedLabelTextPicker = 1094,
        IdLoanedLabelTextButton = 1046,
        IdLoanedLabelTextLabel = 1258,
        IdCompleteLabelTextPicker = 1095,
        IdCompleteLabelTextButton = 12347,
        IdCompleteLabelTextLabel = 1259,
        IdCollectionsLabelPicker = 1098,
        IdCollectionsLabelButton = 12349,
        IdCollectionsLabelLabel = 12000,
        IdCollectionsLabelTextPicker = 1099,
        IdCollectionsLabelTextButton = 12350,
        IdCollectionsLabelTextLabel = 12001,
        // The toolbar preview buttons.
        IdPreviewAdd = 127,
        IdPreviewEdit = 1100,
        IdPreviewInsert = 1145,
        IdPreviewDelete = 3,
        IdPreviewPlay = 1146,
        IdPreviewSearch = 5,
        IdPreviewFilter = 1058,
        IdPreviewShowAll = 1067,
        IdPreviewSort = 1065,
        IdPreviewPrint = 1066,
    };

    // One colour row: its setting, swatch box, "..." button and label.
    struct ColourRow
    {
        int AppSettings::*setting;
        int picker;
        int button;
        int label;
    };
    static const ColourRow Rows[18];
    // The preview buttons in toolbar order.
    static const int PreviewIds[10];

    // Opens the colour dialog at a colour; none when cancelled.
    using ColourChooser = std::function<std::optional<QColor>(QWidget* parent, const QColor& initial)>;

    explicit CSkinsOptionsPage(QWidget* parent = nullptr);

    // Nothing to store: every change is in the settings already.
    void StoreSettings() override {}
    void TranslateControls() override;

    void SetColourChooser(ColourChooser chooser) { m_chooseColour = std::move(chooser); }

    // The commands of the controls (the user's choices).
    void OnColourButton(int row);
    void OnPickerChoice();
    void OnFontChoice(int item);
    void OnSkinChoice(int item);
    void OnDefaultValues();

    CColorPickerCB* Picker(int row) const;
    QToolButton* PreviewButton(int index) const;

protected:
    void OnInitPage() override;

private:
    void FillPickers();
    void ShowColour(int row, bool addIt);
    void LoadPreviewIcons();

    ColourChooser m_chooseColour;
};
