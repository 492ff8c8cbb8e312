/*
 * Builds the four tabs of the movie editor and carries values between its widgets and an editor
 * model held by a session. Controls are registered under numbers, and loops over those numbers
 * copy model to widgets (ShowFields) and widgets to model (ReadControls). Handlers usually follow
 * one path: read the controls, change the model or session, then either show the fields again or
 * call Refresh, which only applies the computed display state. The constructor builds the controls
 * before it connects them, because the connections look them up by number. Prepare must run before
 * the dialog is used, as it fills the combos and opens the session.
 */
#include "editor/CAddDialog.h"

#include "editor/NumberFieldChecks.h"
#include "editor/model/EditorControlIds.h"
#include "editor/model/EditorFieldCommands.h"
#include "editor/model/EditorPictureCommands.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "scrapers/core/CBaseScraper.h"
#include "ui/CCover.h"
#include "ui/CDatePickerButton.h"
#include "ui/FileChoosers.h"
#include "ui/FittingWidths.h"
#include "ui/CFancyScrollBar.h"
#include "ui/CSpinArrows.h"
#include "ui/CFancyTab.h"
#include "ui/CIMDbButton.h"
#include "ui/CLeftRightControl.h"
#include "ui/NamedPictures.h"
#include "ui/CRatingBar.h"
#include "ui/FancyMessageBox.h"
#include "vocabulary/OtherTables.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace EditorId;

namespace {
// The label table further down names these buttons by plain numbers, such as {7, 1057} for kNext
// and {1403, 1051} for kCancel. A number changed here has to be changed there too, or the button
// keeps its built-in caption.
constexpr int kOk = 1, kOpenLocation = 3, kAddAndContinue = 4, kNext = 7, kPrevious = 8, kPlay = 12;
constexpr int kCancel = 1403, kClearAll = 1177, kTabStrip = 9999;
constexpr int kImdbBar = 1292, kUserBar = 1295, kCover = 1028, kBackdrop = 1029, kCastScroll = 1498;
// This is the number of a text for the message box, not of a control, so it may overlap control
// numbers without harm.
constexpr int kAlreadyStoredText = 3000;
// These are the buttons that open a picker beside a text label. The page builders hand them to
// WithPickerButton together with the label they belong to.
constexpr int kGenresButton = 1253, kAwardsButton = 1555, kCollectionButton = 1572, kAudioButton = 9,
              kSpokenButton = 1242, kSubtitlesButton = 1243;
constexpr unsigned kYesNoWarning = 0x34;
// The years a movie can have, and the longest running time (a whole TV
// series' minutes) the minutes edit takes.
constexpr int kFirstYear = 1870, kLastYear = 2199, kMostMinutes = 999999;

// A numbered text, or the English fallback while the number has none.
QString Caption(int number, const char* english)
{
    const QString text = GetText(number, true);
    return text.isEmpty() || text == QStringLiteral("???") ? QString::fromUtf8(english) : text;
}

// The combos of the model and the control that shows each.
constexpr EditorCombo kCombos[] = {
    EditorCombo::Source,  EditorCombo::Service, EditorCombo::Cinema,   EditorCombo::FrameRate,
    EditorCombo::Hdr,     EditorCombo::BitDepth, EditorCombo::VideoSystem, EditorCombo::Region,
    EditorCombo::Version, EditorCombo::Status,  EditorCombo::Medium,   EditorCombo::Case,
    EditorCombo::AspectRatio, EditorCombo::Codec, EditorCombo::Container, EditorCombo::Colour};

// The label beside a field's control, by the field's control number.
constexpr std::pair<int, int> kLabelOfField[] = {
    {Title, 1092}, {AlsoKnownAs, 1107}, {Year, 1091}, {Country, 1104}, {Studio, 1192}, {Minutes, 1115},
    {Certification, 1112}, {DiscCount, 1109}, {Trailer, 1114}, {WebLink, 1125}, {DateAdded, 1190},
    {LastPlayed, 1171}, {PlayCount, 1110}, {SearchId, 65003}, {VersionCombo, 1108}, {GenresText, 1252},
    {DirectorsText, 1173}, {WritersText, 1174}, {ComposersText, 1175}, {AwardsText, 1246},
    {CollectionName, 1567}, {Plot, 1102}, {Tagline, 1165}, {MediumCombo, 1097}, {CaseCombo, 1122},
    {SourceCombo, 1098}, {ServiceCombo, 1159}, {CinemaCombo, 1183}, {Resolution, 1134}, {AspectRatioCombo, 1105},
    {CodecCombo, 1133}, {ContainerCombo, 1157}, {BitDepthCombo, 1169}, {FrameRateCombo, 1167},
    {ColourCombo, 1137}, {VideoSystemCombo, 1139}, {RegionCombo, 1106}, {HdrCombo, 1130}, {FileSize, 1150},
    {Location, 1135}, {Price, 1140}, {CustomNumber, 1148}, {EanUpc, 1163}, {CustomField1, 1383},
    {CustomField2, 1384}, {AudioStreamsText, 1240}, {SpokenLanguagesText, 1241}, {SubtitleLanguagesText, 1245},
    {Comments, 1141}};

// The controls whose caption comes from the text table: control, text.
constexpr std::pair<int, int> kLabelTexts[] = {
    {1031, 1102}, {65003, 3256}, {1092, 1011}, {1091, 1012}, {1104, 1023}, {1115, 1024}, {1113, 1025},
    {1252, 1013}, {1291, 1021}, {1097, 1016}, {1098, 1017}, {1106, 1119}, {1139, 1118}, {1101, 1019},
    {1240, 1018}, {1241, 1020}, {1173, 1014}, {1068, 1108}, {1073, 1070}, {1002, 3268}, {1, 1050},
    {1403, 1051}, {1102, 1031}, {1118, 1111}, {1105, 1112}, {1133, 1113}, {1134, 1114}, {1135, 1032},
    {1190, 1030}, {1107, 1034}, {1108, 1035}, {1109, 1037}, {1140, 1136}, {1112, 1038}, {1137, 1040},
    {4, 1117},    {1176, 1105}, {8, 1056},    {7, 1057},    {1141, 1043}, {1143, 1126}, {1142, 1127},
    {1004, 1130}, {1005, 1131}, {1034, 1133}, {1177, 1135}, {1294, 1075}, {1035, 1137}, {1146, 1085},
    {1145, 3280}, {1178, 1138}, {1567, 3263}, {1245, 2502}, {1044, 2500}, {1014, 2501}, {1086, 2503},
    {1087, 2504}, {1096, 2507}, {1088, 2505}, {1090, 2506}, {1017, 2512}, {1019, 2513}, {1020, 2514},
    {1021, 2515}, {1024, 2516}, {1147, 1140}, {1114, 1141}, {1148, 1142}, {1122, 1098}, {12, 1047},
    {3, 1145},    {1150, 1099}, {1246, 1146}, {1297, 1162}, {1174, 3216}, {1124, 1041}, {1128, 1042},
    {1185, 3214}, {1083, 2122}, {1175, 1164}, {1130, 1166}, {1157, 1165}, {1159, 1168}, {1161, 3238},
    {1163, 3242}, {1165, 3250}, {1167, 3252}, {1169, 2525}, {1561, 1172}, {1070, 1108}, {1007, 3268},
    {1074, 1070}, {1016, 1130}, {1018, 1173}, {30000, 3272}, {1171, 1175}, {1110, 1174}, {1170, 3234},
    {1183, 3275}, {1125, 1176}};

// The web sources, "TheMovieDb" and "IMDb", selected as the source setting.
QComboBox* WebSourceCombo(QWidget* page)
{
    auto* combo = new QComboBox(page);
    for (const auto& name : ScraperSourceNames)
        combo->addItem(name.toString());
    // Only the setting value 1 selects the second source. Any other value, including one out of
    // range, falls back to the first row, so the combo starts with a valid selection.
    combo->setCurrentIndex(Settings().CurrentScraper == 1 ? 1 : 0);
    return combo;
}

// Pairs a control number with its English caption, so a page can create a run of similar rows from
// one array. The caption is only the starting text: TranslateLabels can replace it when the label
// has a number of its own.
struct Field
{
    int id;
    const char* label;
};
} // namespace

// The order of the steps matters. The pages come first because everything after them fetches
// controls by number and casts the result without a null check. The loop that connects user edits
// comes last, so that it also covers the buttons row with its lock box.
CAddDialog::CAddDialog(QWidget* parent)
    : CTabbedDialog(parent)
{
    // The captions of adding and editing, replaceable by a translation.
    LanguageTable::Instance().SetEnglishText(1100, QStringLiteral("Add new movie"));
    LanguageTable::Instance().SetEnglishText(1101, QStringLiteral("Edit current movie"));
    setWindowTitle(Caption(1100, "Add new movie"));
    auto* outer = new QVBoxLayout(this);
    m_tabs = new CFancyTab(this);
    m_tabs->SetMinTabWidth(120);
    m_tabs->setMinimumHeight(26);
    Add(kTabStrip, m_tabs);
    m_tabs->AddTab(Caption(1128, "Movie Details"));
    m_tabs->AddTab(Caption(1015, "Cast"));
    m_tabs->AddTab(Caption(1129, "Additional Info"));
    m_tabs->AddTab(Caption(3261, "Images"));
    outer->addWidget(m_tabs);
    m_pages = new QStackedWidget(this);
    outer->addWidget(m_pages, 1);
    // The pages are added in the order of the tabs above, since one index serves both the tab
    // strip and the page stack. A new tab needs its builder at the same position in this list.
    for (auto build : {&CAddDialog::BuildDetailsPage, &CAddDialog::BuildCastPage, &CAddDialog::BuildInfoPage,
                       &CAddDialog::BuildImagesPage}) {
        auto* page = new QWidget(m_pages);
        (this->*build)(page);
        m_pages->addWidget(page);
    }
    connect(m_tabs, &QAbstractButton::clicked, this, [this] { SelectTab(m_tabs->GetCurSel()); });

    auto* buttons = new QHBoxLayout;
    // Creates a button of the bottom row, registers it and appends it to the layout, so the order
    // of the calls is the order on screen. It returns the button for further setup, as OK needs to
    // become the default button.
    auto button = [this, buttons](int id, const QString& text, void (CAddDialog::*handler)()) {
        auto* b = new QPushButton(text, this);
        Add(id, b);
        buttons->addWidget(b);
        if (handler)
            connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    auto* lock = new QCheckBox(Caption(1140, "Lock for changes."), this);
    Add(Locked, lock);
    buttons->addWidget(lock);
    button(kClearAll, Caption(1135, "Clear All fields"), &CAddDialog::OnClearAll);
    button(kPlay, Caption(1047, "Play"), &CAddDialog::OnPlay);
    button(kOpenLocation, Caption(1145, "Open File Location"), &CAddDialog::OnOpenLocation);
    buttons->addStretch(1);
    // The link row: web link, trailer, review site and movie page, right to left.
    for (auto [id, english, handler] : {std::tuple{139, "Web", &CAddDialog::OnWebLink},
                                        std::tuple{130, "Trailer", &CAddDialog::OnTrailerLink},
                                        std::tuple{138, "Reviews", &CAddDialog::OnReviewSite},
                                        std::tuple{128, "Movie page", &CAddDialog::OnMoviePage}})
        button(id, QString::fromUtf8(english), handler);
    button(kPrevious, Caption(1056, "< Previous"), &CAddDialog::OnPrevious);
    button(kNext, Caption(1057, "Next >"), &CAddDialog::OnNext);
    button(kAddAndContinue, Caption(1117, "Add and Continue"), &CAddDialog::OnAddAndContinue);
    button(kOk, Caption(1050, "OK"), &CAddDialog::OnOk)->setDefault(true);
    button(kCancel, Caption(1051, "Cancel"), &CAddDialog::OnCancelCommand);
    outer->addLayout(buttons);

    ConnectPictureButtons();
    SetDefaultWebServices();
    // The search is held as a replaceable function. The click handler below tests and calls
    // whatever it holds at the time of the click, and Refresh disables the web buttons while it is
    // empty.
    m_search = [this] { OnSearch(); };
    connect(static_cast<QPushButton*>(GetDlgItem(1031)), &QPushButton::clicked, this, [this] {
        if (m_search)
            m_search();
    });
    for (auto [id, which] : {std::pair{1004, 0}, std::pair{1016, 1}})
        connect(static_cast<QPushButton*>(GetDlgItem(id)), &QPushButton::clicked, this,
                [this, which = which] { UpdatePictureFromWeb(which); });
    // The cover source follows the search's source.
    connect(static_cast<QComboBox*>(GetDlgItem(1193)), &QComboBox::currentIndexChanged,
            static_cast<QComboBox*>(GetDlgItem(1191)), &QComboBox::setCurrentIndex);
    // The session asks this when a movie is already stored. It gets the question as a callback and
    // so needs no message box of its own; only a Yes answers true.
    m_session.SetStoreAnywayQuestion([] {
        return ShowFancyMessageBoxById(kAlreadyStoredText, kYesNoWarning) == FancyResultYes;
    });

    // Years and running times take only numbers they can hold.
    CheckNumberEdit(static_cast<QLineEdit*>(GetDlgItem(Year)), kFirstYear, kLastYear,
                    QStringLiteral("A year from %1 to %2").arg(kFirstYear).arg(kLastYear));
    CheckNumberEdit(static_cast<QLineEdit*>(GetDlgItem(Minutes)), 0, kMostMinutes,
                    QStringLiteral("A running time in minutes"));
    // The limit is an integer division: 999999 / 60 gives 16666 hours.
    CheckNumberEdit(static_cast<QLineEdit*>(GetDlgItem(Hours)), 0, kMostMinutes / 60,
                    QStringLiteral("A running time in hours"));
    CheckNumberEdit(static_cast<QLineEdit*>(GetDlgItem(MinutesPart)), 0, 59,
                    QStringLiteral("Minutes from 0 to 59"));

    // Every edit by the user goes into the model and refreshes the display.
    for (int id : m_ids) {
        // The signals used below are those Qt sends for user actions only: textEdited, clicked and
        // activated. Filling the widgets with setText, setChecked or setCurrentIndex does not
        // raise them, so ShowFields does not set off these handlers.
        QWidget* control = GetDlgItem(id);
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            // The notices for AlsoKnownAs and SearchId reach the model before OnUserEdit copies
            // the new text into it, the one for Country afterwards, when the model already holds
            // the edited country. Keep these positions when adding a field.
            connect(edit, &QLineEdit::textEdited, this, [this, id] {
                if (id == AlsoKnownAs)
                    m_model.AlsoKnownAsEdited();
                else if (id == SearchId)
                    m_model.SearchIdEdited();
                OnUserEdit();
                if (id == Country)
                    m_model.CountryEdited();
            });
            // The play count command waits until editing is finished. RunFieldCommand writes the
            // text of every edit again, which during typing would move the cursor after each key.
            if (id == PlayCount)
                connect(edit, &QLineEdit::editingFinished, this, [this] { RunFieldCommand(PlayCountEdited); });
        } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
            // Boxes that other fields depend on run a model command and then have all fields shown
            // again, since the command may change other values. The remaining boxes only need
            // their state read and the display refreshed.
            connect(box, &QCheckBox::clicked, this, [this, id] {
                if (id == ThreeD)
                    RunFieldCommand(ThreeDChanged);
                else if (id == Extras)
                    RunFieldCommand(ExtrasChanged);
                else if (id == Trailers || id == Commentary || id == AlternativeEndings || id == CutScenes
                         || id == BehindTheScenes)
                    RunFieldCommand(ExtrasKindChanged);
                else if (id == TVSeries)
                    RunFieldCommand(TVSeriesChanged);
                else
                    OnUserEdit();
            });
        }
        else if (auto* combo = qobject_cast<QComboBox*>(control))
            connect(combo, &QComboBox::activated, this, &CAddDialog::OnUserEdit);
    }
    resize(820, 600);
}

void CAddDialog::ConnectPictureButtons()
{
    // Wraps a picture command for a button. The controls are read first, because the Refresh at
    // the end computes the display from the model and would otherwise work with old texts. The
    // pictures are fetched from the session at the time of the click, and ShowFields is not needed
    // as no text field changes.
    const auto on = [this](int id, auto command) {
        connect(static_cast<QPushButton*>(GetDlgItem(id)), &QPushButton::clicked, this, [this, command] {
            ReadControls();
            command(m_session.Pictures());
            ShowPictures();
            Refresh();
        });
    };
    // An empty path means that the user cancelled the choice. The callers test for it and leave
    // the picture as it is.
    const auto chooseFile = [this] {
        return ChooseFileToRead(this, QString(), QString(),
                                QStringLiteral("Pictures (*.jpg *.jpeg *.png *.bmp *.gif)"));
    };
    const auto clipboardPicture = [] { return Picture(QGuiApplication::clipboard()->image()); };
    on(1068, [chooseFile](EditorPictures& p) {
        const QString path = chooseFile();
        // The thumbnail quality is read at each click, so a changed setting applies without
        // building the dialog again.
        if (!path.isEmpty())
            LoadCoverFile(p, path, Settings().ThumbnailQuality);
    });
    on(1002, [clipboardPicture](EditorPictures& p) {
        // The clipboard may hold text or nothing at all. The cover is replaced only when a valid
        // picture came out of it.
        const Picture pasted = clipboardPicture();
        if (pasted.IsValid())
            TakeCover(p, pasted, Settings().ThumbnailQuality);
    });
    on(1005, [](EditorPictures& p) { RotateCover(p); });
    on(1073, [](EditorPictures& p) { RemoveCover(p); });
    on(1070, [chooseFile](EditorPictures& p) {
        const QString path = chooseFile();
        if (!path.isEmpty())
            LoadBackdropFile(p, path);
    });
    on(1007, [clipboardPicture](EditorPictures& p) { TakeBackdrop(p, clipboardPicture()); });
    on(1018, [](EditorPictures& p) { MirrorBackdrop(p); });
    on(1074, [](EditorPictures& p) { RemoveBackdrop(p); });
}

// Creates the caption of a field and, when the field is in kLabelOfField, registers it under its
// own number. For Title that is 1092, which TranslateLabels then finds and gives text 1011. A
// field missing from the table, such as Top250Text, gets an unregistered label that stays English.
QLabel* CAddDialog::LabelFor(int fieldId, const char* english, QWidget* page)
{
    auto* label = new QLabel(QString::fromUtf8(english), page);
    for (auto [field, labelId] : kLabelOfField)
        if (field == fieldId)
            Add(labelId, label);
    return label;
}

// The table may name controls that this dialog does not have, so a number without a widget is
// skipped.
void CAddDialog::TranslateLabels()
{
    LanguageTable& texts = LanguageTable::Instance();
    for (auto [control, text] : kLabelTexts)
        if (QWidget* widget = GetDlgItem(control))
            texts.TranslateControl(widget, text);
    // The labels of the two custom fields come from the settings instead of the text table. A name
    // "Shelf" shows as "Shelf:", while an empty name gives the general custom field text with the
    // number, ending in " 1:" or " 2:".
    const AppSettings& settings = Settings();
    for (auto [id, name, number] : {std::tuple{1383, settings.CustomField1, 1}, std::tuple{1384, settings.CustomField2, 2}})
        if (auto* label = qobject_cast<QLabel*>(GetDlgItem(id)))
            label->setText(
                (name.isEmpty() ? GetText(SharedText::CustomField) + QStringLiteral(" %1").arg(number) : name)
                + QStringLiteral(":"));
}

// Registers a control and remembers its number for the loops that show, read and connect fields.
// An edit or check box that bypasses this method is neither filled from the model nor read back.
// The control is returned so that the call can stand inside a layout call.
QWidget* CAddDialog::Add(int id, QWidget* control)
{
    RegisterControl(id, control);
    m_ids.append(id);
    return control;
}

void CAddDialog::BuildDetailsPage(QWidget* page)
{
    // The grid has three columns: the edits on the left over three rows, the ratings and credits
    // in the middle, the cover on the right. Plot and tagline lie below the last two, starting in
    // row 1 and spanning two rows and two columns.
    auto* grid = new QGridLayout(page);
    auto* form = new QFormLayout;
    const Field edits[] = {{Title, "Title:"},       {AlsoKnownAs, "Also known as:"}, {Year, "Year:"},
                           {Country, "Country:"},   {Studio, "Studio:"},            {Minutes, "Running time:"},
                           {Certification, "Certification:"}, {DiscCount, "Discs:"}, {Trailer, "Trailer:"},
                           {WebLink, "Web link:"},  {DateAdded, "Date added:"},     {LastPlayed, "Last played:"},
                           {PlayCount, "Play count:"}, {SearchId, "IMDb Id:"}};
    for (const Field& f : edits) {
        auto* edit = new QLineEdit(page);
        Add(f.id, edit);
        // The running time has three edits in one row: the total in minutes, then hours and
        // remaining minutes. Each has its own number, so the model gets all three texts.
        if (f.id == Minutes) {
            auto* row = new QHBoxLayout;
            row->addWidget(edit);
            for (int id : {Hours, MinutesPart}) {
                auto* part = new QLineEdit(page);
                part->setMaximumWidth(50);
                Add(id, part);
                row->addWidget(part);
            }
            form->addRow(LabelFor(f.id, f.label, page), row);
        } else {
            // WithPicker is given only the number of the field, so the edit has to be registered
            // before this call.
            form->addRow(LabelFor(f.id, f.label, page), WithPicker(page, f.id));
        }
    }
    // The date fields show a long date whole, whatever the month and day.
    const QStringList dates = LongDateSamples();
    for (int id : {DateAdded, LastPlayed}) {
        auto* edit = static_cast<QLineEdit*>(GetDlgItem(id));
        // Free typing is barred here, so a text that is no date cannot be entered by hand.
        edit->setReadOnly(true);
        edit->setMinimumWidth(LineEditWidthFor(*edit, dates));
    }
    auto* version = new QComboBox(page);
    Add(VersionCombo, version);
    form->addRow(LabelFor(VersionCombo, "Version:", page), version);
    grid->addLayout(form, 0, 0, 3, 1);

    auto* middle = new QFormLayout;
    auto* series = new QCheckBox(Caption(2122, "TV-Series"), page);
    Add(TVSeries, series);
    auto* seasons = new QLabel(page);
    Add(SeasonLabel, seasons);
    middle->addRow(series, seasons);
    auto* status = new QComboBox(page);
    Add(StatusCombo, status);
    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(status, 1);
    auto* details = new QPushButton(Caption(1137, "Details"), page);
    Add(1035, details);
    connect(details, &QPushButton::clicked, this, &CAddDialog::OnSeriesDetails);
    statusRow->addWidget(details);
    middle->addRow(Add(1185, new QLabel(QStringLiteral("Status:"), page)), statusRow);
    const Field texts[] = {{GenresText, "Genres:"},   {DirectorsText, "Directors:"}, {WritersText, "Writers:"},
                           {ComposersText, "Composers:"}, {AwardsText, "Awards:"}, {Top250Text, "Top 250:"},
                           {CollectionName, "Collection:"}};
    for (const Field& f : texts) {
        auto* label = new QLabel(page);
        label->setWordWrap(true);
        Add(f.id, label);
        // Picks the button that opens the picker for this text. Top250Text matches no case and
        // gets 0, which leaves its label without a button.
        const int button = f.id == GenresText ? kGenresButton
                           : f.id == AwardsText ? kAwardsButton
                           : f.id == CollectionName ? kCollectionButton
                           : f.id == DirectorsText ? 1003
                           : f.id == WritersText ? 1012
                           : f.id == ComposersText ? 1013 : 0;
        middle->addRow(LabelFor(f.id, f.label, page), button ? WithPickerButton(page, label, button) : label);
    }
    // This label is not given to Add and so takes no text from ShowFields. It serves to give the
    // tags button a row like the others.
    auto* tagsRow = new QLabel(page);
    middle->addRow(new QLabel(QStringLiteral("Tags:"), page), WithPickerButton(page, tagsRow, 1258));
    m_imdbBar = new CRatingBar(page);
    m_imdbBar->setMinimumSize(120, 20);
    Add(kImdbBar, m_imdbBar);
    auto* imdbText = new QLabel(page);
    Add(ImdbRatingText, imdbText);
    middle->addRow(Add(1291, new QLabel(Caption(1021, "IMDb Rating:"), page)), m_imdbBar);
    middle->addRow(QString(), imdbText);
    m_userBar = new CRatingBar(page);
    m_userBar->setMinimumSize(120, 20);
    m_userBar->SetOrangeStyle(true);
    Add(kUserBar, m_userBar);
    // The pressed value has to be in the model before UserRatingClicked runs, as the command
    // receives nothing but the model. RunFieldCommand then shows the fields again, and with them
    // the bar and the rating text.
    connect(m_userBar, &CRatingBar::ratingPressed, this, [this] {
        ReadControls();
        m_model.SetUserRating(m_userBar->GetValue());
        RunFieldCommand(UserRatingClicked);
    });
    auto* userText = new QLabel(page);
    Add(UserRatingText, userText);
    middle->addRow(Add(1294, new QLabel(QStringLiteral("My rating:"), page)), m_userBar);
    middle->addRow(QString(), userText);
    AddScoresRow(page, middle);
    auto* flags = new QHBoxLayout;
    for (auto [id, text, english] : {std::tuple{WishList, 1127, "Wish list"}, std::tuple{Own, 1126, "Own"},
                                     std::tuple{ShortList, 1085, "Short list"},
                                     std::tuple{Favourite, 3280, "Favourite"}}) {
        auto* box = new QCheckBox(Caption(text, english), page);
        Add(id, box);
        flags->addWidget(box);
    }
    middle->addRow(flags);
    auto* search = new QPushButton(QStringLiteral("Search"), page);
    Add(1031, search);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(search, 1);
    searchRow->addWidget(Add(1193, WebSourceCombo(page)));
    // The commands are plain functions on the model, so these buttons need no handler methods.
    // RunFieldCommand does the reading before and the showing after.
    for (auto [id, english, command] : {std::tuple{1034, "Swap titles", &SwapTitleAndAlsoKnownAs},
                                        std::tuple{1553, "Clear ids", &ClearIds}}) {
        auto* b = new QPushButton(QString::fromUtf8(english), page);
        Add(id, b);
        searchRow->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, command] { RunFieldCommand(command); });
    }
    middle->addRow(searchRow);
    grid->addLayout(middle, 0, 1);

    m_cover = new CCover(page);
    m_cover->SetDisplayMode(CCover::Fit);
    m_cover->SetAlignment(CCover::Centred);
    m_cover->setMinimumSize(150, 210);
    Add(kCover, m_cover);
    auto* coverBox = new QVBoxLayout;
    coverBox->addWidget(m_cover, 1);
    auto* coverButtons = new QGridLayout;
    int n = 0;
    for (auto [id, english] : {std::pair{1068, "Browse"}, std::pair{1002, "Clipboard"}, std::pair{1005, "Rotate"},
                               std::pair{1073, "Remove"}, std::pair{1004, "Update"}}) {
        auto* b = new QPushButton(QString::fromUtf8(english), page);
        Add(id, b);
        // Two columns: the five buttons take cells 0 to 4, so Update with n = 4 lands in row 2,
        // column 0.
        coverButtons->addWidget(b, n / 2, n % 2);
        ++n;
    }
    // With n = 5 the source combo takes row 2, column 1, right beside the Update button. Changing
    // the search's source changes this one, but a choice made here does not act back on the
    // search.
    coverButtons->addWidget(Add(1191, WebSourceCombo(page)), n / 2, n % 2);
    coverBox->addLayout(coverButtons);
    grid->addLayout(coverBox, 0, 2);

    auto* texts2 = new QFormLayout;
    for (auto [id, english] : {std::pair{Plot, "Plot:"}, std::pair{Tagline, "Tagline:"}}) {
        auto* edit = new QPlainTextEdit(page);
        edit->setMaximumHeight(id == Plot ? 90 : 40);
        Add(id, edit);
        texts2->addRow(LabelFor(id, english, page), edit);
    }
    grid->addLayout(texts2, 1, 1, 2, 2);
}

// Builds six fixed slots that show a moving window of the cast list. The slots hold no cast member
// themselves; ShowCastStrip fills them for the current scroll position.
void CAddDialog::BuildCastPage(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    for (int k = 0; k < 6; ++k) {
        auto* photo = new CCover(page);
        photo->SetDisplayMode(CCover::Fit);
        photo->setMinimumSize(90, 130);
        Add(CastPhotoButtons[static_cast<std::size_t>(k)], photo);
        auto* name = new QLabel(page);
        auto* character = new QLabel(page);
        auto* idText = new QLabel(page);
        // A long name or role wraps in its column instead of widening the
        // editor.
        for (QLabel* label : {name, character}) {
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        }
        // Names and roles alternate from 1298 to 1309, and the id texts follow from 1310 to 1315,
        // so the ranges do not meet. Slot 2 has 1302, 1303 and 1312. ShowCastStrip uses the same
        // formulas, and both places must change together.
        Add(1298 + 2 * k, name);
        Add(1299 + 2 * k, character);
        Add(1310 + k, idText);
        auto* web = new CIMDbButton(page);
        web->SetSource(0);
        web->setFixedSize(web->GetImage().GetWidth(), web->GetImage().GetHeight());
        Add(CastWebButtons[static_cast<std::size_t>(k)], web);
        // The cast member is worked out at the time of the click, as the strip may have scrolled
        // since the button was made. With the first visible member at 6, slot 2 opens entry 8. The
        // range check covers slots beyond the end of the list.
        connect(web, &CIMDbButton::clicked, this, [this, k] {
            const int i = m_firstVisibleCast + k;
            if (i >= 0 && i < m_model.CastIds().size())
                OpenPersonWebPage(m_model.CastIds()[i]);
        });
        auto* idRow = new QHBoxLayout;
        idRow->addWidget(idText, 1);
        idRow->addWidget(web);
        grid->addWidget(photo, 0, k);
        grid->addWidget(name, 1, k);
        grid->addWidget(character, 2, k);
        grid->addLayout(idRow, 3, k);
    }
    auto* scroll = new CFancyScrollBar(page);
    scroll->SetBackgroundColor(0xD3D3D3); // light grey
    scroll->SetStepActions(true);
    scroll->setFixedHeight(14);
    auto* left = new CLeftRightControl(page);
    auto* right = new CLeftRightControl(page);
    right->SetRightArrow();
    // The arrows take the size of their picture, or 20 by 20 when the picture is missing, so they
    // do not shrink to nothing.
    const QSize arrowSize = NamedPictureImage(QStringLiteral("IDP_ARROW_LEFT")).size();
    for (CLeftRightControl* arrow : {left, right})
        arrow->setFixedSize(arrowSize.isEmpty() ? QSize(20, 20) : arrowSize);
    auto* scrollRow = new QHBoxLayout;
    scrollRow->addWidget(Add(1180, left));
    scrollRow->addWidget(Add(kCastScroll, scroll), 1);
    scrollRow->addWidget(Add(1181, right));
    grid->addLayout(scrollRow, 4, 0, 1, 6);
    // The button exists under 1176 only after this call, which is why its caption and width are
    // set afterwards through the lookup.
    grid->addWidget(WithPickerButton(page, new QLabel(page), 1176), 5, 5);
    static_cast<QPushButton*>(GetDlgItem(1176))->setText(QStringLiteral("Edit"));
    static_cast<QPushButton*>(GetDlgItem(1176))->setFixedWidth(80);
    grid->setRowStretch(6, 1);
    // This comes last because the arrows, the scroll bar and the slots must be registered before
    // they can be connected.
    ConnectCastStrip();
}

void CAddDialog::BuildInfoPage(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    auto* left = new QFormLayout;
    // Creates and registers a combo without rows. Prepare fills them later, so the page can be
    // built before the session is open.
    auto combo = [this, page](int id, bool editable = false) {
        auto* c = new QComboBox(page);
        c->setEditable(editable);
        Add(id, c);
        return c;
    };
    left->addRow(LabelFor(MediumCombo, "Medium:", page), combo(MediumCombo));
    left->addRow(LabelFor(CaseCombo, "Case:", page), combo(CaseCombo));
    left->addRow(LabelFor(SourceCombo, "Source:", page), combo(SourceCombo));
    left->addRow(Add(1159, new QLabel(QStringLiteral("Service:"), page)), combo(ServiceCombo));
    left->addRow(Add(1183, new QLabel(QStringLiteral("Theatre:"), page)), combo(CinemaCombo));
    // The resolution is the one editable combo here. It is kept out of kCombos because its value
    // is free text and not a row number, and the methods that show and read the fields treat it
    // separately.
    left->addRow(LabelFor(Resolution, "Resolution:", page), combo(Resolution, true));
    left->addRow(LabelFor(AspectRatioCombo, "Aspect ratio:", page), combo(AspectRatioCombo));
    left->addRow(LabelFor(CodecCombo, "Codec:", page), combo(CodecCombo));
    left->addRow(LabelFor(ContainerCombo, "Container:", page), combo(ContainerCombo));
    left->addRow(LabelFor(BitDepthCombo, "Bit depth:", page), combo(BitDepthCombo));
    left->addRow(LabelFor(FrameRateCombo, "Frame rate:", page), combo(FrameRateCombo));
    left->addRow(LabelFor(ColourCombo, "Colour:", page), combo(ColourCombo));
    left->addRow(LabelFor(VideoSystemCombo, "System:", page), combo(VideoSystemCombo));
    left->addRow(LabelFor(RegionCombo, "Region:", page), combo(RegionCombo));
    left->addRow(LabelFor(HdrCombo, "HDR:", page), combo(HdrCombo));
    grid->addLayout(left, 0, 0);

    auto* right = new QFormLayout;
    const Field edits[] = {{FileSize, "File size:"}, {Location, "Location:"}, {Price, "Price:"},
                           {CustomNumber, "Custom number:"}, {EanUpc, "EAN / UPC:"},
                           {CustomField1, "Custom field 1:"}, {CustomField2, "Custom field 2:"}};
    for (const Field& f : edits) {
        auto* edit = new QLineEdit(page);
        Add(f.id, edit);
        if (f.id == Price) {
            auto* row = new QHBoxLayout;
            row->addWidget(edit);
            row->addWidget(Add(EditorId::CurrencySymbol, new QLabel(page)));
            right->addRow(LabelFor(f.id, f.label, page), row);
        } else if (f.id == Location) {
            right->addRow(LabelFor(f.id, f.label, page), WithPicker(page, f.id));
            // The media buttons are added inside the loop so that their rows follow directly below
            // the location and before the price.
            BuildMediaButtons(page, right);
        } else {
            right->addRow(LabelFor(f.id, f.label, page), edit);
        }
    }
    for (auto [id, english] : {std::pair{AudioStreamsText, "Audio:"}, std::pair{SpokenLanguagesText, "Languages:"},
                               std::pair{SubtitleLanguagesText, "Subtitles:"}}) {
        auto* label = new QLabel(page);
        label->setWordWrap(true);
        Add(id, label);
        const int button = id == AudioStreamsText ? kAudioButton
                           : id == SpokenLanguagesText ? kSpokenButton : kSubtitlesButton;
        right->addRow(LabelFor(id, english, page), WithPickerButton(page, label, button));
    }
    auto* comments = new QPlainTextEdit(page);
    comments->setMaximumHeight(80);
    Add(Comments, comments);
    right->addRow(LabelFor(Comments, "Comments:", page), comments);
    grid->addLayout(right, 0, 1);

    auto* features = new QGridLayout;
    int n = 0;
    for (auto [id, text] : {std::pair{Menu, 2500}, std::pair{Extras, 2501}, std::pair{ThreeD, 2503},
                            std::pair{SideBySide, 2504}, std::pair{TwoDAndThreeD, 2505}, std::pair{OverUnder, 2507},
                            std::pair{DBox, 2506}, std::pair{Trailers, 2512}, std::pair{Commentary, 2513},
                            std::pair{AlternativeEndings, 2514}, std::pair{CutScenes, 2515},
                            std::pair{BehindTheScenes, 2516}}) {
        auto* box = new QCheckBox(GetText(text, true), page);
        Add(id, box);
        // Four boxes to a row: the twelve boxes fill three rows, and the box with n = 5 stands in
        // row 1, column 1.
        features->addWidget(box, n / 4, n % 4);
        ++n;
    }
    grid->addLayout(features, 1, 0, 1, 2);
    grid->setRowStretch(2, 1);
}

void CAddDialog::BuildImagesPage(QWidget* page)
{
    auto* box = new QVBoxLayout(page);
    m_backdrop = new CCover(page);
    m_backdrop->SetDisplayMode(CCover::Fit);
    m_backdrop->SetAlignment(CCover::Centred);
    m_backdrop->setMinimumSize(400, 225);
    Add(kBackdrop, m_backdrop);
    box->addWidget(m_backdrop, 1);
    auto* labels = new QHBoxLayout;
    // Both labels start empty. ShowPictures writes the size of the backdrop into the first and its
    // file into the second.
    labels->addWidget(Add(1562, new QLabel(page)));
    labels->addWidget(Add(1563, new QLabel(page)));
    box->addLayout(labels);
    auto* buttons = new QHBoxLayout;
    for (auto [id, english] : {std::pair{1070, "Browse"}, std::pair{1007, "Clipboard"}, std::pair{1074, "Remove"},
                               std::pair{1018, "Mirror"}, std::pair{1016, "Update"}}) {
        auto* b = new QPushButton(QString::fromUtf8(english), page);
        Add(id, b);
        buttons->addWidget(b);
    }
    box->addLayout(buttons);
}

void CAddDialog::Prepare()
{
    // The old rows are cleared first, so that a second call does not double them. The rows must
    // keep the model's order, because ShowFields and ReadControls exchange row indexes and not
    // values.
    for (EditorCombo c : kCombos) {
        auto* combo = static_cast<QComboBox*>(GetDlgItem(ComboControlId(c)));
        combo->clear();
        for (const ComboRow& row : m_model.Rows(c))
            combo->addItem(row.text, row.value);
    }
    auto* resolution = static_cast<QComboBox*>(GetDlgItem(Resolution));
    resolution->clear();
    for (const ComboRow& row : m_model.Rows(EditorCombo::Resolution))
        resolution->addItem(row.text);
    // The session is opened before the start tab and the fields are taken from the model.
    m_session.Open();
    TranslateLabels();
    // The tab is set directly and not through SelectTab. That method reads the controls first,
    // which at this point would put their old or empty contents into the model just opened.
    m_tabs->SetCurSel(m_model.StartOnSecondTab() ? 1 : 0);
    m_pages->setCurrentIndex(m_tabs->GetCurSel());
    ShowFields();
}

int CAddDialog::CurrentTab() const
{
    return m_pages->currentIndex();
}

void CAddDialog::SelectTab(int tab)
{
    // The controls are read before the change, so Refresh computes the new tab's display from what
    // the user has just entered. The tab strip is set as well, since calls from the keyboard have
    // not moved it.
    ReadControls();
    m_tabs->SetCurSel(tab);
    m_pages->setCurrentIndex(tab);
    m_shownPhotoKeys.fill(QString()); // the photos are loaded again
    Refresh();
}

void CAddDialog::ShowFields()
{
    // While this flag is set ReadControls returns at once. Otherwise a read set off halfway
    // through the filling would copy fields not yet shown back over the model's values.
    m_showing = true;
    for (int id : m_ids) {
        QWidget* control = GetDlgItem(id);
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            edit->setText(m_model.Text(id));
        else if (auto* text = qobject_cast<QPlainTextEdit*>(control))
            text->setPlainText(m_model.Text(id));
        else if (auto* box = qobject_cast<QCheckBox*>(control))
            box->setChecked(m_model.Checked(id));
        else if (auto* label = qobject_cast<QLabel*>(control); label && m_model.HasText(id))
            label->setText(m_model.Text(id));
    }
    for (EditorCombo c : kCombos)
        static_cast<QComboBox*>(GetDlgItem(ComboControlId(c)))->setCurrentIndex(m_model.ComboRowOf(c));
    // The text is set after the combos and apart from them, as a resolution need not be among the
    // listed rows.
    static_cast<QComboBox*>(GetDlgItem(Resolution))->setEditText(m_model.GetResolution());
    m_imdbBar->SetValue(m_model.ImdbBarValue());
    m_imdbBar->SetGreenStyle(m_model.ImdbBarGreen());
    m_userBar->SetValue(m_model.UserBarValue());
    ShowScores();
    ShowPictures();
    m_shownPhotoKeys.fill(QString());
    // The flag has to be cleared before Refresh, and the photo keys emptied, so that the cast
    // strip loads its photos anew for what may be another movie.
    m_showing = false;
    Refresh();
}

void CAddDialog::ShowPictures()
{
    const EditorPictures& pictures = m_session.Pictures();
    // A default cover and a missing backdrop are shown as empty pictures. The flags decide this,
    // whatever picture the session still holds.
    m_cover->SetImage(pictures.coverIsDefault ? Picture() : pictures.cover);
    m_backdrop->SetImage(pictures.noBackdrop ? Picture() : pictures.backdrop);
    m_cover->Refresh();
    m_backdrop->Refresh();
    QString size = GetText(1114, true);
    QString file = GetText(3262, true);
    // Without a backdrop both labels keep their bare captions. With one, a picture of 1920 by 1080
    // adds ": 1920 x 1080", and movie 42 adds the backdrops folder followed by "/000042.jpg".
    if (!pictures.noBackdrop) {
        size += QStringLiteral(": %1 x %2").arg(pictures.backdrop.GetWidth()).arg(pictures.backdrop.GetHeight());
        file += QStringLiteral(": ") + GetBackdropsFolder() + QString::asprintf("/%06d.jpg", m_model.MovieId());
    }
    static_cast<QLabel*>(GetDlgItem(1562))->setText(size);
    static_cast<QLabel*>(GetDlgItem(1563))->setText(file);
}

// Copies the contents of edits, boxes and combos into the model, whichever tab they are on. Labels
// are left out, as their texts only ever go from the model to the screen. Handlers call this
// before they use the model, since it may lag behind the widgets.
void CAddDialog::ReadControls()
{
    if (m_showing)
        return;
    for (int id : m_ids) {
        QWidget* control = GetDlgItem(id);
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            m_model.SetText(id, edit->text());
        } else if (auto* text = qobject_cast<QPlainTextEdit*>(control)) {
            m_model.SetText(id, text->toPlainText());
        } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
            m_model.SetChecked(id, box->isChecked());
        }
    }
    // Qt gives -1 for a combo without a selected row, and that is passed on to the model too.
    for (EditorCombo c : kCombos)
        m_model.SelectComboRow(c, static_cast<QComboBox*>(GetDlgItem(ComboControlId(c)))->currentIndex());
    m_model.SetResolution(static_cast<QComboBox*>(GetDlgItem(Resolution))->currentText());
    m_model.SetUserBarValue(m_userBar->GetValue());
}

void CAddDialog::ShowCastStrip(const EditorDisplayState& state)
{
    // Refresh passes the wished position in and the computed state gives back the one that
    // applies. It is stored here because the web buttons add their slot number to it.
    m_firstVisibleCast = state.firstVisibleCast;
    for (int k = 0; k < 6; ++k) {
        const CastSlotDisplay& slot = state.castSlots[static_cast<std::size_t>(k)];
        for (int id : {1298 + 2 * k, 1299 + 2 * k, 1310 + k})
            GetDlgItem(id)->setVisible(slot.visible);
        auto* web = static_cast<CIMDbButton*>(GetDlgItem(CastWebButtons[static_cast<std::size_t>(k)]));
        web->setVisible(slot.visible && slot.webButtonVisible);
        web->SetSource(slot.webSource == WebSource::Tmdb ? 1 : 0);
        web->SetTooltip(slot.webTooltip, 300, 5000);
        static_cast<QLabel*>(GetDlgItem(1298 + 2 * k))->setText(slot.name);
        static_cast<QLabel*>(GetDlgItem(1299 + 2 * k))->setText(slot.character);
        static_cast<QLabel*>(GetDlgItem(1310 + k))->setText(slot.idText);
        auto* photo = static_cast<CCover*>(GetDlgItem(CastPhotoButtons[static_cast<std::size_t>(k)]));
        photo->setVisible(slot.visible);
        photo->SetHandCursor(slot.isMember);
        QString& shown = m_shownPhotoKeys[static_cast<std::size_t>(k)];
        // Refresh runs on every key typed, so a photo is loaded from disk only when the slot's key
        // differs from the one last shown. Callers that need a fresh load empty the keys first. An
        // empty key is not skipped, so that an unused slot has its old picture removed.
        if (shown == slot.photoKey && !shown.isEmpty())
            continue;
        shown = slot.photoKey;
        // A photo that cannot be loaded shows nothing and is kept: it may be
        // the user's own.
        const QString path = GetActorsFolder() + QChar('/') + slot.photoKey + QStringLiteral(".jpg");
        if (slot.photoKey.isEmpty() || !photo->LoadFile(path))
            photo->SetImage(Picture());
        photo->Refresh();
    }
    GetDlgItem(kCastScroll)->setEnabled(state.castScrollEnabled);
    ShowCastScrollPosition();
}

// Runs a command that may change several fields at once. Reading first keeps the latest input from
// being lost, because ShowFields afterwards overwrites the widgets with the model's values.
void CAddDialog::RunFieldCommand(void (*command)(MovieEditorModel&))
{
    ReadControls();
    command(m_model);
    ShowFields();
}

// Only the display state is refreshed here and the fields are not shown again, so the edit being
// typed in normally keeps its text and cursor.
void CAddDialog::OnUserEdit()
{
    ReadControls();
    Refresh();
}

// Collects what the display depends on, has ComputeEditorDisplay work out the state, and applies
// it. It does not read the controls, so callers have to bring the model up to date first.
void CAddDialog::Refresh()
{
    EditorDisplayInputs inputs = EditorDisplayInputs::Probe(m_model, CurrentTab());
    inputs.firstVisibleCast = m_firstVisibleCast;
    inputs.coverIsDefault = m_session.Pictures().coverIsDefault;
    inputs.noBackdrop = m_session.Pictures().noBackdrop;
    const EditorDisplayState state = ComputeEditorDisplay(m_model, inputs);
    for (auto it = state.controls.begin(); it != state.controls.end(); ++it) {
        QWidget* control = GetDlgItem(it.key());
        if (!control)
            continue;
        const ControlDisplay& d = it.value();
        // Each property is optional. One that is not set leaves the control as it is, which
        // differs from setting it to false.
        if (d.enabled)
            control->setEnabled(*d.enabled);
        if (d.visible)
            control->setVisible(*d.visible);
        if (d.readOnly) {
            if (auto* edit = qobject_cast<QLineEdit*>(control))
                edit->setReadOnly(*d.readOnly);
            else if (auto* text = qobject_cast<QPlainTextEdit*>(control))
                text->setReadOnly(*d.readOnly);
        }
        // An empty text leaves a button's caption standing but does clear a label. An edit is
        // written only when its text differs, because setText would move the cursor to the end
        // even for the same text.
        if (d.text) {
            if (auto* label = qobject_cast<QLabel*>(control))
                label->setText(*d.text);
            else if (auto* button = qobject_cast<QPushButton*>(control))
                button->setText(d.text->isEmpty() ? button->text() : *d.text);
            else if (auto* edit = qobject_cast<QLineEdit*>(control); edit && edit->text() != *d.text)
                edit->setText(*d.text);
        }
    }
    // This comes after the loop because the computed state may have enabled these buttons. It only
    // ever disables: kNext asks the session about a step of 1, kPrevious about -1.
    for (int id : {kPrevious, kNext})
        if (!m_session.CanStep(id == kNext ? 1 : -1))
            GetDlgItem(id)->setEnabled(false);
    // Search and the pictures' Update fetch from the web: without a web
    // search they are not offered.
    if (!m_search)
        for (int id : {1031, 1004, 1016})
            GetDlgItem(id)->setEnabled(false);
    m_userBar->SetEditable(state.userBarClickable);
    m_imdbBar->SetGreenStyle(state.imdbBarGreen);
    ShowCastStrip(state);
    setWindowTitle(state.windowCaption);
}

void CAddDialog::OnOk()
{
    EndWithOk(false);
}

// Stops a command while one of the four number edits holds a value its check refuses, and returns
// true in that case. OK, adding, next and previous call it before they read the controls, so the
// command does not go ahead with such a value. Cancel does not ask, so the user can always leave.
bool CAddDialog::RefuseUnfinishedNumbers()
{
    for (int id : {Year, Minutes, Hours, MinutesPart}) {
        auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(id));
        // A hidden edit is passed over, since the user could not be sent to it to correct the
        // value.
        if (edit && !edit->isHidden() && IsNumberEditRefused(edit)) {
            // The number edits are on the first tab, which has to be in front before one of them
            // can take the focus.
            SelectTab(0);
            edit->setFocus();
            edit->selectAll();
            QApplication::beep();
            return true;
        }
    }
    return false;
}

void CAddDialog::EndWithOk(bool actorClicked)
{
    if (RefuseUnfinishedNumbers())
        return;
    ReadControls();
    // The session gives a result code only when the dialog may close. Without one the dialog stays
    // open with the user's input in place.
    if (const std::optional<int> code = m_session.Ok(actorClicked))
        done(*code);
}

void CAddDialog::OnCancelCommand()
{
    done(m_session.Cancel());
}

void CAddDialog::reject()
{
    // Qt calls this for the Escape key and for closing the window. It takes the same way as the
    // Cancel button, so the session learns of the cancelling and chooses the result code in both
    // cases.
    done(m_session.Cancel());
}

void CAddDialog::OnAddAndContinue()
{
    if (RefuseUnfinishedNumbers())
        return;
    ReadControls();
    // When the movie was not added, the fields stay as they are for another attempt.
    if (!m_session.AddAndContinue())
        return;
    // SelectTab would read the controls here and carry the texts of the movie just added into the
    // model of the next one. The tab is therefore set directly, and ShowFields then fills the
    // widgets from the model.
    m_tabs->SetCurSel(0);
    m_pages->setCurrentIndex(0);
    ShowFields();
    GetDlgItem(Title)->setFocus();
}

void CAddDialog::OnNext()
{
    if (RefuseUnfinishedNumbers())
        return;
    ReadControls();
    // The fields are shown again only when the session has really moved to another movie. After a
    // failed step the widgets still hold the user's input.
    if (m_session.Next())
        ShowFields();
}

void CAddDialog::OnPrevious()
{
    if (RefuseUnfinishedNumbers())
        return;
    ReadControls();
    if (m_session.Previous())
        ShowFields();
}

void CAddDialog::OnClearAll()
{
    ReadControls();
    m_session.ClearAll();
    ShowFields();
}

void CAddDialog::NextTab()
{
    // The remainder wraps around: with four pages, tab 3 leads to (3 + 1) % 4 = 0.
    SelectTab((CurrentTab() + 1) % m_pages->count());
}

void CAddDialog::PreviousTab()
{
    // The page count is added first because the remainder of a negative number is negative in C++.
    // From tab 0 this gives (0 + 4 - 1) % 4 = 3, where the plain step would give -1.
    SelectTab((CurrentTab() + m_pages->count() - 1) % m_pages->count());
}

// Starts a search when the focus is in a filled title or id edit, and tells whether it did. On
// false the caller lets the Enter key go on, so it can still press the default button OK. A
// read-only or locked movie is not searched for, nor is one without a search function.
bool CAddDialog::SearchFromFocusedField()
{
    ReadControls();
    if (m_model.ReadOnly() || m_model.Checked(Locked) || !m_search)
        return false;
    QWidget* focus = focusWidget();
    const bool onTitle = focus == GetDlgItem(Title) && !m_model.GetTitle().isEmpty();
    const bool onId = focus == GetDlgItem(SearchId) && !m_model.Text(SearchId).isEmpty();
    if (!onTitle && !onId)
        return false;
    m_search();
    return true;
}

void CAddDialog::showEvent(QShowEvent* event)
{
    // The keys are caught at the application, because key events go to the focused child and not
    // to the dialog. The filter is taken off again on hiding, so a hidden dialog does not look at
    // every event of the program.
    qApp->installEventFilter(this);
    CTabbedDialog::showEvent(event);
}

void CAddDialog::hideEvent(QHideEvent* event)
{
    qApp->removeEventFilter(this);
    CTabbedDialog::hideEvent(event);
}

bool CAddDialog::eventFilter(QObject* watched, QEvent* event)
{
    auto* target = qobject_cast<QWidget*>(watched);
    // The filter sees the events of the whole application, so only key presses for this dialog or
    // its children are handled. isAncestorOf does not count widgets in other windows, so a dialog
    // opened from here keeps its own keys.
    if (event->type() != QEvent::KeyPress || !target || (target != this && !isAncestorOf(target)))
        return CTabbedDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    if (ctrl && key->key() == Qt::Key_Tab) {
        NextTab();
        return true;
    }
    // Qt reports Tab together with Shift as Key_Backtab, so this is the test for Ctrl+Shift+Tab.
    if (ctrl && key->key() == Qt::Key_Backtab) {
        PreviousTab();
        return true;
    }
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && SearchFromFocusedField())
        return true;
    if (key->key() == Qt::Key_PageDown || key->key() == Qt::Key_PageUp) {
        const int button = key->key() == Qt::Key_PageDown ? kNext : kPrevious;
        // The keys obey the state of the buttons, so they cannot step where Refresh has disabled
        // the button. The key is used up even then, and so a text edit does not scroll with it.
        if (GetDlgItem(button)->isEnabled())
            button == kNext ? OnNext() : OnPrevious();
        return true;
    }
    return CTabbedDialog::eventFilter(watched, event);
}
