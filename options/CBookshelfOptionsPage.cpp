/*
 * Builds the bookshelf page in dialog units and moves values between its controls and the program
 * settings by two routes. The background, glow, spacing and zoom handlers write their setting as
 * soon as the user acts, renew or drop cached pictures where needed, and set ViewsChanged. The
 * check boxes, the shelf label and the tooltip delay are loaded by OnInitPage, which also records
 * what it showed; StoreSettings later compares against that record and writes just the
 * differences. Tables near the top tie control numbers to settings, bits and texts, so a new
 * control may need an entry in several of them.
 */
#include "options/CBookshelfOptionsPage.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "collection/BookshelfBackground.h"
#include "collection/MovieViews.h"
#include "ui/CColorPickerCB.h"
#include "ui/CasePictureCache.h"
#include "ui/DialogUnits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <climits>

namespace {

// Control number to text number.
const int kTranslations[][2] = {
    {CBookshelfOptionsPage::IdSelectionGroup, 5140}, {CBookshelfOptionsPage::IdGlowLabel, 5095},
    {CBookshelfOptionsPage::IdFixedGlowColors, 5141}, {CBookshelfOptionsPage::IdStyleGroup, 5135},
    {CBookshelfOptionsPage::IdBackgroundLabel, 5217}, {CBookshelfOptionsPage::IdOptionsGroup, 5142},
    {CBookshelfOptionsPage::IdShowLoaned, 5083}, {CBookshelfOptionsPage::IdShowSeen, 5218},
    {CBookshelfOptionsPage::IdShowSeasons, 5286}, {CBookshelfOptionsPage::IdShowVHS, 5549},
    {CBookshelfOptionsPage::IdShowTVSeries, 5101}, {CBookshelfOptionsPage::IdSpacingGroup, 5143},
    {CBookshelfOptionsPage::IdNarrow, 5144}, {CBookshelfOptionsPage::IdWide, 5145},
    {CBookshelfOptionsPage::IdBluRayGroup, 5198}, {CBookshelfOptionsPage::IdBluRayMedium, 5199},
    {CBookshelfOptionsPage::IdBluRayCodec, 5200}, {CBookshelfOptionsPage::IdBluRayResolution, 5201},
    {CBookshelfOptionsPage::IdUhdGroup, 5272}, {CBookshelfOptionsPage::IdUhdMedium, 5273},
    {CBookshelfOptionsPage::IdUhdCase, 5274}, {CBookshelfOptionsPage::IdUhdResolution, 5275},
    {CBookshelfOptionsPage::IdShowTooltips, 5208}, {CBookshelfOptionsPage::IdTooltipSelectedOnly, 5209},
    {CBookshelfOptionsPage::IdTooltipRightClick, 5210}, {CBookshelfOptionsPage::IdDelayLabel, 5211},
    {CBookshelfOptionsPage::IdMilliseconds, 5212}, {CBookshelfOptionsPage::IdSimpleTooltips, 5216},
    {CBookshelfOptionsPage::IdZoomGroup, 3208}, {CBookshelfOptionsPage::IdSmall, 3209},
    {CBookshelfOptionsPage::IdLarge, 3210}, {CBookshelfOptionsPage::IdShelfLabelLabel, 5292},
    {CBookshelfOptionsPage::IdKeepAspect, 5670}, {CBookshelfOptionsPage::IdShowFavorite, 5680},
};

// The boxes that stand for a setting of 0 or 1.
struct PlainBox
{
    int id;
    int AppSettings::*setting;
};
// OnInitPage ticks a box for any value other than 0, while StoreSettings writes 1 or 0, and only
// for a box the user changed. A stored 2 therefore survives as long as its box is left alone.
const PlainBox kPlainBoxes[] = {
    {CBookshelfOptionsPage::IdShowLoaned, &AppSettings::BookshelfShowLoaned},
    {CBookshelfOptionsPage::IdShowSeen, &AppSettings::BookshelfShowSeen},
    {CBookshelfOptionsPage::IdShowSeasons, &AppSettings::BookshelfShowSeasonsLabel},
    {CBookshelfOptionsPage::IdShowFavorite, &AppSettings::BookshelfShowFavoriteIcon},
    {CBookshelfOptionsPage::IdShowTVSeries, &AppSettings::ShowTVSeriesBoxes},
    {CBookshelfOptionsPage::IdShowVHS, &AppSettings::ShowVHSBoxes},
    {CBookshelfOptionsPage::IdFixedGlowColors, &AppSettings::UseFixedGlowColors},
    {CBookshelfOptionsPage::IdTooltipSelectedOnly, &AppSettings::ToolTipOnSelectedOnly},
    {CBookshelfOptionsPage::IdTooltipRightClick, &AppSettings::ToolTipOnRightClick},
    {CBookshelfOptionsPage::IdSimpleTooltips, &AppSettings::SimpleToolTips},
};

using BitBox = CBookshelfOptionsPage::BitBox;
// Each box owns one bit here, so a stored mask of 5 (1 + 4) ticks medium and resolution and leaves
// codec empty.
const BitBox kBluRayBoxes[] = {
    {CBookshelfOptionsPage::IdBluRayMedium, 1, 1}, {CBookshelfOptionsPage::IdBluRayCodec, 2, 2},
    {CBookshelfOptionsPage::IdBluRayResolution, 4, 4},
};
// The bookshelf tests the resolution rule with bit 2 or bit 4.
const BitBox kUhdBoxes[] = {
    {CBookshelfOptionsPage::IdUhdMedium, 1, 1}, {CBookshelfOptionsPage::IdUhdResolution, 2 | 4, 4},
    {CBookshelfOptionsPage::IdUhdCase, 8, 8},
};

// Background names that the page shows by a text of their own.
struct NamedBackground
{
    // Compared with the folder name exactly, case included. Only the shown text is replaced; the
    // settings keep the folder name, so a change of language does not lose the chosen background.
    const char16_t* folder;
    int text;
};
const NamedBackground kNamedBackgrounds[] = {{u"Black", 5282}, {u"None", 5283}, {u"Worn Wood", 5284}};
// Items 0 to 3 of the background list are built-in styles; item 4 is m_folders[0], item 5 is
// m_folders[1] and so on. The same number is stored in BookShelfStyle, so changing this constant
// changes the meaning of stored values.
constexpr int BuiltInStyleCount = 4;
const int kStyleTexts[BuiltInStyleCount] = {5136, 5137, 5138, 5139};
// The order is the meaning: item 0 stands for BookshelfShowNumbers, item 1 for BookshelfShowTitles
// and item 2 for neither. OnInitPage and StoreSettings depend on these positions.
const int kShelfLabelTexts[] = {5082, 5221, 5291};

// Every check box of the page.
const int kAllBoxes[] = {
    CBookshelfOptionsPage::IdShowLoaned, CBookshelfOptionsPage::IdShowSeen, CBookshelfOptionsPage::IdShowSeasons,
    CBookshelfOptionsPage::IdShowFavorite, CBookshelfOptionsPage::IdShowTVSeries, CBookshelfOptionsPage::IdShowVHS,
    CBookshelfOptionsPage::IdFixedGlowColors, CBookshelfOptionsPage::IdShowTooltips,
    CBookshelfOptionsPage::IdTooltipSelectedOnly, CBookshelfOptionsPage::IdTooltipRightClick,
    CBookshelfOptionsPage::IdSimpleTooltips, CBookshelfOptionsPage::IdBluRayMedium,
    CBookshelfOptionsPage::IdBluRayCodec, CBookshelfOptionsPage::IdBluRayResolution,
    CBookshelfOptionsPage::IdUhdMedium, CBookshelfOptionsPage::IdUhdResolution, CBookshelfOptionsPage::IdUhdCase,
    CBookshelfOptionsPage::IdKeepAspect,
};

// Zoom in percent is position * ZoomStep + MinZoom, so the slider positions 0 to 35 cover 50% to
// 400%; position 5 is 100%.
constexpr int MinZoom = 50;
constexpr int ZoomStep = 10;
constexpr int ZoomPositions = 35;

// The decimal number at the start of the text; 0 when there is none.
int LeadingNumber(const QString& text)
{
    // Held in 64 bits so that one more decimal digit cannot overflow before the value is capped at
    // INT_MAX. "250 ms" gives 250; "-5" gives 0 because its first character ends the loop, and an
    // empty text gives 0 too.
    qint64 value = 0;
    for (const QChar c : text) {
        // isDigit also accepts the digits of other scripts; the test against '9' stops at those,
        // since subtracting '0' below is right for ASCII digits only.
        if (!c.isDigit() || c.unicode() > '9')
            break;
        value = qMin<qint64>(value * 10 + (c.unicode() - '0'), INT_MAX);
    }
    return static_cast<int>(value);
}

// Geometry in dialog units: two columns, then the Blu-ray rules across.
constexpr int LeftX = 7;
constexpr int RightX = 240;
constexpr int LeftWidth = 226;
constexpr int RightWidth = 220;

} // namespace

CBookshelfOptionsPage::CBookshelfOptionsPage(QWidget* parent) : COptionsPage(parent)
{
    setFont(DialogUnits::DialogFont());
    setMinimumSize(DialogUnits::ForDialogFont().Size(467, 304));
    SetCaption(QStringLiteral("Bookshelf Options"));

    // Left column: style, selection, spacing, zoom.
    AddGroup(IdStyleGroup, "Style", LeftX, 7, LeftWidth, 78);
    AddLabel(IdBackgroundLabel, "Background:", LeftX + 7, 19, LeftWidth - 14);
    Place(new QComboBox(this), IdBackground, LeftX + 7, 29, LeftWidth - 14, 14);
    AddLabel(IdShelfLabelLabel, "Shelf label:", LeftX + 7, 47, LeftWidth - 14);
    Place(new QComboBox(this), IdShelfLabel, LeftX + 7, 57, LeftWidth - 14, 14);

    AddGroup(IdSelectionGroup, "Selection", LeftX, 89, LeftWidth, 54);
    AddLabel(IdGlowLabel, "Glow Color:", LeftX + 7, 101, LeftWidth - 14);
    // The six glow colours the bookshelf has glow pictures for; no others.
    auto* glow = Place(new CColorPickerCB(this), IdGlowColor, LeftX + 7, 111, 90, 14);
    AddCheck(IdFixedGlowColors, "Use fixed Glow Colors for BluRay / TV Series.", LeftX + 7, 129, LeftWidth - 14);

    AddGroup(IdSpacingGroup, "Spacing between the cases:", LeftX, 147, LeftWidth, 46);
    auto* spacing = Place(new QSlider(Qt::Horizontal, this), IdSpacing, LeftX + 7, 159, 160, 14);
    spacing->setRange(2, 100);
    spacing->setTickInterval(5);
    spacing->setTickPosition(QSlider::TicksBelow);
    AddLabel(IdSpacingValue, "", LeftX + 172, 162, 40);
    AddLabel(IdNarrow, "Narrow", LeftX + 7, 176, 78);
    AddLabel(IdWide, "Wide", LeftX + 89, 176, 78, Qt::AlignRight);

    AddGroup(IdZoomGroup, "Zoom:", LeftX, 197, LeftWidth, 46);
    auto* zoom = Place(new QSlider(Qt::Horizontal, this), IdZoom, LeftX + 7, 209, 160, 14);
    zoom->setRange(0, ZoomPositions);
    zoom->setTickInterval(1);
    zoom->setTickPosition(QSlider::TicksBelow);
    AddLabel(IdZoomValue, "", LeftX + 172, 212, 40);
    AddLabel(IdSmall, "Small", LeftX + 7, 226, 78);
    AddLabel(IdLarge, "Large", LeftX + 89, 226, 78, Qt::AlignRight);

    // Right column: labels and cases, tooltips, 4K rules.
    AddGroup(IdOptionsGroup, "Options", RightX, 7, RightWidth, 98);
    AddCheck(IdShowLoaned, "Show Loaned label.", RightX + 7, 19, RightWidth - 14);
    AddCheck(IdShowSeen, "Show Seen label.", RightX + 7, 31, RightWidth - 14);
    AddCheck(IdShowSeasons, "Show Seasons label.", RightX + 7, 43, RightWidth - 14);
    AddCheck(IdShowFavorite, "Show Favorite icon.", RightX + 7, 55, RightWidth - 14);
    AddCheck(IdShowVHS, "Show VHS cases.", RightX + 7, 67, RightWidth - 14);
    AddCheck(IdShowTVSeries, "Show TV Series as TV Series cases.", RightX + 7, 79, RightWidth - 14);
    AddCheck(IdKeepAspect, "Keep aspect ratio when using thumbnails for cases.", RightX + 7, 91, RightWidth - 14,
             false);

    AddGroup(IdTooltipFrame, "", RightX, 109, RightWidth, 78);
    AddCheck(IdShowTooltips, "Show Tooltips.", RightX + 7, 119, RightWidth - 14, false);
    AddCheck(IdTooltipSelectedOnly, "Only show tooltip for the selected movie.", RightX + 17, 131, RightWidth - 24,
             false);
    AddCheck(IdTooltipRightClick, "Show tooltips on right click.", RightX + 17, 143, RightWidth - 24, false);
    AddCheck(IdSimpleTooltips, "Show only simple tooltips.", RightX + 17, 155, RightWidth - 24, false);
    AddLabel(IdDelayLabel, "Tooltip delay:", RightX + 17, 170, 80);
    Place(new QLineEdit(this), IdDelay, RightX + 100, 168, 40, 13);
    AddLabel(IdMilliseconds, "milliseconds", RightX + 144, 170, RightWidth - 151);

    AddGroup(IdUhdGroup, "Show boxes as 4K boxes if (one or more):", RightX, 191, RightWidth, 52);
    AddCheck(IdUhdMedium, "Medium is UHD BluRay.", RightX + 7, 203, RightWidth - 14);
    AddCheck(IdUhdResolution, "Resolution is 3840 x <something>.", RightX + 7, 215, RightWidth - 14);
    AddCheck(IdUhdCase, "Case is a 4K UHD case.", RightX + 7, 227, RightWidth - 14);

    // Across: the Blu-ray rules.
    AddGroup(IdBluRayGroup, "Show boxes as Bluray boxes if (one or more):", LeftX, 247, 453, 52);
    AddCheck(IdBluRayMedium, "Medium is BluRay, BD25 or BD50.", LeftX + 7, 259, 439);
    AddCheck(IdBluRayCodec, "Codec is H.264 (/MPEG-4 AVC), H.265 or SMPTE VC-1.", LeftX + 7, 271, 439);
    AddCheck(IdBluRayResolution, "Resolution is 720i, 720p, 1080i, 1080p, 1280x720 or 1920x1080.", LeftX + 7, 283,
             439);

    // QComboBox::activated and QCheckBox::clicked do not follow setCurrentIndex or setChecked, so
    // filling the page in code does not run these handlers. QSlider::valueChanged does follow
    // setValue, which is why OnInitPage blocks the signals of the sliders.
    connect(Combo(IdBackground), &QComboBox::activated, this, [this](int item) { OnBackgroundChosen(item); });
    connect(glow, &QComboBox::activated, this, [this](int item) { OnGlowColorChosen(item); });
    // The label choice just marks the views here; its value reaches the settings through
    // StoreSettings.
    connect(Combo(IdShelfLabel), &QComboBox::activated, this, [] { ViewsChanged = true; });
    connect(spacing, &QSlider::valueChanged, this, [this](int position) { OnSpacingMoved(position); });
    connect(zoom, &QSlider::valueChanged, this, [this](int position) { OnZoomMoved(position); });
    for (int id : {IdShowTooltips, IdTooltipRightClick})
        connect(Box(id), &QCheckBox::clicked, this, [this] { UpdateTooltipControls(); });
}

// marksViews is false for the tooltip boxes and for the aspect ratio box, whose clicks do not
// request a rebuild of the views. The box is bound to no setting here; that is left to the tables
// and StoreSettings.
void CBookshelfOptionsPage::AddCheck(int id, const char* text, int x, int y, int width, bool marksViews)
{
    auto* box = Place(new QCheckBox(QString::fromUtf8(text), this), id, x, y, width, 10);
    if (marksViews)
        connect(box, &QCheckBox::clicked, this, [] { ViewsChanged = true; });
}

QLabel* CBookshelfOptionsPage::AddLabel(int id, const char* text, int x, int y, int width, Qt::Alignment alignment)
{
    auto* label = Place(new QLabel(QString::fromUtf8(text), this), id, x, y, width, 8);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

QCheckBox* CBookshelfOptionsPage::Box(int id) const
{
    return qobject_cast<QCheckBox*>(GetDlgItem(id));
}

QComboBox* CBookshelfOptionsPage::Combo(int id) const
{
    return qobject_cast<QComboBox*>(GetDlgItem(id));
}

// The order of the steps matters: the lists are filled before an item is selected, and the boxes
// are set before m_shownChecks records them, since that record is what StoreSettings compares
// against.
void CBookshelfOptionsPage::OnInitPage()
{
    const AppSettings& settings = Settings();

    auto* glow = qobject_cast<CColorPickerCB*>(GetDlgItem(IdGlowColor));
    for (unsigned rgb : GlowColors)
        glow->AddColor(QColor::fromRgb(rgb));
    // GlowColor is an index into GlowColors. A stored value outside 0 to 5 shows the first colour,
    // yet the setting itself changes only when the user picks one.
    glow->setCurrentIndex(settings.GlowColor >= 0 && settings.GlowColor < glow->count() ? settings.GlowColor : 0);

    ListBackgroundFolders();
    FillBackgrounds();
    int background = settings.BookShelfStyle;
    // For a custom background the stored folder name decides, not the stored number, because
    // positions shift when folders are added or removed. With style 6 and the folder now at
    // position 1 of m_folders, item 4 + 1 = 5 is selected; a folder that is gone selects nothing
    // (-1).
    if (background >= BuiltInStyleCount) {
        const int folder = static_cast<int>(m_folders.indexOf(settings.CustomBackground));
        background = folder >= 0 ? BuiltInStyleCount + folder : -1;
    }
    Combo(IdBackground)->setCurrentIndex(background < Combo(IdBackground)->count() ? background : -1);

    FillShelfLabels();
    // Numbers win when both settings are on. The item shown is remembered, so such a pair of
    // stored values is kept until another item is chosen.
    m_shownShelfLabel = settings.BookshelfShowNumbers != 0 ? 0 : settings.BookshelfShowTitles != 0 ? 1 : 2;
    Combo(IdShelfLabel)->setCurrentIndex(m_shownShelfLabel);

    {
        auto* spacing = qobject_cast<QSlider*>(GetDlgItem(IdSpacing));
        auto* zoom = qobject_cast<QSlider*>(GetDlgItem(IdZoom));
        // Without the blockers setValue would run OnSpacingMoved and OnZoomMoved, which write the
        // settings and mark the views. That matters for values that do not fit the slider: a zoom
        // of 125 gives position (125 - 50) / 10 = 7, which would be stored as 120.
        const QSignalBlocker spacingBlocker(spacing);
        const QSignalBlocker zoomBlocker(zoom);
        spacing->setValue(settings.DVDBOX_MARGIN);
        zoom->setValue((settings.ZoomFactor - MinZoom) / ZoomStep);
    }
    qobject_cast<QLabel*>(GetDlgItem(IdSpacingValue))->setText(QString::number(settings.DVDBOX_MARGIN));
    qobject_cast<QLabel*>(GetDlgItem(IdZoomValue))->setText(QString::number(settings.ZoomFactor) + QLatin1Char('%'));

    for (const PlainBox& box : kPlainBoxes)
        Box(box.id)->setChecked(settings.*box.setting != 0);
    for (const BitBox& box : kBluRayBoxes)
        Box(box.id)->setChecked((settings.ShowBluRayBoxes & box.bits) != 0);
    for (const BitBox& box : kUhdBoxes)
        Box(box.id)->setChecked((settings.Show4KBoxes & box.bits) != 0);
    Box(IdKeepAspect)->setChecked(settings.CoverAspectMode == 2);
    Box(IdShowTooltips)->setChecked(settings.ShowToolTipsInBookShelf == 1);
    qobject_cast<QLineEdit*>(GetDlgItem(IdDelay))->setText(QString::number(settings.ToolTipDelay));
    // StoreSettings writes the delay only when this flag is set, which typing does.
    qobject_cast<QLineEdit*>(GetDlgItem(IdDelay))->setModified(false);
    for (int id : kAllBoxes)
        m_shownChecks.insert(id, IsChecked(id));

    TranslateControls();
    UpdateTooltipControls();
}

// Merges the two folders into one list in which a name occurs once. Names from the first folder
// come first, sorted without regard to case, followed by those that only the second folder has. A
// position in this list plus BuiltInStyleCount is the item number in the combo box.
void CBookshelfOptionsPage::ListBackgroundFolders()
{
    m_folders.clear();
    for (const QString& backgrounds :
         {GetBackgroundsFolder(), GetDataFolder() + QStringLiteral("/Backgrounds")}) {
        const QStringList names =
            QDir(backgrounds).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
        for (const QString& name : names) {
            if (!m_folders.contains(name))
                m_folders.append(name);
        }
    }
}

// Rebuilds the items in the current language. clear() drops the selection, so the index is saved
// and put back, which works because the number and order of the items do not depend on the
// language.
void CBookshelfOptionsPage::FillBackgrounds()
{
    QComboBox* combo = Combo(IdBackground);
    const QSignalBlocker blocker(combo);
    const int selected = combo->currentIndex();
    combo->clear();
    for (int text : kStyleTexts)
        combo->addItem(GetText(text));
    for (const QString& folder : m_folders) {
        QString shown = folder;
        for (const NamedBackground& named : kNamedBackgrounds) {
            if (folder == QStringView(named.folder))
                shown = GetText(named.text);
        }
        combo->addItem(shown);
    }
    combo->setCurrentIndex(selected);
}

void CBookshelfOptionsPage::FillShelfLabels()
{
    QComboBox* combo = Combo(IdShelfLabel);
    const QSignalBlocker blocker(combo);
    const int selected = combo->currentIndex();
    combo->clear();
    for (int text : kShelfLabelTexts)
        combo->addItem(GetText(text));
    combo->setCurrentIndex(selected);
}

void CBookshelfOptionsPage::TranslateControls()
{
    LanguageTable::Instance().TranslateControl(this, 1300);
    TranslateControlTable(kTranslations);
    // The two lists take their item texts from GetText and have no entry in kTranslations, so they
    // are refilled here.
    FillBackgrounds();
    FillShelfLabels();
}

// The delay needs tooltips on and the right-click mode off; the three boxes need only tooltips on.
// Disabled boxes keep their ticks, so StoreSettings still sees their state.
void CBookshelfOptionsPage::UpdateTooltipControls()
{
    const bool tooltips = IsChecked(IdShowTooltips);
    for (int id : {IdTooltipSelectedOnly, IdTooltipRightClick, IdSimpleTooltips})
        GetDlgItem(id)->setEnabled(tooltips);
    const bool delay = tooltips && !IsChecked(IdTooltipRightClick);
    for (int id : {IdDelay, IdDelayLabel, IdMilliseconds})
        GetDlgItem(id)->setEnabled(delay);
}

// Stores the choice first, because LoadBookshelfBackground gets no argument and has to learn of it
// from the settings; the old picture is released before the new one is loaded.
void CBookshelfOptionsPage::OnBackgroundChosen(int item)
{
    if (item < 0)
        return;
    const bool custom = item >= BuiltInStyleCount && item - BuiltInStyleCount < m_folders.size();
    const QString folder = custom ? m_folders.at(item - BuiltInStyleCount) : QString();
    UpdateSettings([&](AppSettings& settings) {
        settings.BookShelfStyle = item;
        if (custom)
            settings.CustomBackground = folder;
    });
    ReleaseBookshelfBackground();
    if (!LoadBookshelfBackground()) {
        // A folder without its picture: the dark wood style.
        UpdateSettings([](AppSettings& settings) { settings.BookShelfStyle = 0; });
        LoadBookshelfBackground();
        const QSignalBlocker blocker(Combo(IdBackground));
        Combo(IdBackground)->setCurrentIndex(0);
    }
    ViewsChanged = true;
}

void CBookshelfOptionsPage::OnGlowColorChosen(int item)
{
    if (item < 0)
        return;
    UpdateSettings([item](AppSettings& settings) { settings.GlowColor = item; });
    // Releases the glow pictures held so far, so that the new colour is not drawn with the old
    // ones.
    ReleaseSelectionGlowImages();
    ViewsChanged = true;
}

void CBookshelfOptionsPage::OnSpacingMoved(int position)
{
    UpdateSettings([position](AppSettings& settings) { settings.DVDBOX_MARGIN = position; });
    qobject_cast<QLabel*>(GetDlgItem(IdSpacingValue))->setText(QString::number(position));
    ViewsChanged = true;
}

void CBookshelfOptionsPage::OnZoomMoved(int position)
{
    // The inverse of the conversion in OnInitPage: position 12 gives 12 * 10 + 50 = 170%.
    const int zoom = position * ZoomStep + MinZoom;
    UpdateSettings([zoom](AppSettings& settings) { settings.ZoomFactor = zoom; });
    qobject_cast<QLabel*>(GetDlgItem(IdZoomValue))->setText(QString::number(zoom) + QLatin1Char('%'));
    ViewsChanged = true;
}

// Applies the changed boxes one after another to the mask. With 4K boxes stored as 3 (medium plus
// bit 2), unticking resolution clears 2 | 4 and leaves 1; ticking resolution on a stored 1 sets
// bit 4 and gives 5. A stored 3 with no box changed comes back as 3.
int CBookshelfOptionsPage::StoredBits(int stored, std::span<const BitBox> boxes) const
{
    for (const BitBox& box : boxes) {
        if (!IsChanged(box.id))
            continue;
        stored &= ~box.bits;
        if (IsChecked(box.id))
            stored |= box.setBit;
    }
    return stored;
}

// Compares with the state recorded by OnInitPage, not with the settings, so a box ticked and
// unticked again counts as unchanged. A number missing from kAllBoxes would read as false in
// m_shownChecks, and its box would count as changed whenever it is ticked.
bool CBookshelfOptionsPage::IsChanged(int id) const
{
    return IsChecked(id) != m_shownChecks.value(id);
}

void CBookshelfOptionsPage::StoreSettings()
{
    // Before OnInitPage has run the controls hold no settings, so there is nothing to write back.
    if (!IsInitialized())
        return;
    const int shelfLabel = Combo(IdShelfLabel)->currentIndex();
    auto* delay = qobject_cast<QLineEdit*>(GetDlgItem(IdDelay));
    UpdateSettings([&](AppSettings& settings) {
        // An item of -1 means no selection and is not stored. Item 2 writes 0 to both settings.
        if (shelfLabel != m_shownShelfLabel && shelfLabel >= 0) {
            settings.BookshelfShowNumbers = shelfLabel == 0 ? 1 : 0;
            settings.BookshelfShowTitles = shelfLabel == 1 ? 1 : 0;
        }
        for (const PlainBox& box : kPlainBoxes) {
            if (IsChanged(box.id))
                settings.*box.setting = IsChecked(box.id) ? 1 : 0;
        }
        settings.ShowBluRayBoxes = StoredBits(settings.ShowBluRayBoxes, kBluRayBoxes);
        settings.Show4KBoxes = StoredBits(settings.Show4KBoxes, kUhdBoxes);
        if (IsChanged(IdKeepAspect))
            settings.CoverAspectMode = IsChecked(IdKeepAspect) ? 2 : 3;
        if (IsChanged(IdShowTooltips))
            settings.ShowToolTipsInBookShelf = IsChecked(IdShowTooltips) ? 1 : 0;
        // The text is parsed only after an edit; an emptied field stores 0.
        if (delay->isModified())
            settings.ToolTipDelay = LeadingNumber(delay->text());
    });
}
