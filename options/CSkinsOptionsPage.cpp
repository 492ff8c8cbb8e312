#include "options/CSkinsOptionsPage.h"

#include "app/AppSettings.h"
#include "app/AppSettingsEnvironment.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "collection/MovieViews.h"
#include "options/OptionsChanges.h"
#include "ui/CColorPickerCB.h"
#include "ui/ColorDialog.h"
#include "ui/DialogUnits.h"
#include "ui/SkinFiles.h"
#include "ui/SkinIcons.h"
#include "platform/UiColors.h"
#include "vocabulary/OtherTables.h"

#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QToolButton>

namespace {

// Stand-ins of the preset lists for the system's colours.
constexpr unsigned int kSystemText = 0x1000000;
constexpr unsigned int kSystemFace = 0x2000000;

struct RowLook
{
    const char16_t* caption;   // English caption of the label
    unsigned int defaultRgb;   // after "Default values" (RRGGBB or a stand-in)
    bool addCurrent;           // the current colour is added after the presets
    std::initializer_list<unsigned int> presets;
};

// By row of CSkinsOptionsPage::Rows.
const RowLook kLooks[18] = {
    {u"Even rows:", 0xF0FFF0, true, {0xFFFFFF, 0xF0FFF0, 0xCFE8BE, 0xFBEDCA, 0xA6CEEC, 0xFFF9E3, 0xD9EAF7}},
    {u"Even rows text:", kSystemText, false, {kSystemText, 0xA4A4A4}},
    {u"Odd rows:", 0xFFFFFF, true, {0xFFFFFF, 0xEAF4DB, 0xFFF9E3, 0xD9EAF7}},
    {u"Odd rows text:", kSystemText, false, {kSystemText, 0xA4A4A4}},
    {u"Selection:", 0xFFD700, true, {0xFFD700, 0xF0B541, 0xFF0000, 0x000080}},
    {u"Selection text:", 0x000000, true, {0x000000, 0xFFFFFF}},
    {u"Property Labels in the Movie Details:", 0x687D9D, true, {0x000000, 0x000080, 0x687D9D, 0xEFEFEF}},
    {u"Movie Details background:", 0xEEF1F5, true, {kSystemFace, 0xEEF1F5, 0x2B2B2B}},
    {u"Movie Details text:", 0x465A64, true, {0x000000, 0x465A64, 0xA4A4A4}},
    {u"Active button in the ToolBar:", 0xE2E9EE, true, {0xA9A9A9, 0xC5DCF8, 0x0000FF}},
    {u"SEEN Label in Bookshelf:", 0x8B0000, true, {0x006400, 0x8B0000, 0xC71585, 0xFFFF80}},
    {u"LOANED Label in Bookshelf:", 0x006400, true, {0x006400, 0x8B0000, 0xC71585, 0xFFFF80}},
    {u"SEASONS Label in Bookshelf:", 0xFFFF80, true, {0x006400, 0x8B0000, 0xC71585, 0xFFFF80}},
    {u"SEEN Label text in Bookshelf:", 0xFA8072, true, {0xC0C0C0, 0xFFB6C1, 0xFA8072, 0x9ACD32, 0x008000}},
    {u"LOANED Label text in Bookshelf:", 0x9ACD32, true, {0xC0C0C0, 0xFFB6C1, 0xFA8072, 0x9ACD32, 0x008000}},
    {u"SEASONS Label text in Bookshelf:", 0x008000, true, {0xC0C0C0, 0xFFB6C1, 0xFA8072, 0x9ACD32, 0x008000}},
    {u"COLLECTIONS Label in Bookshelf:", 0xFF0000, true, {0xFF0000, 0x141414, 0xECB32B, 0x87692D}},
    {u"COLLECTIONS Label text in Bookshelf:", 0xFFFFFF, true, {0xFFFFFF, 0x87692D, 0xECB32B}},
};

// The two swatches that carry a name.
QString SwatchName(unsigned int rgb, int row)
{
    if ((row == 2 && rgb == 0xFFFFFF) || (row == 4 && rgb == 0xFFD700))
        return QStringLiteral("%1").arg(rgb, 6, 16, QLatin1Char('0')).toUpper();
    return {};
}

// The preview buttons: caption, icon file of a skin, built-in icon.
struct Preview
{
    const char16_t* caption;
    const char16_t* iconFile;
    int iconResource;
};
const Preview kPreviews[10] = {
    {u"Add", u"add.ico", 205},       {u"Edit", u"edit.ico", 210},     {u"Insert", u"insert.ico", 193},
    {u"Delete", u"delete.ico", 200}, {u"Play", u"play.ico", 268},     {u"Search", u"search.ico", 144},
    {u"Filter", u"filter.ico", 269}, {u"Show All", u"showall.ico", 290}, {u"Sort", u"sort.ico", 280},
    {u"Print", u"print.ico", 207},
};

// Control number to text number; most English texts are the captions.
const int kTranslations[][2] = {
    {CSkinsOptionsPage::IdListColoursGroup, 1351}, {CSkinsOptionsPage::IdEvenLabel, 1352},
    {CSkinsOptionsPage::IdOddLabel, 1353}, {CSkinsOptionsPage::IdEvenTextLabel, 5671},
    {CSkinsOptionsPage::IdOddTextLabel, 5672}, {CSkinsOptionsPage::IdSelectionLabel, 1354},
    {CSkinsOptionsPage::IdSelectionTextLabel, 5010}, {CSkinsOptionsPage::IdMoreColoursGroup, 5011},
    {CSkinsOptionsPage::IdLabelsLabel, 5012}, {CSkinsOptionsPage::IdDefaultValues, 1355},
    {CSkinsOptionsPage::IdFontGroup, 5074}, {CSkinsOptionsPage::IdFontWarning, 5075},
    {CSkinsOptionsPage::IdSkinGroup, 5088}, {CSkinsOptionsPage::IdSeenLabelLabel, 5239},
    {CSkinsOptionsPage::IdLoanedLabelLabel, 5240}, {CSkinsOptionsPage::IdCompleteLabelLabel, 5277},
    {CSkinsOptionsPage::IdSeenLabelTextLabel, 5278}, {CSkinsOptionsPage::IdLoanedLabelTextLabel, 5279},
    {CSkinsOptionsPage::IdCompleteLabelTextLabel, 5280}, {CSkinsOptionsPage::IdToolbarButtonLabel, 5241},
    {CSkinsOptionsPage::IdPreviewAdd, 1001}, {CSkinsOptionsPage::IdPreviewEdit, 1003},
    {CSkinsOptionsPage::IdPreviewInsert, 1073}, {CSkinsOptionsPage::IdPreviewDelete, 1002},
    {CSkinsOptionsPage::IdPreviewPlay, 1047}, {CSkinsOptionsPage::IdPreviewSearch, 1004},
    {CSkinsOptionsPage::IdPreviewFilter, 1005}, {CSkinsOptionsPage::IdPreviewShowAll, 3246},
    {CSkinsOptionsPage::IdPreviewSort, 1080}, {CSkinsOptionsPage::IdPreviewPrint, 1006},
    {CSkinsOptionsPage::IdCollectionsLabelLabel, 5666}, {CSkinsOptionsPage::IdCollectionsLabelTextLabel, 5667},
    {CSkinsOptionsPage::IdBackgroundLabel, 5668}, {CSkinsOptionsPage::IdTextLabel, 5669},
};

const char16_t* const kFontWarning =
    u"WARNING: Changing the font size can increase the size of the windows so not every font is suitable for "
    u"lower resolutions like 1024x768 or even lower. The font size is fixed to 8 pt.\n\r"
    u"The new selected font will only be effective after a restart of KIVO...";

QColor SystemColour(unsigned int rgb)
{
    if (rgb == kSystemText)
        return ColorFromColorRef(static_cast<unsigned int>(CurrentSettingsEnvironment().systemWindowTextColor));
    if (rgb == kSystemFace)
        return QApplication::palette().color(QPalette::Button);
    return ColorFromRgb(rgb);
}

// The font's name, and the face that stands in for it when it is missing.
QString FontItemText(const QString& name)
{
    const QString family = QFontInfo(QFont(name)).family();
    if (family.isEmpty() || family.compare(name, Qt::CaseInsensitive) == 0)
        return name;
    return name + QStringLiteral(" (") + family + u')';
}

} // namespace

const CSkinsOptionsPage::ColourRow CSkinsOptionsPage::Rows[18] = {
    {&AppSettings::EvenColor, IdEvenPicker, IdEvenButton, IdEvenLabel},
    {&AppSettings::EvenTextColor, IdEvenTextPicker, IdEvenTextButton, IdEvenTextLabel},
    {&AppSettings::OddColor, IdOddPicker, IdOddButton, IdOddLabel},
    {&AppSettings::OddTextColor, IdOddTextPicker, IdOddTextButton, IdOddTextLabel},
    {&AppSettings::SelectionColor, IdSelectionPicker, IdSelectionButton, IdSelectionLabel},
    {&AppSettings::SelectionTextColor, IdSelectionTextPicker, IdSelectionTextButton, IdSelectionTextLabel},
    {&AppSettings::LabelsColor, IdLabelsPicker, IdLabelsButton, IdLabelsLabel},
    {&AppSettings::BackgroundColor, IdBackgroundPicker, IdBackgroundButton, IdBackgroundLabel},
    {&AppSettings::TextColor, IdTextPicker, IdTextButton, IdTextLabel},
    {&AppSettings::ToolbarButtonColor, IdToolbarButtonPicker, IdToolbarButtonButton, IdToolbarButtonLabel},
    {&AppSettings::SeenLabelColor, IdSeenLabelPicker, IdSeenLabelButton, IdSeenLabelLabel},
    {&AppSettings::LoanedLabelColor, IdLoanedLabelPicker, IdLoanedLabelButton, IdLoanedLabelLabel},
    {&AppSettings::CompleteLabelColor, IdCompleteLabelPicker, IdCompleteLabelButton, IdCompleteLabelLabel},
    {&AppSettings::SeenLabelTextColor, IdSeenLabelTextPicker, IdSeenLabelTextButton, IdSeenLabelTextLabel},
    {&AppSettings::LoanedLabelTextColor, IdLoanedLabelTextPicker, IdLoanedLabelTextButton, IdLoanedLabelTextLabel},
    {&AppSettings::CompleteLabelTextColor,
     IdCompleteLabelTextPicker, IdCompleteLabelTextButton, IdCompleteLabelTextLabel},
    {&AppSettings::CollectionsLabelColor, IdCollectionsLabelPicker, IdCollectionsLabelButton, IdCollectionsLabelLabel},
    {&AppSettings::CollectionsLabelTextColor,
     IdCollectionsLabelTextPicker, IdCollectionsLabelTextButton, IdCollectionsLabelTextLabel},
};

const int CSkinsOptionsPage::PreviewIds[10] = {
    IdPreviewAdd, IdPreviewEdit, IdPreviewInsert, IdPreviewDelete, IdPreviewPlay,
    IdPreviewSearch, IdPreviewFilter, IdPreviewShowAll, IdPreviewSort, IdPreviewPrint,
};

CSkinsOptionsPage::CSkinsOptionsPage(QWidget* parent) : COptionsPage(parent), m_chooseColour(ChooseColorWithDialog)
{
    setFont(DialogUnits::DialogFont());
    setMinimumSize(DialogUnits::ForDialogFont().Size(467, 322));
    SetCaption(QStringLiteral("Colors"));

    Place(new QGroupBox(QStringLiteral("Movie List Colors"), this), IdListColoursGroup, 7, 7, 184, 134);
    Place(new QGroupBox(QStringLiteral("More Colors"), this), IdMoreColoursGroup, 198, 7, 262, 218);
    // Rows 0-5 on the left, the other twelve on the right.
    for (int row = 0; row < 18; ++row) {
        const bool left = row < 6;
        const int x = left ? 14 : 205;
        const int y = 20 + 16 * (left ? row : row - 6);
        const int labelWidth = left ? 84 : 150;
        Place(new QLabel(QString::fromUtf16(kLooks[row].caption), this), Rows[row].label, x, y + 2, labelWidth, 9);
        auto* picker = Place(new CColorPickerCB(this), Rows[row].picker, x + labelWidth + 2, y, 70, 13);
        auto* button = Place(new QPushButton(QStringLiteral("..."), this), Rows[row].button, x + labelWidth + 74, y,
                             14, 13);
        connect(picker, &QComboBox::activated, this, [this] { OnPickerChoice(); });
        connect(button, &QPushButton::clicked, this, [this, row] { OnColourButton(row); });
    }
    auto* defaults = Place(new QPushButton(QStringLiteral("Default values"), this), IdDefaultValues, 14, 119, 90, 14);
    connect(defaults, &QPushButton::clicked, this, [this] { OnDefaultValues(); });

    Place(new QGroupBox(QStringLiteral("Screen Font"), this), IdFontGroup, 7, 147, 184, 112);
    auto* fonts = Place(new QComboBox(this), IdFontCombo, 14, 160, 170, 13);
    auto* warning = Place(new QLabel(QString::fromUtf16(kFontWarning), this), IdFontWarning, 14, 177, 170, 78);
    warning->setWordWrap(true);
    warning->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    connect(fonts, &QComboBox::activated, this, [this](int item) { OnFontChoice(item); });

    Place(new QGroupBox(QStringLiteral("Skin"), this), IdSkinGroup, 198, 231, 262, 28);
    auto* skins = Place(new QComboBox(this), IdSkinCombo, 205, 242, 248, 13);
    connect(skins, &QComboBox::activated, this, [this](int item) { OnSkinChoice(item); });

    for (int i = 0; i < 10; ++i) {
        auto* button = new QToolButton(this);
        button->setText(QString::fromUtf16(kPreviews[i].caption));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(48, 48));
        button->setAutoRaise(true);
        Place(button, PreviewIds[i], 7 + 45 * i, 265, 44, 52);
    }
}

CColorPickerCB* CSkinsOptionsPage::Picker(int row) const
{
    return qobject_cast<CColorPickerCB*>(GetDlgItem(Rows[row].picker));
}

QToolButton* CSkinsOptionsPage::PreviewButton(int index) const
{
    return qobject_cast<QToolButton*>(GetDlgItem(PreviewIds[index]));
}

void CSkinsOptionsPage::OnInitPage()
{
    FillPickers();

    const QColor hover = ColorFromColorRef(static_cast<unsigned int>(Settings().ToolbarButtonColor));
    for (int i = 0; i < 10; ++i)
        PreviewButton(i)->setStyleSheet(
            QStringLiteral("QToolButton:hover { background: %1; border: none; }").arg(hover.name()));
    LoadPreviewIcons();

    auto* fonts = qobject_cast<QComboBox*>(GetDlgItem(IdFontCombo));
    int fontItem = 0;
    for (int i = 0; i < static_cast<int>(DialogFontNames.size()); ++i) {
        const QString name = DialogFontNames[i].toString();
        fonts->addItem(FontItemText(name), name);
        fonts->setItemData(i, QFont(name), Qt::FontRole);
        if (name == Settings().ScreenFont)
            fontItem = i;
    }
    fonts->setCurrentIndex(fontItem);

    auto* skins = qobject_cast<QComboBox*>(GetDlgItem(IdSkinCombo));
    skins->addItem(GetText(SharedText::Default));
    skins->addItems(ListSkinNames());
    const QString skin = Settings().Skin;
    int skinItem = skin.isEmpty() ? 0 : -1;
    for (int i = 1; skinItem < 0 && i <= skins->count(); ++i) {
        const int item = i % skins->count();
        if (skins->itemText(item).startsWith(skin, Qt::CaseInsensitive))
            skinItem = item;
    }
    skins->setCurrentIndex(skinItem);
    TranslateControls();
}

void CSkinsOptionsPage::FillPickers()
{
    for (int row = 0; row < 18; ++row) {
        CColorPickerCB* picker = Picker(row);
        for (const unsigned int preset : kLooks[row].presets)
            picker->AddColor(SystemColour(preset), SwatchName(preset, row));
        ShowColour(row, kLooks[row].addCurrent);
    }
}

void CSkinsOptionsPage::ShowColour(int row, bool addIt)
{
    const QColor colour = ColorFromColorRef(static_cast<unsigned int>(Settings().*Rows[row].setting));
    if (addIt)
        Picker(row)->AddColor(colour);
    Picker(row)->SelectColor(colour);
}

void CSkinsOptionsPage::LoadPreviewIcons()
{
    const QString skin = Settings().Skin;
    for (int i = 0; i < 10; ++i)
        PreviewButton(i)->setIcon(
            ToolbarIcon(skin, QString::fromUtf16(kPreviews[i].iconFile), kPreviews[i].iconResource));
}

void CSkinsOptionsPage::TranslateControls()
{
    TranslateControlTable(kTranslations);
}

void CSkinsOptionsPage::OnColourButton(int row)
{
    const QColor current = ColorFromColorRef(static_cast<unsigned int>(Settings().*Rows[row].setting));
    const std::optional<QColor> chosen = m_chooseColour(this, current);
    if (!chosen)
        return;
    const int value = static_cast<int>(ColorRefOf(*chosen));
    UpdateSettings([&](AppSettings& settings) { settings.*Rows[row].setting = value; });
    ShowColour(row, true);
    ViewsChanged = true;
}

void CSkinsOptionsPage::OnPickerChoice()
{
    UpdateSettings([this](AppSettings& settings) {
        for (int row = 0; row < 18; ++row)
            if (const std::optional<QColor> colour = Picker(row)->SelectedColor())
                settings.*Rows[row].setting = static_cast<int>(ColorRefOf(*colour));
    });
    ViewsChanged = true;
}

void CSkinsOptionsPage::OnFontChoice(int item)
{
    const QString name = qobject_cast<QComboBox*>(GetDlgItem(IdFontCombo))->itemData(item).toString();
    if (!name.isEmpty())
        UpdateSettings([&name](AppSettings& settings) { settings.ScreenFont = name; });
}

void CSkinsOptionsPage::OnSkinChoice(int item)
{
    const QString name = item > 0 ? qobject_cast<QComboBox*>(GetDlgItem(IdSkinCombo))->itemText(item) : QString();
    UpdateSettings([&name](AppSettings& settings) { settings.Skin = name; });
    PendingOptionsChanges().SkinIconsChanged = true;
    if (name.isEmpty()) {
        OnDefaultValues();
    } else if (QString text; ReadSkinColourFile(name, text)) {
        UpdateSettings([&text](AppSettings& settings) { ApplySkinColours(text, settings); });
        for (int row = 0; row < 18; ++row)
            for (const SkinColourKey& key : SkinColourKeys)
                if (key.setting == Rows[row].setting)
                    ShowColour(row, true);
        CopySkinDefaultCover(name, GetCoversFolder());
        ViewsChanged = true;
    }
    LoadPreviewIcons();
}

void CSkinsOptionsPage::OnDefaultValues()
{
    int values[18];
    for (int row = 0; row < 18; ++row)
        values[row] = static_cast<int>(ColorRefOf(SystemColour(kLooks[row].defaultRgb)));
    UpdateSettings([&values](AppSettings& settings) {
        for (int row = 0; row < 18; ++row)
            settings.*Rows[row].setting = values[row];
        settings.ScreenFont = DialogFontNames[0].toString();
        settings.Skin.clear();
    });
    for (int row = 0; row < 18; ++row)
        ShowColour(row, kLooks[row].addCurrent);
    qobject_cast<QComboBox*>(GetDlgItem(IdFontCombo))->setCurrentIndex(0);
    qobject_cast<QComboBox*>(GetDlgItem(IdSkinCombo))->setCurrentIndex(0);
    DeleteSkinDefaultCover(GetCoversFolder());
    PendingOptionsChanges().SkinIconsChanged = true;
    ViewsChanged = true;
    LoadPreviewIcons();
}
