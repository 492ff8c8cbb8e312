/*
 * Builds the tabbed page of batch update options and starts the batch jobs from its buttons. The
 * constructor creates the controls and notes the tab of each; the first show or activation then
 * fills in tabs, texts, drive letters and TVDb languages. A job handler reads its choices and
 * targets on the user-interface thread, packs them into a BatchJob and waits in RunBatchJob, which
 * joins the worker before it returns, so a job may refer to the handler's locals. The jobs share
 * m_jobState, so a click while one of them runs starts nothing. Some boxes write their setting
 * when clicked, other choices are stored when the page is applied.
 */
#include "scraperviews/CBatchUpdateOptionsPage.h"

#include "app/AppSettings.h"
#include "app/FileHelpers.h"
#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "batch/BatchTargets.h"
#include "batch/CastPhotoJob.h"
#include "batch/DriveSwapProposal.h"
#include "batch/MediaInfoJob.h"
#include "batch/MediaLocationJobs.h"
#include "batch/NfoJob.h"
#include "batch/PictureJob.h"
#include "batch/ReviewScoreJob.h"
#include "batch/TitleUpdateJob.h"
#include "batch/Top250Job.h"
#include "batch/TvdbJob.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "media/CMediaInfo.h"
#include "scraperviews/BatchJobRunner.h"
#include "scraperviews/CIMDBLogging.h"
#include "scraperviews/DialogResultPicker.h"
#include "scrapers/imdb/CIMDbScraper.h"
#include "scrapers/tmdb/CTheMovieDbScraper.h"
#include "scrapers/tvdb/TVDbClient.h"
#include "scrapers/tvdb/TvdbLanguages.h"
#include "ui/CFancyTab.h"
#include "platform/UiThread.h"
#include "ui/DialogUnits.h"
#include "ui/FancyMessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace {

// The index of the backdrops entry in the image kind combo. It must follow the order in which
// BuildTab0 adds the entries, because UpdateButtonStates compares the current index with it.
constexpr int UpdateBackdropsItem = 2;
// The path edits' examples.
constexpr int kOldPathExampleText = 5558;
constexpr int kNewPathExampleText = 5559;

// The field boxes of the last tab and the settings they write.
struct FieldBox {
    int id;
    // The caption the box is built with; TranslateControls later sets the text through the number
    // kTranslations holds for the same id.
    const char16_t* text;
    // A pointer to the member, so that the one loop in BuildTab4 can read and write a different
    // setting for each box. The settings are ints used as 0 or 1.
    int AppSettings::*setting;
};
// The order here is the order on the tab: BuildTab4 puts the first ten entries in the left column
// and the next ten in the right one.
const FieldBox kFieldBoxes[] = {
    {CBatchUpdateOptionsPage::TitleBoxId, u"Title", &AppSettings::UpdateTitle},
    {CBatchUpdateOptionsPage::AlternativeTitleBoxId, u"Alternative title", &AppSettings::UpdateAlternativeTitle},
    {CBatchUpdateOptionsPage::TaglineBoxId, u"Tagline", &AppSettings::UpdateTagline},
    {CBatchUpdateOptionsPage::CountryBoxId, u"Country", &AppSettings::UpdateCountry},
    {CBatchUpdateOptionsPage::CastBoxId, u"Cast", &AppSettings::UpdateCast},
    {CBatchUpdateOptionsPage::DirectorsBoxId, u"Director(s)", &AppSettings::UpdateDirectors},
    {CBatchUpdateOptionsPage::WritersBoxId, u"Writer(s)", &AppSettings::UpdateWriters},
    {CBatchUpdateOptionsPage::ComposersBoxId, u"Soundtrack composer(s)", &AppSettings::UpdateComposers},
    {CBatchUpdateOptionsPage::ThumbnailBoxId, u"Thumbnail", &AppSettings::UpdateThumbnails},
    {CBatchUpdateOptionsPage::GenresBoxId, u"Genres", &AppSettings::UpdateGenres},
    {CBatchUpdateOptionsPage::StorylineBoxId, u"Storyline", &AppSettings::UpdateStoryline},
    {CBatchUpdateOptionsPage::TrailerBoxId, u"Trailer", &AppSettings::UpdateTrailer},
    {CBatchUpdateOptionsPage::CertificationBoxId, u"Certification", &AppSettings::UpdateCertification},
    {CBatchUpdateOptionsPage::YearBoxId, u"Year", &AppSettings::UpdateYear},
    {CBatchUpdateOptionsPage::LanguagesBoxId, u"Language(s)", &AppSettings::UpdateLanguages},
    {CBatchUpdateOptionsPage::DurationBoxId, u"Duration", &AppSettings::UpdateDuration},
    {CBatchUpdateOptionsPage::StudioBoxId, u"Studio / Network", &AppSettings::UpdateStudio},
    {CBatchUpdateOptionsPage::RatingBoxId, u"Rating", &AppSettings::UpdateRating},
    {CBatchUpdateOptionsPage::AwardsBoxId, u"Awards", &AppSettings::UpdateAwards},
    {CBatchUpdateOptionsPage::AspectRatioBoxId, u"Aspect ratio", &AppSettings::UpdateAspectRatio},
};

// Control number to text number; most English texts come from the
// controls' own captions the first time.
const int kTranslations[][2] = {
    {CBatchUpdateOptionsPage::DataSourceLabelId, 5651}, {CBatchUpdateOptionsPage::MultipleResultsLabelId, 1356},
    {CBatchUpdateOptionsPage::OnlyNewMoviesId, 5017}, {CBatchUpdateOptionsPage::DontOverwriteCoversId, 5034},
    {CBatchUpdateOptionsPage::ScopeAllId, 5262}, {CBatchUpdateOptionsPage::ScopeSelectedId, 5263},
    {CBatchUpdateOptionsPage::ScopeResultsId, 5264}, {CBatchUpdateOptionsPage::TvdbNoteId, 5659},
    {CBatchUpdateOptionsPage::TvdbLanguageLabelId, 6104}, {CBatchUpdateOptionsPage::TvdbUpdateId, 5660},
    {CBatchUpdateOptionsPage::DontUpdateTitlesId, 5170}, {CBatchUpdateOptionsPage::MediaInfoId, 5251},
    {CBatchUpdateOptionsPage::UpdateImagesId, 5501}, {CBatchUpdateOptionsPage::OnlyMissingPicturesId, 5567},
    {CBatchUpdateOptionsPage::BackdropsNoteId, 5654}, {CBatchUpdateOptionsPage::SaveDuringBatchId, 5511},
    {CBatchUpdateOptionsPage::CreateNfosId, 5512}, {CBatchUpdateOptionsPage::Top250UpdateId, 5534},
    {CBatchUpdateOptionsPage::RottenTomatoesUpdateId, 5535}, {CBatchUpdateOptionsPage::CastPhotosId, 5541},
    {CBatchUpdateOptionsPage::ReplacePathLabelId, 5146}, {CBatchUpdateOptionsPage::OldPathLabelId, 5147},
    {CBatchUpdateOptionsPage::NewPathLabelId, 5148}, {CBatchUpdateOptionsPage::UpdateLocationsId, 5149},
    {CBatchUpdateOptionsPage::FieldsLabelId, 5650}, {CBatchUpdateOptionsPage::TitleBoxId, 1011},
    {CBatchUpdateOptionsPage::AlternativeTitleBoxId, 1034}, {CBatchUpdateOptionsPage::TaglineBoxId, 3250},
    {CBatchUpdateOptionsPage::CountryBoxId, 1023}, {CBatchUpdateOptionsPage::CastBoxId, 1015},
    {CBatchUpdateOptionsPage::DirectorsBoxId, 1014}, {CBatchUpdateOptionsPage::WritersBoxId, 3216},
    {CBatchUpdateOptionsPage::ComposersBoxId, 1164}, {CBatchUpdateOptionsPage::ThumbnailBoxId, 1385},
    {CBatchUpdateOptionsPage::GenresBoxId, 1013}, {CBatchUpdateOptionsPage::StorylineBoxId, 1031},
    {CBatchUpdateOptionsPage::TrailerBoxId, 1141}, {CBatchUpdateOptionsPage::CertificationBoxId, 1038},
    {CBatchUpdateOptionsPage::YearBoxId, 1012}, {CBatchUpdateOptionsPage::LanguagesBoxId, 1020},
    {CBatchUpdateOptionsPage::DurationBoxId, 1024}, {CBatchUpdateOptionsPage::RatingBoxId, 1222},
    {CBatchUpdateOptionsPage::StudioBoxId, 1081}, {CBatchUpdateOptionsPage::AwardsBoxId, 1146},
    {CBatchUpdateOptionsPage::AspectRatioBoxId, 1112}, {CBatchUpdateOptionsPage::SwapDrivesLabelId, 5689},
    {CBatchUpdateOptionsPage::PreviousDriveLabelId, 5690}, {CBatchUpdateOptionsPage::NewDriveLabelId, 5691},
    {CBatchUpdateOptionsPage::SwapDrivesId, 5692}, {CBatchUpdateOptionsPage::RemoveDriveLabelsLabelId, 5695},
    {CBatchUpdateOptionsPage::RemoveDriveLabelsId, 5696}, {CBatchUpdateOptionsPage::BarcodeNoteId, 5702},
    {CBatchUpdateOptionsPage::BarcodeUpdateId, 5703}, {CBatchUpdateOptionsPage::CancelTvdbLanguagesId, 1051},
};

} // namespace

// Creates the controls, but leaves whatever needs the language table's tab texts, the collection
// or the TVDb languages to InitPage. The scope, result and data source members are set before the
// tabs are built, since BuildTab0 already reads m_dataSource.
CBatchUpdateOptionsPage::CBatchUpdateOptionsPage(const QVector<int>& selectedRows, QWidget* parent)
    : CTabbedPropertyPage(parent), m_selectedRows(selectedRows)
{
    // The same font that the dialog units are measured with, so that sizes given in units fit the
    // texts drawn in the controls.
    setFont(DialogUnits::DialogFont());
    setMinimumSize(DialogUnits::ForDialogFont().Size(467, 333));
    SetCaption(QStringLiteral("IMDb Update"));
    // Taken once, when the page is created. InitPage uses this value to enable the results scope,
    // so that button and the default scope below agree with each other.
    m_resultsShown = Views().ShowResultRows;
    m_initialScope = DefaultBatchScope(m_resultsShown, static_cast<int>(selectedRows.size()));
    // Reduced to the two entries of the data source combo: 1 is IMDb, and every other scraper
    // number becomes 0, TheMovieDb.
    m_dataSource = Settings().CurrentScraper == 1 ? 1 : 0;

    const DialogUnits units = DialogUnits::ForDialogFont();
    m_tabStrip = new CFancyTab(this);
    m_tabStrip->setGeometry(units.Rect(7, 7, 453, 14));
    RegisterControl(TabStripId, m_tabStrip);
    BuildTab0();
    BuildTab1();
    BuildTab2();
    BuildTab3();
    BuildTab4();

    // The scope buttons belong to the page and not to one tab, hence the tab number -1;
    // ShowTabPage decides where they are visible. As radio buttons with the same parent they
    // exclude each other without a button group.
    auto* all = new QRadioButton(QStringLiteral("All Movies"), this);
    auto* selected = new QRadioButton(QStringLiteral("Selected Movies."), this);
    auto* results = new QRadioButton(QStringLiteral("Filter / Search results."), this);
    Place(all, ScopeAllId, -1, 14, 300, 120, 10);
    Place(selected, ScopeSelectedId, -1, 140, 300, 120, 10);
    Place(results, ScopeResultsId, -1, 266, 300, 140, 10);
    // m_initialScope is used as an index, so this order has to match the numbers DefaultBatchScope
    // returns: all, selected, results.
    QRadioButton* const radios[] = {all, selected, results};
    radios[m_initialScope]->setChecked(true);
}

// Common last step of the Add helpers. Position and size are in dialog units, not pixels.
// Registering the control makes it available to GetDlgItem, which the handlers rely on instead of
// keeping pointers; the noted pair of id and tab is passed on by InitPage.
void CBatchUpdateOptionsPage::Place(QWidget* control, int id, int tab, int x, int y, int w, int h)
{
    control->setGeometry(DialogUnits::ForDialogFont().Rect(x, y, w, h));
    RegisterControl(id, control);
    m_tabControls.append({id, tab});
}

QCheckBox* CBatchUpdateOptionsPage::AddCheck(int id, const QString& text, int tab, int x, int y, int w)
{
    auto* box = new QCheckBox(text, this);
    Place(box, id, tab, x, y, w, 10);
    return box;
}

QPushButton* CBatchUpdateOptionsPage::AddButton(int id, const QString& text, int tab, int x, int y, int w)
{
    auto* button = new QPushButton(text, this);
    Place(button, id, tab, x, y, w, 16);
    return button;
}

QWidget* CBatchUpdateOptionsPage::AddLabel(int id, const QString& text, int tab, int x, int y, int w, int h)
{
    auto* label = new QLabel(text, this);
    // A label of the normal height of 10 units has room for one line only, so wrapping is turned
    // on just for taller ones, such as the barcode note with its height of 16.
    label->setWordWrap(h > 10);
    Place(label, id, tab, x, y, w, h);
    return label;
}

QComboBox* CBatchUpdateOptionsPage::AddCombo(int id, int tab, int x, int y, int w)
{
    auto* combo = new QComboBox(this);
    Place(combo, id, tab, x, y, w, 13);
    return combo;
}

QLineEdit* CBatchUpdateOptionsPage::AddEdit(int id, int tab, int x, int y, int w)
{
    auto* edit = new QLineEdit(this);
    Place(edit, id, tab, x, y, w, 13);
    return edit;
}

// Builds the first tab: data source, title update options and pictures. The start values come from
// the settings, or for the data source from m_dataSource, and the handlers of the two combos are
// connected only at the end.
void CBatchUpdateOptionsPage::BuildTab0()
{
    const AppSettings& settings = Settings();
    AddLabel(DataSourceLabelId, QStringLiteral("Data source:"), 0, 14, 32, 60);
    auto* source = AddCombo(DataSourceComboId, 0, 80, 30, 110);
    source->addItems({QStringLiteral("TheMovieDb"), QStringLiteral("IMDb")});
    source->setCurrentIndex(m_dataSource);
    AddCheck(OnlyNewMoviesId, QStringLiteral("Only update \"new\" movies. (without IMDb / Tmdb Id)"), 0, 14, 50)
        ->setChecked(settings.OnlyQueryNewMovies != 0);
    // The box is worded as a negative, so it shows the reverse of the setting: UpdateTitle 0 gives
    // a checked box. The covers box below does the same with UpdateThumbnails.
    AddCheck(DontUpdateTitlesId, QStringLiteral("Don't update Titles and Alternative Titles."), 0, 14, 63)
        ->setChecked(settings.UpdateTitle == 0);
    AddCheck(DontOverwriteCoversId, QStringLiteral("Don't overwrite covers if already present."), 0, 14, 76)
        ->setChecked(settings.UpdateThumbnails == 0);
    AddCheck(SaveDuringBatchId, QStringLiteral("Save database after updating number of movies:"), 0, 14, 89, 200)
        ->setChecked(settings.SaveDuringBatchUpdate != 0);
    QLineEdit* every = AddEdit(SaveEveryEditId, 0, 216, 88, 30);
    // Limits typing to whole numbers of up to six digits. Negative numbers and an empty text can
    // still stand in the edit, so whoever reads it must expect them.
    every->setValidator(new QIntValidator(-999999, 999999, every));
    every->setText(QString::number(settings.SaveAfterEverySoManyDuringBatchUpdate));
    // The spin: two arrows in one control.
    auto* spin = new QWidget(this);
    auto* arrows = new QVBoxLayout(spin);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    for (const auto& [direction, delta] : {std::pair{Qt::UpArrow, 1}, std::pair{Qt::DownArrow, -1}}) {
        auto* arrow = new QToolButton(spin);
        arrow->setArrowType(direction);
        arrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        arrows->addWidget(arrow);
        // Both arrows share one handler and differ only in the captured step, 1 for up and -1 for
        // down.
        connect(arrow, &QToolButton::clicked, this, [this, delta] { OnSaveEverySpin(delta); });
    }
    // The edit starts at 216 and is 30 wide, so it ends at 246; the arrows follow at 247 and look
    // like a part of it.
    Place(spin, SaveEverySpinId, 0, 247, 88, 10, 14);
    AddLabel(MultipleResultsLabelId, QStringLiteral("On multiple search results:"), 0, 14, 106, 100);
    auto* multiple = AddCombo(MultipleResultsComboId, 0, 120, 104, 110);
    multiple->addItems({QStringLiteral("Skip"), QStringLiteral("Show List"), QStringLiteral("Use the first result")});
    // The stored mode is used as an index and may lie outside the list; a stored 7, for example,
    // selects entry 2, the first result.
    multiple->setCurrentIndex(std::clamp(settings.MultipleIMDBResultsMode, 0, 2));
    connect(AddButton(ImdbUpdateId, QStringLiteral("IMDb Update"), 0, 14, 124), &QPushButton::clicked, this,
            [this] { OnImdbUpdate(); });
    connect(AddButton(CastPhotosId, QStringLiteral("Cast Photos Update"), 0, 130, 124), &QPushButton::clicked, this,
            [this] { OnCastPhotosUpdate(); });
    AddLabel(BackdropsNoteId, QStringLiteral("Backdrops can only be updated from TheMovieDb."), 0, 14, 148);
    auto* kinds = AddCombo(ImageKindComboId, 0, 14, 160, 110);
    kinds->addItems({QStringLiteral("Update Thumbnails"), QStringLiteral("Update Posters"),
                     QStringLiteral("Update Backdrops"), QStringLiteral("Update all")});
    // Starts on the last entry, which updates all kinds of pictures. This choice is not taken from
    // the settings.
    kinds->setCurrentIndex(3);
    connect(AddButton(UpdateImagesId, QStringLiteral("Update images"), 0, 130, 158), &QPushButton::clicked, this,
            [this] { OnUpdateImages(); });
    AddCheck(OnlyMissingPicturesId, QStringLiteral("Only Update Missing Ones."), 0, 246, 161, 150)->setChecked(true);
    AddButton(BarcodeUpdateId, QStringLiteral("Update based on UPC/EAN"), 0, 14, 184);
    AddLabel(BarcodeNoteId, QStringLiteral("The free barcode service allows a limited number of lookups a day."), 0,
             130, 186, 300, 16);

    // Connected after the combos are filled. Adding the first entry already changes the current
    // index, and the handlers would then look up buttons that had not been registered yet.
    connect(source, &QComboBox::currentIndexChanged, this, [this](int index) { OnDataSourceChanged(index); });
    connect(kinds, &QComboBox::currentIndexChanged, this, [this] { UpdateButtonStates(); });
    // The clicked signal comes only from the user, not from setChecked. The boxes that mirror each
    // other across the first and last tab can therefore set one another without calling each
    // other's handlers in a circle.
    connect(qobject_cast<QCheckBox*>(GetDlgItem(DontOverwriteCoversId)), &QCheckBox::clicked, this,
            [this] { OnDontOverwriteCovers(); });
    connect(qobject_cast<QCheckBox*>(GetDlgItem(DontUpdateTitlesId)), &QCheckBox::clicked, this,
            [this] { OnDontUpdateTitles(); });
}

// Builds the TVDb tab. The language combo stays empty here; FillTvdbLanguages fills it once the
// page is opened.
void CBatchUpdateOptionsPage::BuildTab1()
{
    AddLabel(TvdbNoteId, QStringLiteral("Update all TV Series."), 1, 14, 32);
    AddLabel(TvdbLanguageLabelId, QStringLiteral("Preferred Language:"), 1, 14, 50, 80);
    QComboBox* languages = AddCombo(TvdbLanguageComboId, 1, 100, 48, 110);
    // The activated signal is sent only when the user picks an entry. Filling or clearing the
    // combo from code therefore does not overwrite the stored language.
    connect(languages, &QComboBox::activated, this, [this](int index) { OnTvdbLanguageChanged(index); });
    QPushButton* cancel = AddButton(CancelTvdbLanguagesId, QStringLiteral("Cancel"), 1, 216, 46, 50);
    // Hidden until a language fetch runs; ShowTvdbLanguagesWaiting and ShowTabPage control when it
    // is seen.
    cancel->hide();
    connect(cancel, &QPushButton::clicked, this, [this] { m_languageFetch.Cancel(); });
    connect(AddButton(TvdbUpdateId, QStringLiteral("TheTVDb Update"), 1, 14, 70), &QPushButton::clicked, this,
            [this] { OnTvdbUpdate(); });
}

// Builds the tab for media file locations and MediaInfo. The path edits serve two jobs: the
// replacement of a path part reads them directly, and the drive swap borrows them for its run.
void CBatchUpdateOptionsPage::BuildTab2()
{
    AddLabel(ReplacePathLabelId, QStringLiteral("Replace a part of the media file locations:"), 2, 14, 32);
    AddLabel(OldPathLabelId, QStringLiteral("Part of original path:"), 2, 14, 48, 90);
    AddEdit(OldPathEditId, 2, 110, 46, 200)->setPlaceholderText(GetText(kOldPathExampleText));
    AddLabel(NewPathLabelId, QStringLiteral("Replace with:"), 2, 14, 64, 90);
    AddEdit(NewPathEditId, 2, 110, 62, 200)->setPlaceholderText(GetText(kNewPathExampleText));
    QPushButton* locations = AddButton(UpdateLocationsId, QStringLiteral("Update Locations"), 2, 320, 61);
    // Both edits are empty at first. OnPathTextChanged enables the button as soon as each of them
    // holds text.
    locations->setEnabled(false);
    connect(locations, &QPushButton::clicked, this, [this] { OnUpdateLocations(); });
    AddLabel(SwapDrivesLabelId, QStringLiteral("Swap the drive letter of the media file locations:"), 2, 14, 88);
    AddLabel(PreviousDriveLabelId, QStringLiteral("Previous:"), 2, 14, 104, 40);
    auto* previous = AddCombo(PreviousDriveComboId, 2, 56, 102, 40);
    AddLabel(DriveArrowId, QStringLiteral("->"), 2, 102, 104, 14);
    AddLabel(NewDriveLabelId, QStringLiteral("New:"), 2, 120, 104, 30);
    auto* next = AddCombo(NewDriveComboId, 2, 152, 102, 40);
    // Both lists start at C and have no gaps, so the index of an entry is its letter minus 'C': C
    // is 0, E is 2 and Z is 23. InitPage selects the proposed letters by that rule.
    for (char letter = 'C'; letter <= 'Z'; ++letter) {
        previous->addItem(QString(QLatin1Char(letter)));
        next->addItem(QString(QLatin1Char(letter)));
    }
    connect(AddButton(SwapDrivesId, QStringLiteral("Swap Drive Letters"), 2, 210, 101), &QPushButton::clicked, this,
            [this] { OnSwapDriveLetters(); });
    AddLabel(RemoveDriveLabelsLabelId, QStringLiteral("Remove the drive labels kept with the locations:"), 2, 14,
             126);
    connect(AddButton(RemoveDriveLabelsId, QStringLiteral("Remove Drive Labels"), 2, 14, 138), &QPushButton::clicked,
            this, [this] { OnRemoveDriveLabels(); });
    connect(AddButton(MediaInfoId, QStringLiteral("Update MediaInfo"), 2, 14, 164), &QPushButton::clicked, this,
            [this] { OnUpdateMediaInfo(); });
    connect(qobject_cast<QLineEdit*>(GetDlgItem(OldPathEditId)), &QLineEdit::textChanged, this,
            [this] { OnPathTextChanged(); });
    connect(qobject_cast<QLineEdit*>(GetDlgItem(NewPathEditId)), &QLineEdit::textChanged, this,
            [this] { OnPathTextChanged(); });
}

void CBatchUpdateOptionsPage::BuildTab3()
{
    QPushButton* tomato = AddButton(RottenTomatoesUpdateId, QStringLiteral("Rotten Tomatoes Update"), 3, 14, 62, 130);
    connect(tomato, &QPushButton::clicked, this, [this] { OnTomatoUpdate(); });
    connect(AddButton(Top250UpdateId, QStringLiteral("IMDb Top250 Update"), 3, 14, 84, 130), &QPushButton::clicked,
            this, [this] { OnTop250Update(); });
    connect(AddButton(CreateNfosId, QStringLiteral("Create missing NFOs"), 3, 14, 106, 130), &QPushButton::clicked,
            this, [this] { OnCreateMissingNfos(); });
}

// Builds the tab with the fields an update may change, one box for each entry of kFieldBoxes.
void CBatchUpdateOptionsPage::BuildTab4()
{
    AddLabel(FieldsLabelId, QStringLiteral("Fields that the IMDb Update may change:"), 4, 14, 28, 440, 18);
    const AppSettings& settings = Settings();
    int i = 0;
    for (const FieldBox& field : kFieldBoxes) {
        // Ten boxes to a column, 13 units apart, with columns 150 units apart. The box with index
        // 12 goes to column 1, row 2: x is 14 + 150 = 164 and y is 48 + 26 = 74.
        QCheckBox* box = AddCheck(field.id, QString::fromUtf16(field.text), 4, 14 + (i / 10) * 150, 48 + (i % 10) * 13,
                                  140);
        box->setChecked(settings.*field.setting != 0);
        const int id = field.id;
        int AppSettings::*setting = field.setting;
        // The setting changes at the click, without waiting for OnApply. Two boxes have a
        // negatively worded counterpart on the first tab that must be kept in step: clearing
        // Thumbnail checks the box against overwriting covers, and clearing Title checks the one
        // against updating titles.
        connect(box, &QCheckBox::clicked, this, [this, id, setting](bool on) {
            Settings().*setting = on ? 1 : 0;
            if (id == ThumbnailBoxId)
                qobject_cast<QCheckBox*>(GetDlgItem(DontOverwriteCoversId))->setChecked(!on);
            if (id == TitleBoxId)
                qobject_cast<QCheckBox*>(GetDlgItem(DontUpdateTitlesId))->setChecked(!on);
        });
        ++i;
    }
}

// Completes the page before it is first seen. OnSetActive makes the same check, so it does not
// matter which of the two comes first.
void CBatchUpdateOptionsPage::showEvent(QShowEvent* event)
{
    if (!m_opened)
        InitPage();
    CTabbedPropertyPage::showEvent(event);
}

// Runs once and completes what the constructor left open. The order matters: the tabs must exist
// before their texts are set and before a page is shown, and the controls must be assigned to
// their tabs before ShowTabPage shows the first one.
void CBatchUpdateOptionsPage::InitPage()
{
    GetDlgItem(ScopeResultsId)->setEnabled(m_resultsShown);
    // The button still has the caption it was built with. It has to be handed over before
    // OnDataSourceChanged runs, because that reads text 1340 and then replaces the button's
    // caption.
    LanguageTable::Instance().SetEnglishText(1340, qobject_cast<QPushButton*>(GetDlgItem(ImdbUpdateId))->text());

    // The drive swap proposal.
    QStringList locations;
    const MovieStore& store = Store();
    for (int movie = 0; movie < store.SlotCount(); ++movie)
        locations.append(store.location[movie]);
    // The proposal is worked out from the locations of all slots in the store; the callback lets
    // it test whether a path exists.
    const DriveSwapProposal proposal = ProposeDriveSwap(locations, [](const QString& path) { return FileExists(path); });
    // Turns a letter into a list index, as the combos begin at C: a proposed D gives 1.
    qobject_cast<QComboBox*>(GetDlgItem(PreviousDriveComboId))->setCurrentIndex(proposal.previous.unicode() - 'C');
    qobject_cast<QComboBox*>(GetDlgItem(NewDriveComboId))->setCurrentIndex(proposal.next.unicode() - 'C');

    // Set before the remaining steps, so that a show or an activation arriving during them does
    // not start the set-up again.
    m_opened = true;
    m_tabStrip->SetTabHeight(20);
    m_tabStrip->SetMinTabWidth(100);
    m_tabStrip->SetPadding(15);
    // The position in this list is the tab number used with Place, ShowTab and ShowTabPage.
    // TranslateControls holds the same numbers in the same order, so a new tab has to be added in
    // both.
    for (int number : {5560, 5658, 5561, 5562, 5649})
        m_tabStrip->AddTab(GetText(number));
    m_tabStrip->SetCurSel(0);
    connect(m_tabStrip, &CFancyTab::clicked, this, [this] { ShowTabPage(m_tabStrip->GetCurSel()); });
    TranslateControls();
    OnDataSourceChanged(m_dataSource);
    // Hands over the pairs collected by Place, including the scope buttons with their -1.
    for (const auto& [id, tab] : m_tabControls)
        AddTabControl(id, tab, 0, 0);
    ShowTabPage(0);
    // Comes last, because the waiting state asks the tab strip which tab is selected.
    FillTvdbLanguages();
}

// Starts a fetch only if no languages are known yet and the TVDb client is configured. Otherwise
// the combo is filled at once with what is there, which may be nothing.
void CBatchUpdateOptionsPage::FillTvdbLanguages()
{
    if (TVDbLanguageIds().isEmpty() && TVDbClient::IsConfigured()) {
        ShowTvdbLanguagesWaiting(true);
        // Returns without the languages. The waiting state is ended first in the callback, so the
        // combo is enabled again by the time it is filled.
        m_languageFetch.Start(this, [this] {
            ShowTvdbLanguagesWaiting(false);
            ShowTvdbLanguages();
        });
        return;
    }
    ShowTvdbLanguages();
}

// The leading colons are needed: inside the class, this method's own name hides the free function
// that does the filling.
void CBatchUpdateOptionsPage::ShowTvdbLanguages()
{
    ::ShowTvdbLanguages(*qobject_cast<QComboBox*>(GetDlgItem(TvdbLanguageComboId)));
}

// While waiting, the combo is disabled and holds just the loading text. Ending the wait enables it
// but does not remove that entry; the caller has to refill the combo afterwards.
void CBatchUpdateOptionsPage::ShowTvdbLanguagesWaiting(bool waiting)
{
    auto* combo = qobject_cast<QComboBox*>(GetDlgItem(TvdbLanguageComboId));
    combo->setEnabled(!waiting);
    if (waiting) {
        combo->clear();
        combo->addItem(GetText(SharedText::Loading));
    }
    // The button belongs to tab 1, so it must not appear if the user is on another tab when the
    // fetch starts. ShowTabPage shows it when the user changes to that tab while the fetch is
    // still running.
    GetDlgItem(CancelTvdbLanguagesId)->setVisible(waiting && m_tabStrip->GetCurSel() == 1);
}

// Translates the list index into a language id, which requires the combo to list the languages in
// the order of TVDbLanguageIds.
void CBatchUpdateOptionsPage::OnTvdbLanguageChanged(int index)
{
    const QList<qint32> ids = TVDbLanguageIds();
    // Leaves the setting alone for an index without an id. With no languages loaded the list has
    // size 0, so even index 0 is ignored.
    if (index >= 0 && index < ids.size())
        Settings().TVDBLanguageId = ids[index];
}

// Brings the page up to date each time it becomes active, since the texts and the MediaInfo
// program path may have changed in the meantime.
bool CBatchUpdateOptionsPage::OnSetActive()
{
    if (!m_opened)
        InitPage();
    TranslateControls();
    GetDlgItem(MediaInfoId)->setEnabled(!CMediaInfo::ProgramPath().isEmpty());
    // Needed after TranslateControls: the caption of the update button depends on the data source
    // and is therefore not in kTranslations, so only this call renews it.
    OnDataSourceChanged(m_dataSource);
    return true;
}

// Sets all texts anew and can be called repeatedly. Combo entries are renamed in place, so the
// current choices survive a change of language.
void CBatchUpdateOptionsPage::TranslateControls()
{
    LanguageTable& table = LanguageTable::Instance();
    for (const auto& pair : kTranslations) {
        if (QWidget* control = GetDlgItem(pair[0]))
            table.TranslateControl(control, pair[1], pair[1] == 1011);
    }
    qobject_cast<QLineEdit*>(GetDlgItem(OldPathEditId))->setPlaceholderText(GetText(kOldPathExampleText));
    qobject_cast<QLineEdit*>(GetDlgItem(NewPathEditId))->setPlaceholderText(GetText(kNewPathExampleText));
    const int tabTexts[] = {5560, 5658, 5561, 5562, 5649};
    // Limited by the tabs that exist as well as by TabCount, so the array is not read past its end
    // and no missing tab is addressed.
    for (int i = 0; i < m_tabStrip->GetTabCount() && i < TabCount; ++i)
        m_tabStrip->SetTabText(i, GetText(tabTexts[i]));
    auto* multiple = qobject_cast<QComboBox*>(GetDlgItem(MultipleResultsComboId));
    for (int i = 0; i < 3; ++i)
        multiple->setItemText(i, GetText(5052 + i));
    auto* kinds = qobject_cast<QComboBox*>(GetDlgItem(ImageKindComboId));
    // These numbers are not consecutive, so they are listed in the order of the entries; the
    // third, 5652, belongs to the backdrops.
    const int kindTexts[] = {5564, 5565, 5652, 5566};
    for (int i = 0; i < 4; ++i)
        kinds->setItemText(i, GetText(kindTexts[i]));
}

// Switches to a tab, whether called by code or after a click on the strip. In the second case the
// strip has already changed its selection, and setting it again is left out.
void CBatchUpdateOptionsPage::ShowTabPage(int tab)
{
    if (m_tabStrip->GetCurSel() != tab)
        m_tabStrip->SetCurSel(tab);
    // Done before the visibility of single controls is set below, so that the special rules for
    // the scope buttons and the Cancel button have the last word.
    ShowTab(tab);
    // The scope has no effect on these two tabs: the TVDb job takes the series of the whole
    // collection, and the last tab starts no job.
    const bool scopeShown = tab != 1 && tab != 4;
    for (int id : {ScopeAllId, ScopeSelectedId, ScopeResultsId})
        GetDlgItem(id)->setVisible(scopeShown);
    // Only while the languages load.
    GetDlgItem(CancelTvdbLanguagesId)->setVisible(tab == 1 && m_languageFetch.IsRunning());
}

void CBatchUpdateOptionsPage::OnDataSourceChanged(int index)
{
    // Any index but 1 counts as TheMovieDb, including the -1 of a combo without a selection.
    m_dataSource = index == 1 ? 1 : 0;
    // Starts from the table's text and not from the button, whose caption may already name the
    // other source. That way a change back to IMDb brings the original text back.
    QString caption = GetText(1340);
    if (m_dataSource == 0) {
        // Replacing is case-sensitive, so both spellings are handled. "IMDb Update" becomes
        // "TheMovieDb Update", and a translation that writes "IMDB" is changed as well.
        caption.replace(QLatin1String("IMDb"), QLatin1String("TheMovieDb"));
        caption.replace(QLatin1String("IMDB"), QLatin1String("TheMovieDb"));
    }
    qobject_cast<QPushButton*>(GetDlgItem(ImdbUpdateId))->setText(caption);
    UpdateButtonStates();
}

void CBatchUpdateOptionsPage::UpdateButtonStates()
{
    const int kind = qobject_cast<QComboBox*>(GetDlgItem(ImageKindComboId))->currentIndex();
    // Backdrops come only from TheMovieDb, so just that one combination is blocked. With IMDb as
    // source, the entry for all kinds leaves the button enabled.
    GetDlgItem(UpdateImagesId)->setEnabled(!(m_dataSource == 1 && kind == UpdateBackdropsItem));
    // The cast photo job works with the IMDb scraper whatever the data source is, so it is offered
    // only when IMDb is selected.
    GetDlgItem(CastPhotosId)->setEnabled(m_dataSource == 1);
}

// Steps the number in the edit and keeps it at 1 or above. From 1, the down arrow gives 0, so it
// beeps and stays at 1. An empty text counts as 0, so the up arrow makes it 1.
void CBatchUpdateOptionsPage::OnSaveEverySpin(int delta)
{
    auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(SaveEveryEditId));
    int value = edit->text().toInt() + delta;
    if (value <= 0) {
        QApplication::beep();
        value = 1;
    }
    edit->setText(QString::number(value));
}

// Stores the reverse of the box at once and carries it over to the Thumbnail box on the last tab,
// which stands for the same setting.
void CBatchUpdateOptionsPage::OnDontOverwriteCovers()
{
    const bool dont = qobject_cast<QCheckBox*>(GetDlgItem(DontOverwriteCoversId))->isChecked();
    Settings().UpdateThumbnails = dont ? 0 : 1;
    qobject_cast<QCheckBox*>(GetDlgItem(ThumbnailBoxId))->setChecked(!dont);
}

// One box here governs two settings, the title and the alternative title, and both of their boxes
// on the last tab follow it.
void CBatchUpdateOptionsPage::OnDontUpdateTitles()
{
    const bool dont = qobject_cast<QCheckBox*>(GetDlgItem(DontUpdateTitlesId))->isChecked();
    Settings().UpdateTitle = dont ? 0 : 1;
    Settings().UpdateAlternativeTitle = dont ? 0 : 1;
    qobject_cast<QCheckBox*>(GetDlgItem(TitleBoxId))->setChecked(!dont);
    qobject_cast<QCheckBox*>(GetDlgItem(AlternativeTitleBoxId))->setChecked(!dont);
}

void CBatchUpdateOptionsPage::OnPathTextChanged()
{
    const bool both = !qobject_cast<QLineEdit*>(GetDlgItem(OldPathEditId))->text().isEmpty()
                      && !qobject_cast<QLineEdit*>(GetDlgItem(NewPathEditId))->text().isEmpty();
    GetDlgItem(UpdateLocationsId)->setEnabled(both);
}

// All movies is the result whenever neither of the other two buttons is checked.
int CBatchUpdateOptionsPage::Scope() const
{
    if (qobject_cast<QRadioButton*>(GetDlgItem(ScopeSelectedId))->isChecked())
        return BatchScopeSelectedMovies;
    if (qobject_cast<QRadioButton*>(GetDlgItem(ScopeResultsId))->isChecked())
        return BatchScopeResults;
    return BatchScopeAllMovies;
}

// Gives 0 when the edit is empty or holds no complete number, such as a lone minus sign.
int CBatchUpdateOptionsPage::SaveEvery() const
{
    return qobject_cast<QLineEdit*>(GetDlgItem(SaveEveryEditId))->text().toInt();
}

// Combines the scope chosen now with the rows that were selected when the page was created. The
// job handlers call this before the worker starts, so a later change of scope does not affect a
// running job.
QVector<int> CBatchUpdateOptionsPage::BuildTargetList() const
{
    return BuildBatchTargets(Scope(), m_selectedRows);
}

void CBatchUpdateOptionsPage::StoreSettings()
{
    // A page that was never opened has nothing the user could have changed, so the settings are
    // left as they are.
    if (!m_opened)
        return;
    AppSettings& settings = Settings();
    // Only choices that no click handler has stored are collected here. The field boxes, the
    // titles and covers boxes and the TVDb language have already written theirs.
    settings.MultipleIMDBResultsMode = qobject_cast<QComboBox*>(GetDlgItem(MultipleResultsComboId))->currentIndex();
    settings.OnlyQueryNewMovies = qobject_cast<QCheckBox*>(GetDlgItem(OnlyNewMoviesId))->isChecked() ? 1 : 0;
    settings.SaveDuringBatchUpdate = qobject_cast<QCheckBox*>(GetDlgItem(SaveDuringBatchId))->isChecked() ? 1 : 0;
    settings.SaveAfterEverySoManyDuringBatchUpdate = SaveEvery();
}

void CBatchUpdateOptionsPage::OnTomatoUpdate()
{
    const QVector<int> targets = BuildTargetList();
    CIMDBLogging window;
    BatchJob job;
    job.title = ReviewScoreJobTitle();
    job.total = static_cast<int>(targets.size());
    job.work = [targets](BatchJobState& state, BatchLog& log) { RunReviewScoreJob(targets, state, log); };
    job.closingLines = WriteReviewScoreClosingLines;
    RunBatchJob(this, window, m_jobState, job);
}

// Copies the options from the controls before the job starts, because the work runs on the worker,
// where widgets must not be touched. What counts is what the page shows now, even if it has not
// been applied yet.
void CBatchUpdateOptionsPage::OnImdbUpdate()
{
    TitleJobOptions options;
    options.imdb = m_dataSource == 1;
    options.onlyNewMovies = qobject_cast<QCheckBox*>(GetDlgItem(OnlyNewMoviesId))->isChecked();
    options.multipleResultsMode = qobject_cast<QComboBox*>(GetDlgItem(MultipleResultsComboId))->currentIndex();
    options.saveDuringBatch = qobject_cast<QCheckBox*>(GetDlgItem(SaveDuringBatchId))->isChecked();
    options.saveEvery = SaveEvery();
    RunTitleSourceJob([&](const QVector<int>& targets, CBaseScraper& scraper, BatchJobState& state, BatchLog& log) {
        return RunTitleUpdateJob(targets, options, scraper, state, log);
    });
}

void CBatchUpdateOptionsPage::OnUpdateImages()
{
    PictureJobOptions options;
    options.imdb = m_dataSource == 1;
    // The kind is the index of the entry: 0 thumbnails, 1 posters, 2 backdrops, 3 all.
    options.kind = qobject_cast<QComboBox*>(GetDlgItem(ImageKindComboId))->currentIndex();
    options.onlyMissing = qobject_cast<QCheckBox*>(GetDlgItem(OnlyMissingPicturesId))->isChecked();
    RunTitleSourceJob([&](const QVector<int>& targets, CBaseScraper& scraper, BatchJobState& state, BatchLog& log) {
        return RunPictureJob(targets, options, scraper, state, log);
    });
}

// Common frame of the title and picture jobs, which differ only in the work passed in. It supplies
// the targets, the scraper for the data source and the closing lines. The work's result is kept as
// the completed count.
void CBatchUpdateOptionsPage::RunTitleSourceJob(const TitleSourceWork& work)
{
    const QVector<int> targets = BuildTargetList();
    // A copy for the whole run. The page stays usable while the job runs, so m_dataSource can
    // change in the meantime, and the worker should neither see that nor read the member.
    const bool imdb = m_dataSource == 1;
    // Written by the worker and read by the closing lines. No lock is needed, because RunBatchJob
    // joins the worker before it calls them.
    int completed = 0;
    CIMDBLogging window;
    BatchJob job;
    job.title = TitleUpdateJobTitle(imdb);
    job.total = static_cast<int>(targets.size());
    job.showDownloaded = true;
    job.logFile = true;
    job.work = [&](BatchJobState& state, BatchLog& log) {
        // Created inside the work, so the scraper lives and ends on the worker and each run starts
        // with a new one.
        std::unique_ptr<CBaseScraper> scraper;
        if (imdb)
            scraper = std::make_unique<CIMDbScraper>();
        else
            scraper = std::make_unique<CTheMovieDbScraper>();
        scraper->SetResultPicker(std::make_shared<DialogResultPicker>());
        completed = work(targets, *scraper, state, log);
    };
    job.closingLines = [&](BatchLog& log, bool aborted) {
        WriteTitleUpdateClosingLines(log, aborted, completed, static_cast<int>(targets.size()));
    };
    RunBatchJob(this, window, m_jobState, job);
}

void CBatchUpdateOptionsPage::OnCastPhotosUpdate()
{
    const QVector<int> targets = BuildTargetList();
    CIMDBLogging window;
    BatchJob job;
    job.title = CastPhotoJobTitle();
    job.total = static_cast<int>(targets.size());
    job.work = [targets](BatchJobState& state, BatchLog& log) {
        CIMDbScraper scraper;
        RunCastPhotoJob(targets, scraper, state, log);
    };
    job.closingLines = WriteCastPhotoClosingLines;
    RunBatchJob(this, window, m_jobState, job);
}

// Common frame of the jobs that change media locations. The work returns a count, which is
// reported in the closing lines.
void CBatchUpdateOptionsPage::RunLocationJob(const QString& title,
                                             const std::function<int(const QVector<int>&, BatchLog&)>& work)
{
    const QVector<int> targets = BuildTargetList();
    int count = 0;
    CIMDBLogging window;
    BatchJob job;
    job.title = title;
    job.total = static_cast<int>(targets.size());
    // Text work on the collection: the whole run happens on the
    // user-interface thread.
    job.work = [&](BatchJobState& state, BatchLog& log) {
        // The worker only passes the work back and waits for its result. This can succeed because
        // RunBatchJob keeps handling events on the user-interface thread until the worker has
        // ended.
        count = RunOnUiThreadWithResult([&] { return work(targets, log); });
        // Tells RunBatchJob that the list was worked through, so closing the log from here on does
        // not count as an early abort.
        state.SetFinished();
    };
    job.closingLines = [&count](BatchLog& log, bool) {
        log.AddLine(QString());
        log.AddLine(FormatText(4052, QStringLiteral("%d"), count));
    };
    RunBatchJob(this, window, m_jobState, job);
}

// Takes its input from the two path edits, which is why OnSwapDriveLetters can use it too. Any
// answer other than Yes ends it before a job is started.
void CBatchUpdateOptionsPage::OnUpdateLocations()
{
    if (ShowFancyMessageBoxById(4050, FancyButtonsYesNo | FancyIconQuestion) != FancyResultYes)
        return;
    const QString oldPart = qobject_cast<QLineEdit*>(GetDlgItem(OldPathEditId))->text();
    const QString newPart = qobject_cast<QLineEdit*>(GetDlgItem(NewPathEditId))->text();
    RunLocationJob(QStringLiteral("Update location of media files"), [&](const QVector<int>& targets, BatchLog& log) {
        return UpdateMediaLocations(targets, oldPart, newPart, log);
    });
}

// Runs the path replacement with two drive roots in place of the typed texts, including its
// question. Each combo needs a selected entry, since the first character of its text is taken.
void CBatchUpdateOptionsPage::OnSwapDriveLetters()
{
    auto* oldEdit = qobject_cast<QLineEdit*>(GetDlgItem(OldPathEditId));
    auto* newEdit = qobject_cast<QLineEdit*>(GetDlgItem(NewPathEditId));
    const QString keptOld = oldEdit->text();
    const QString keptNew = newEdit->text();
    // These changes also reach OnPathTextChanged, so the Update Locations button is enabled during
    // the run. Putting back an empty text below disables it again.
    oldEdit->setText(DriveRoot(qobject_cast<QComboBox*>(GetDlgItem(PreviousDriveComboId))->currentText().at(0)));
    newEdit->setText(DriveRoot(qobject_cast<QComboBox*>(GetDlgItem(NewDriveComboId))->currentText().at(0)));
    // Returns only after the question was declined or the job has ended, so the edits can be
    // restored right after it.
    OnUpdateLocations();
    oldEdit->setText(keptOld);
    newEdit->setText(keptNew);
}

void CBatchUpdateOptionsPage::OnRemoveDriveLabels()
{
    RunLocationJob(GetText(4357), [](const QVector<int>& targets, BatchLog& log) {
        return RemoveMediaDriveLabels(targets, log);
    });
}

// Works on the TV series of the whole collection and ignores the scope. The language and the
// choices are fixed before the worker starts.
void CBatchUpdateOptionsPage::OnTvdbUpdate()
{
    const QVector<int> series = TvSeriesOfCollection();
    const QString language = TvdbJobLanguage(Settings().TVDBLanguageId);
    CIMDBLogging window;
    BatchJob job;
    job.title = TvdbJobTitle();
    job.total = static_cast<int>(series.size());
    TvdbJobChoices choices;
    // This combo is on the first tab but applies here as well.
    choices.multipleResultsMode = qobject_cast<QComboBox*>(GetDlgItem(MultipleResultsComboId))->currentIndex();
    choices.picker = std::make_shared<DialogResultPicker>();
    job.work = [&](BatchJobState& state, BatchLog& log) { RunTvdbJob(series, language, state, log, choices); };
    // These lines are written only after an abort before the work had finished; this job sets no
    // closing lines of its own.
    job.abortLines = WriteTvdbAbortLines;
    RunBatchJob(this, window, m_jobState, job);
}

// The closing lines depend on whether the list could be loaded. The flag starts as false, and it
// is the job's return value that changes it.
void CBatchUpdateOptionsPage::OnTop250Update()
{
    const QVector<int> targets = BuildTargetList();
    bool listLoaded = false;
    CIMDBLogging window;
    BatchJob job;
    job.title = GetText(5534);
    job.total = static_cast<int>(targets.size());
    job.work = [&](BatchJobState& state, BatchLog& log) { listLoaded = RunTop250Job(targets, state, log); };
    job.closingLines = [&listLoaded](BatchLog& log, bool) { WriteTop250ClosingLines(log, listLoaded); };
    RunBatchJob(this, window, m_jobState, job);
}

void CBatchUpdateOptionsPage::OnUpdateMediaInfo()
{
    const QVector<int> targets = BuildTargetList();
    const int total = static_cast<int>(targets.size());
    CIMDBLogging window;
    BatchJob job;
    job.title = GetText(4314);
    job.total = total;
    job.work = [&](BatchJobState& state, BatchLog& log) { RunMediaInfoJob(targets, state, log); };
    job.closingLines = [total](BatchLog& log, bool) { WriteMediaInfoClosingLines(log, total); };
    RunBatchJob(this, window, m_jobState, job);
}

// The number of files created is the job's return value; it reaches the closing lines through a
// local that both lambdas refer to.
void CBatchUpdateOptionsPage::OnCreateMissingNfos()
{
    const QVector<int> targets = BuildTargetList();
    int created = 0;
    CIMDBLogging window;
    BatchJob job;
    job.title = NfoJobTitle();
    job.total = static_cast<int>(targets.size());
    job.work = [&](BatchJobState& state, BatchLog& log) { created = RunNfoJob(targets, state, log); };
    job.closingLines = [&created](BatchLog& log, bool) { WriteNfoClosingLines(log, created); };
    RunBatchJob(this, window, m_jobState, job);
}

// Stores the remaining choices and always agrees, as no input on this page is refused.
bool CBatchUpdateOptionsPage::OnApply()
{
    StoreSettings();
    return true;
}
