/*
 * Edits the values offered for a newly added movie. OnInitPage fills the boxes with pairs of text
 * and row number, selects the stored rows, and then sets visibility, enabling and captions. Most
 * choices stay in the controls until StoreSettings gathers them, but the languages and audio
 * streams go into the settings as soon as their dialog returns, and their labels are drawn from
 * the settings. A stored value that a row box cannot show leaves it without a selection, and
 * StoreSettings then keeps that value.
 */
#include "options/CInitialValuesOptionsPage.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "collection/FieldTexts.h"
#include "collection/TextCollation.h"
#include "editor/CEditAudioStreamsDialog.h"
#include "editor/CSubtitleLanguagesDialog.h"
#include "ui/CComboBoxBold.h"
#include "ui/DialogUnits.h"
#include "vocabulary/MediaTables.h"
#include "vocabulary/VideoTables.h"

#include <QCheckBox>
#include <QCollator>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <vector>

namespace {

// Control to text number; the seen box drops its colon.
const int kTranslations[][2] = {
    {CInitialValuesOptionsPage::IdMediumLabel, 1016}, {CInitialValuesOptionsPage::IdAspectRatioLabel, 1112},
    {CInitialValuesOptionsPage::IdCodecLabel, 1113}, {CInitialValuesOptionsPage::IdResolutionLabel, 1114},
    {CInitialValuesOptionsPage::IdSourceLabel, 1017}, {CInitialValuesOptionsPage::IdLocationLabel, 1032},
    {CInitialValuesOptionsPage::IdFeaturesLabel, 1019}, {CInitialValuesOptionsPage::IdSystemLabel, 1118},
    {CInitialValuesOptionsPage::IdStreamsLabel, 1018}, {CInitialValuesOptionsPage::IdSpokenLabel, 1020},
    {CInitialValuesOptionsPage::IdOwn, 1126}, {CInitialValuesOptionsPage::IdWishList, 1127},
    {CInitialValuesOptionsPage::IdShortList, 1085}, {CInitialValuesOptionsPage::IdRegionLabel, 1119},
    {CInitialValuesOptionsPage::IdCaseLabel, 1098}, {CInitialValuesOptionsPage::IdSubtitlesLabel, 2502},
    {CInitialValuesOptionsPage::IdMenus, 2500}, {CInitialValuesOptionsPage::IdExtras, 2501},
    {CInitialValuesOptionsPage::IdContainerLabel, 1165}, {CInitialValuesOptionsPage::IdServiceLabel, 1168},
    {CInitialValuesOptionsPage::IdFavourite, 3280}, {CInitialValuesOptionsPage::IdUseValues, 1332},
};

// One entry of a box: the text shown and the row number that the settings store. The number
// travels as the item's data, so it survives sorting and left-out rows.
struct Row
{
    QString text;
    int row;
};

// Row 0 "<Not specified>", then the rows' texts.
std::vector<Row> NumberedRows(int textBase, std::size_t count)
{
    // The count includes row 0: with a text base of 100 and a count of 4, rows 1 to 3 take texts
    // 101 to 103.
    std::vector<Row> rows;
    for (int i = 0; i < static_cast<int>(count); ++i)
        rows.push_back({GetText(i == 0 ? SharedText::NotSpecified : textBase + i), i});
    return rows;
}

std::vector<Row> TableRows(TextTable names)
{
    // The table's own entry 0 is replaced by the translated text; the other names are shown as the
    // table has them, not looked up by text number.
    std::vector<Row> rows{{GetText(SharedText::NotSpecified), 0}};
    for (int i = 1; i < static_cast<int>(names.size()); ++i)
        rows.push_back({names[i].toString(), i});
    return rows;
}

// The services with a name; the unused custom slots ("" or "#n") are left out.
std::vector<Row> ServiceRows()
{
    // Leaving rows out breaks the match between index and row: without row 2, row 3 would sit at
    // index 2. This box must therefore be selected through its data, as the sorted mode of
    // SelectRow does.
    std::vector<Row> rows{{GetText(SharedText::NotSpecified), 0}};
    for (int i = 1; i < static_cast<int>(StreamingServiceNames.size()); ++i) {
        const QString text = GetText(StreamingServiceTexts.textBase + i);
        if (!text.isEmpty() && !text.startsWith(u'#'))
            rows.push_back({text, i});
    }
    return rows;
}

void Fill(QComboBox* combo, std::vector<Row> rows, bool sorted)
{
    // The rows arrive by value, so sorting touches no one else's list. "<Not specified>" is sorted
    // by its text like the rest, and rows with equal texts keep their row order.
    if (sorted) {
        const QCollator collator = MakeUserCollator();
        std::stable_sort(rows.begin(), rows.end(),
                         [&collator](const Row& a, const Row& b) { return collator.compare(a.text, b.text) < 0; });
    }
    for (const Row& row : rows)
        combo->addItem(row.text, row.row);
}

// A box of index rows selects its index; a sorted box the item carrying it.
void SelectRow(QComboBox* combo, int row, bool sorted)
{
    // Both ways give -1 for a row the box lacks, which clears the selection; SelectedRow relies on
    // that to tell an unknown value from row 0.
    combo->setCurrentIndex(sorted ? combo->findData(row) : (row >= 0 && row < combo->count() ? row : -1));
}

// The row the box shows; the stored value when it shows none.
int SelectedRow(const QComboBox* combo, int stored)
{
    return combo->currentIndex() < 0 ? stored : combo->currentData().toInt();
}

QString ChooseLanguagesWithDialog(QWidget* parent, const QString& codes, bool spoken)
{
    // The codes are read back however the dialog was closed; unlike EditStreamsWithDialog, this
    // reports no cancellation to the caller.
    CSubtitleLanguagesDialog dialog(parent);
    if (spoken)
        dialog.SetCaption(GetText(SharedText::SpokenLanguages));
    else
        dialog.ShowSilentOption(false);
    dialog.SetLanguageCodes(codes);
    dialog.Prepare();
    dialog.exec();
    return dialog.GetLanguageCodes();
}

bool EditStreamsWithDialog(QWidget* parent, QString& formats, QString& languages)
{
    CEditAudioStreamsDialog dialog(parent);
    dialog.SetStreams(formats, languages);
    // On cancel the caller's strings stay as they were, and the false result makes OnStreams leave
    // the settings alone.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.GetStreams(formats, languages);
    return true;
}

} // namespace

// The two dialogs are held as functions, so OnLanguages and OnStreams do not depend on the dialog
// classes. The constructor just builds and connects the controls; the rows and stored values
// follow in OnInitPage.
CInitialValuesOptionsPage::CInitialValuesOptionsPage(QWidget* parent)
    : COptionsPage(parent), m_chooseLanguages(ChooseLanguagesWithDialog), m_editStreams(EditStreamsWithDialog)
{
    setFont(DialogUnits::DialogFont());
    setMinimumSize(DialogUnits::ForDialogFont().Size(400, 214));
    SetCaption(QStringLiteral("Initial Values"));

    auto* use = Place(new QCheckBox(QStringLiteral("Use these initial values when adding a Movie"), this),
                      IdUseValues, 7, 7, 300, 10);
    // The clicked signal does not fire for setChecked, which is why OnInitPage calls OnUseValues
    // itself.
    connect(use, &QCheckBox::clicked, this, [this] { OnUseValues(); });

    // Here x is the column, 0 for left and 1 for right, while y is the top of the box in dialog
    // units.
    struct Field
    {
        int label;
        const char16_t* caption;
        int control;
        int x, y;
    };
    // Left column labels at 14, boxes at 88; right column labels at 208, boxes at 268.
    const Field fields[] = {
        {IdMediumLabel, u"Medium:", IdMedium, 0, 24},
        {IdAspectRatioLabel, u"Aspect ratio:", IdAspectRatio, 0, 40},
        {IdCodecLabel, u"Video Codec:", IdCodec, 0, 56},
        {IdContainerLabel, u"Container:", IdContainer, 0, 72},
        {IdResolutionLabel, u"Resolution:", IdResolution, 0, 88},
        {IdSourceLabel, u"Source:", IdSource, 0, 104},
        {IdServiceLabel, u"Service:", IdService, 0, 120},
        {IdRegionLabel, u"Region:", IdRegion, 1, 24},
        {IdSystemLabel, u"System:", IdSystem, 1, 40},
        {IdCaseLabel, u"Case:", IdCase, 1, 56},
        {IdLocationLabel, u"Location:", IdLocation, 1, 72},
    };
    for (const Field& field : fields) {
        // The label ends 2 units before its box: 88 - 14 - 2 = 72 wide on the left, 268 - 208 - 2
        // = 58 on the right.
        const int labelX = field.x == 0 ? 14 : 208;
        const int boxX = field.x == 0 ? 88 : 268;
        Place(new QLabel(QString::fromUtf16(field.caption), this), field.label, labelX, field.y + 2,
              boxX - labelX - 2, 9);
        QWidget* box;
        if (field.control == IdLocation) {
            box = new QLineEdit(this);
        } else {
            auto* combo = new QComboBox(this);
            // The resolution alone accepts free text, so it is loaded and stored as text and not
            // as a row number.
            combo->setEditable(field.control == IdResolution);
            combo->setMaxVisibleItems(16);
            box = combo;
        }
        Place(box, field.control, boxX, field.y, field.x == 0 ? 110 : 124, 13);
    }
    // This has to follow the loop, which creates the source box and the service controls that
    // OnSourceChange shows or hides. The signal also fires for changes made by code, such as
    // filling the box.
    connect(Combo(IdSource), &QComboBox::currentIndexChanged, this, [this] { OnSourceChange(); });

    Place(new QLabel(QStringLiteral("Features:"), this), IdFeaturesLabel, 208, 90, 58, 9);
    Place(new QCheckBox(QStringLiteral("Menu's"), this), IdMenus, 268, 89, 58, 10);
    Place(new QCheckBox(QStringLiteral("Extra's"), this), IdExtras, 330, 89, 62, 10);

    // This is the order on screen; the bit of each flag is set separately in OnInitPage and
    // StoreSettings.
    const struct
    {
        int id;
        const char16_t* caption;
    } flags[] = {{IdSeen, u"Seen"}, {IdOwn, u"Own"}, {IdWishList, u"Wish List"}, {IdShortList, u"Short List"},
                 {IdFavourite, u"Favorite"}};
    // The five flags in one row under the columns.
    for (int i = 0; i < 5; ++i)
        Place(new QCheckBox(QString::fromUtf16(flags[i].caption), this), flags[i].id, 14 + 74 * i, 140, 72, 10);

    const struct
    {
        int label;
        const char16_t* caption;
        int button;
        int value;
    } lists[] = {{IdStreamsLabel, u"Audio streams:", IdStreamsButton, IdStreamsText},
                 {IdSpokenLabel, u"Spoken languages:", IdSpokenButton, IdSpokenText},
                 {IdSubtitlesLabel, u"Subtitles", IdSubtitlesButton, IdSubtitlesText}};
    for (int i = 0; i < 3; ++i) {
        const int y = 158 + 16 * i;
        Place(new QLabel(QString::fromUtf16(lists[i].caption), this), lists[i].label, 14, y + 2, 72, 9);
        auto* button = Place(new QPushButton(QStringLiteral("..."), this), lists[i].button, 88, y, 16, 13);
        auto* value = Place(new QLabel(this), lists[i].value, 108, y + 2, 285, 9);
        value->setTextFormat(Qt::PlainText);
        // Copied into the lambda because the array is gone by the time the button is clicked.
        const int id = lists[i].button;
        connect(button, &QPushButton::clicked, this, [this, id] {
            if (id == IdStreamsButton)
                OnStreams();
            else
                OnLanguages(id == IdSpokenButton);
        });
    }
}

QComboBox* CInitialValuesOptionsPage::Combo(int id) const
{
    return qobject_cast<QComboBox*>(GetDlgItem(id));
}

void CInitialValuesOptionsPage::OnInitPage()
{
    const AppSettings& settings = Settings();
    qobject_cast<QCheckBox*>(GetDlgItem(IdUseValues))->setChecked(settings.UseAddMovieDefaults != 0);
    qobject_cast<QLineEdit*>(GetDlgItem(IdLocation))->setText(settings.DefaultLocation);
    const int flags = settings.DefaultSeenOwnWishList;
    // One number holds all five flags: 5 is 1 + 4 and ticks Seen and Own. Bit 16 has no box here,
    // and StoreSettings carries it over. The pairs must match the factors used there.
    const std::pair<int, int> flagBits[] = {{IdSeen, 1}, {IdWishList, 2}, {IdOwn, 4}, {IdShortList, 8}, {IdFavourite, 32}};
    for (const auto& [id, bit] : flagBits)
        qobject_cast<QCheckBox*>(GetDlgItem(id))->setChecked((flags & bit) != 0);
    qobject_cast<QCheckBox*>(GetDlgItem(IdMenus))->setChecked((settings.DefaultFeatures & 1) != 0);
    qobject_cast<QCheckBox*>(GetDlgItem(IdExtras))->setChecked((settings.DefaultFeatures & 2) != 0);

    // Filling comes before selecting, since a box needs its rows first and an empty one takes its
    // first item as current when that is added. The last argument must agree with the one given to
    // SelectRow for the same box.
    Fill(Combo(IdMedium), NumberedRows(MediaTypeTexts.textBase, MediaTypeNames.size()), false);
    Fill(Combo(IdAspectRatio), TableRows(AspectRatioNames), false);
    Fill(Combo(IdCodec), TableRows(VideoCodecNames), true);
    Fill(Combo(IdContainer), NumberedRows(ContainerTexts.textBase, ContainerNames.size()), true);
    Fill(Combo(IdSource), NumberedRows(SourceTexts.textBase, SourceNames.size()), false);
    Fill(Combo(IdService), ServiceRows(), true);
    Fill(Combo(IdRegion), NumberedRows(DiscRegionTexts.textBase, DiscRegionNames.size()), false);
    Fill(Combo(IdSystem), NumberedRows(VideoStandardTexts.textBase, VideoStandardNames.size()), false);
    Fill(Combo(IdCase), NumberedRows(CaseTypeTexts.textBase, CaseTypeNames.size()), false);
    for (const QStringView name : ResolutionNames)
        Combo(IdResolution)->addItem(name.toString());
    // Set after the items, so that adding the first one cannot replace the stored text. A
    // resolution missing from the list still appears in the edit field.
    Combo(IdResolution)->setCurrentText(settings.DefaultResolution);

    SelectRow(Combo(IdCase), settings.DefaultCase, false);
    SelectRow(Combo(IdSource), settings.DefaultSource, false);
    SelectRow(Combo(IdMedium), settings.DefaultMedia, false);
    SelectRow(Combo(IdAspectRatio), settings.DefaultAspectRatio, false);
    SelectRow(Combo(IdSystem), settings.DefaultSystem, false);
    SelectRow(Combo(IdRegion), settings.DefaultRegion, false);
    SelectRow(Combo(IdCodec), settings.DefaultCodec, true);
    // The container is stored as its row times 100: 300 selects row 3. A value such as 305 matches
    // no row, so nothing is selected and StoreSettings writes 305 back.
    SelectRow(Combo(IdContainer), settings.DefaultContainer % 100 == 0 ? settings.DefaultContainer / 100 : -1, true);
    SelectRow(Combo(IdService), settings.DefaultService, true);
    FitComboDropWidth(Combo(IdRegion));
    FitComboDropWidth(Combo(IdContainer));

    // Called directly so that the service controls and the enabled state are right on first
    // display, whether or not a signal was sent while loading.
    OnSourceChange();
    OnUseValues();
    TranslateControls();
}

void CInitialValuesOptionsPage::TranslateControls()
{
    TranslateControlTable(kTranslations);
    LanguageTable::Instance().TranslateControl(GetDlgItem(IdSeen), 1036, true);
    // These labels hold composed text rather than a caption from the table, so they are built
    // again after a language change.
    ShowValueTexts();
}

void CInitialValuesOptionsPage::ShowValueTexts()
{
    // Reads the settings and not the controls, so a caller that changes them must call
    // UpdateSettings first.
    const AppSettings& settings = Settings();
    qobject_cast<QLabel*>(GetDlgItem(IdSubtitlesText))->setText(LanguageCodesToText(settings.DefaultSubtitleLanguages));
    qobject_cast<QLabel*>(GetDlgItem(IdSpokenText))->setText(LanguageCodesToText(settings.DefaultLanguages));
    qobject_cast<QLabel*>(GetDlgItem(IdStreamsText))
        ->setText(FormatStreamList(settings.DefaultSoundTypes, settings.DefaultSoundLanguages));
}

void CInitialValuesOptionsPage::OnUseValues()
{
    const bool enabled = qobject_cast<QCheckBox*>(GetDlgItem(IdUseValues))->isChecked();
    // The switch itself is left out, or it could not be turned on again. Going through direct
    // children is enough, as inner widgets such as a box's edit field follow their parent.
    // Disabled controls keep their values, and StoreSettings still saves them.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != GetDlgItem(IdUseValues))
            child->setEnabled(enabled);
}

void CInitialValuesOptionsPage::OnSourceChange()
{
    // The index can be compared with a source row because this box is unsorted and lists every
    // row; a sorted box would need the item's data. Hiding the service does not clear its
    // selection, which is still stored.
    const bool streaming = Combo(IdSource)->currentIndex() == StreamingSource;
    GetDlgItem(IdServiceLabel)->setVisible(streaming);
    GetDlgItem(IdService)->setVisible(streaming);
}

void CInitialValuesOptionsPage::OnLanguages(bool spoken)
{
    const QString codes = m_chooseLanguages(
        this, spoken ? Settings().DefaultLanguages : Settings().DefaultSubtitleLanguages, spoken);
    // Written at once and not held for StoreSettings, which leaves the language fields alone.
    UpdateSettings([&](AppSettings& settings) {
        (spoken ? settings.DefaultLanguages : settings.DefaultSubtitleLanguages) = codes;
    });
    ShowValueTexts();
}

void CInitialValuesOptionsPage::OnStreams()
{
    // The editor works on copies, so cancelling changes nothing. Formats and languages are then
    // written in one update, which keeps the two strings in step.
    QString formats = Settings().DefaultSoundTypes;
    QString languages = Settings().DefaultSoundLanguages;
    if (!m_editStreams(this, formats, languages))
        return;
    UpdateSettings([&](AppSettings& settings) {
        settings.DefaultSoundTypes = formats;
        settings.DefaultSoundLanguages = languages;
    });
    ShowValueTexts();
}

void CInitialValuesOptionsPage::StoreSettings()
{
    // A page that was never shown has empty boxes and cleared flags, which would replace the
    // stored values.
    if (!IsInitialized())
        return;
    const auto checked = [this](int id) { return qobject_cast<QCheckBox*>(GetDlgItem(id))->isChecked() ? 1 : 0; };
    const AppSettings& read = Settings();
    // A working copy that supplies the new values; the settings themselves change in the update at
    // the end.
    AppSettings stored = read;
    stored.UseAddMovieDefaults = checked(IdUseValues);
    stored.DefaultResolution = Combo(IdResolution)->currentText();
    stored.DefaultLocation = qobject_cast<QLineEdit*>(GetDlgItem(IdLocation))->text();
    // The mask clears just the five bits shown on this page. With 21 stored (16 + 4 + 1),
    // unticking Own and ticking Favorite keeps 16 and gives 16 + 1 + 32 = 49.
    stored.DefaultSeenOwnWishList = (read.DefaultSeenOwnWishList & ~(1 | 2 | 4 | 8 | 32)) | checked(IdSeen)
                                    | 4 * checked(IdOwn) | 32 * checked(IdFavourite) | 2 * checked(IdWishList)
                                    | 8 * checked(IdShortList);
    // Works the same way for the two lowest bits: a stored 6 with Menu's ticked and Extra's
    // unticked becomes 4 + 1 = 5.
    stored.DefaultFeatures = (read.DefaultFeatures & ~3) | checked(IdMenus) | 2 * checked(IdExtras);
    stored.DefaultCase = SelectedRow(Combo(IdCase), read.DefaultCase);
    stored.DefaultSource = SelectedRow(Combo(IdSource), read.DefaultSource);
    stored.DefaultMedia = SelectedRow(Combo(IdMedium), read.DefaultMedia);
    stored.DefaultAspectRatio = SelectedRow(Combo(IdAspectRatio), read.DefaultAspectRatio);
    stored.DefaultSystem = SelectedRow(Combo(IdSystem), read.DefaultSystem);
    stored.DefaultRegion = SelectedRow(Combo(IdRegion), read.DefaultRegion);
    stored.DefaultCodec = SelectedRow(Combo(IdCodec), read.DefaultCodec);
    stored.DefaultService = SelectedRow(Combo(IdService), read.DefaultService);
    // The reverse of the division in OnInitPage: row 3 is stored as 300. Without a selection the
    // old number stays, even if it is no multiple of 100.
    stored.DefaultContainer = Combo(IdContainer)->currentIndex() < 0 ? read.DefaultContainer
                                                                     : Combo(IdContainer)->currentData().toInt() * 100;
    // Copies this page's fields one by one instead of assigning the whole structure, so the other
    // settings are left as they are. A new field needs a line here as well as one above, or its
    // value is dropped.
    UpdateSettings([&stored](AppSettings& settings) {
        settings.UseAddMovieDefaults = stored.UseAddMovieDefaults;
        settings.DefaultResolution = stored.DefaultResolution;
        settings.DefaultLocation = stored.DefaultLocation;
        settings.DefaultSeenOwnWishList = stored.DefaultSeenOwnWishList;
        settings.DefaultFeatures = stored.DefaultFeatures;
        settings.DefaultCase = stored.DefaultCase;
        settings.DefaultSource = stored.DefaultSource;
        settings.DefaultMedia = stored.DefaultMedia;
        settings.DefaultAspectRatio = stored.DefaultAspectRatio;
        settings.DefaultSystem = stored.DefaultSystem;
        settings.DefaultRegion = stored.DefaultRegion;
        settings.DefaultCodec = stored.DefaultCodec;
        settings.DefaultService = stored.DefaultService;
        settings.DefaultContainer = stored.DefaultContainer;
    });
}
