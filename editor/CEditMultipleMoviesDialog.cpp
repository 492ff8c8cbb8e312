#include "editor/CEditMultipleMoviesDialog.h"

#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "collection/DateTexts.h"
#include "collection/FieldTexts.h"
#include "collection/MovieStore.h"
#include "editor/model/EditorComboTables.h"
#include "ui/CCoverFlow.h"
#include "ui/CRatingBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int kServiceSource = 13;
constexpr int kCaptionText = 1150; // the dialog's caption, in translation files only

QComboBox* ComboOf(EditorCombo kind, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    const ComboRows rows = BuildComboRows(kind);
    for (int row = 0; row < static_cast<int>(rows.size()); ++row)
        combo->addItem(rows[row].text, ValueOfRow(rows, row));
    return combo;
}

void SelectValue(QComboBox* combo, EditorCombo kind, qint32 value)
{
    combo->setCurrentIndex(RowOfValue(kind, BuildComboRows(kind), value));
}

} // namespace

CEditMultipleMoviesDialog::CEditMultipleMoviesDialog(QWidget* parent)
    : QDialog(parent)
{
    Build();
}

QLabel* CEditMultipleMoviesDialog::AddLabel(quint32 mark, int number, const char* caption)
{
    auto* label = new QLabel(QString::fromUtf8(caption), this);
    LanguageTable::Instance().TranslateControl(label, number);
    m_labels.insert(mark, label);
    return label;
}

void CEditMultipleMoviesDialog::Build()
{
    m_filling = true;
    auto* outer = new QVBoxLayout(this);
    m_covers = new CCoverFlow(this);
    m_covers->setMinimumHeight(150);
    outer->addWidget(m_covers);

    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    int row = 0;
    int column = 0;
    auto place = [&](quint32 mark, int number, const char* caption, QWidget* field) {
        grid->addWidget(AddLabel(mark, number, caption), row, column);
        grid->addWidget(field, row, column + 1);
        if (column == 0) {
            column = 2;
        } else {
            column = 0;
            ++row;
        }
    };
    auto markOnIndex = [this](QComboBox* combo, quint32 mark) {
        connect(combo, qOverload<int>(&QComboBox::activated), this, [this, mark] { Mark(mark); });
    };

    source = ComboOf(EditorCombo::Source, this);
    service = ComboOf(EditorCombo::Service, this);
    m_system = ComboOf(EditorCombo::VideoSystem, this);
    m_region = ComboOf(EditorCombo::Region, this);
    codec = ComboOf(EditorCombo::Codec, this);
    container = ComboOf(EditorCombo::Container, this);
    m_medium = ComboOf(EditorCombo::Medium, this);
    m_case = ComboOf(EditorCombo::Case, this);
    m_aspect = ComboOf(EditorCombo::AspectRatio, this);
    m_resolution = ComboOf(EditorCombo::Resolution, this);
    m_resolution->setEditable(true);
    m_collection = new QComboBox(this);
    m_collection->addItem(GetText(SharedText::NotSpecified), -1);
    const MovieStore& s = Store();
    for (int i = 0; i < s.collectionNames.size() && i < s.collectionIds.size(); ++i)
        m_collection->addItem(s.collectionNames[i], s.collectionIds.Signed(i));

    place(MarkSource, 1017, "Source:", source);
    place(MarkService, 1159, "Service:", service);
    place(MarkSystem, 1118, "System:", m_system);
    place(MarkRegion, 1119, "Region:", m_region);
    place(MarkCodec, 1113, "Codec:", codec);
    place(MarkContainer, 1165, "Container:", container);
    place(MarkMedium, 1016, "Medium:", m_medium);
    place(MarkCase, 1098, "Case:", m_case);
    place(MarkAspectRatio, 1112, "Aspect ratio:", m_aspect);
    place(MarkResolution, 1114, "Resolution:", m_resolution);
    markOnIndex(source, MarkSource);
    markOnIndex(service, MarkService);
    markOnIndex(m_system, MarkSystem);
    markOnIndex(m_region, MarkRegion);
    markOnIndex(codec, MarkCodec);
    markOnIndex(container, MarkContainer);
    markOnIndex(m_medium, MarkMedium);
    markOnIndex(m_case, MarkCase);
    markOnIndex(m_aspect, MarkAspectRatio);
    markOnIndex(m_resolution, MarkResolution);
    markOnIndex(m_collection, MarkCollection);
    connect(m_resolution, &QComboBox::editTextChanged, this, [this] { Mark(MarkResolution); });
    connect(source, qOverload<int>(&QComboBox::activated), this, [this] { ShowServiceByState(); });

    location = new QLineEdit(this);
    price = new QLineEdit(this);
    playCount = new QSpinBox(this);
    playCount->setRange(0, 9999);
    m_lastPlayed = new QDateEdit(this);
    m_lastPlayed->setCalendarPopup(true);
    m_lastPlayedText = new QLabel(this);
    auto* lastPlayedBox = new QWidget(this);
    auto* lastPlayedLayout = new QHBoxLayout(lastPlayedBox);
    lastPlayedLayout->setContentsMargins(0, 0, 0, 0);
    lastPlayedLayout->addWidget(m_lastPlayedText, 1);
    lastPlayedLayout->addWidget(m_lastPlayed);
    place(MarkLocation, 1032, "Location:", location);
    place(MarkPrice, 1136, "Price:", price);
    place(MarkWatchCount, 1174, "Play count:", playCount);
    place(MarkLastPlayed, 1175, "Last played:", lastPlayedBox);
    place(MarkCollection, 3263, "Collection:", m_collection);
    m_rating = new CRatingBar(this);
    m_rating->setMinimumSize(180, 22);
    m_rating->SetOrangeStyle(true);
    m_rating->SetEditable(true);
    m_ratingText = new QLabel(this);
    auto* ratingBox = new QWidget(this);
    auto* ratingLayout = new QHBoxLayout(ratingBox);
    ratingLayout->setContentsMargins(0, 0, 0, 0);
    ratingLayout->addWidget(m_rating);
    ratingLayout->addWidget(m_ratingText, 1);
    place(MarkRating, 1075, "Rating:", ratingBox);
    if (column != 0) {
        column = 0;
        ++row;
    }
    m_comments = new QPlainTextEdit(this);
    m_comments->setMaximumHeight(60);
    grid->addWidget(AddLabel(MarkComments, 1043, "Comments:"), row, 0);
    grid->addWidget(m_comments, row, 1, 1, 3);
    ++row;

    connect(location, &QLineEdit::textEdited, this, [this] { Mark(MarkLocation); });
    connect(price, &QLineEdit::textEdited, this, [this] { Mark(MarkPrice); });
    connect(m_comments, &QPlainTextEdit::textChanged, this, [this] { Mark(MarkComments); });
    connect(playCount, qOverload<int>(&QSpinBox::valueChanged), this, [this] { Mark(MarkWatchCount); });
    connect(m_lastPlayed, &QDateEdit::dateChanged, this, [this](QDate date) {
        if (m_filling)
            return;
        m_values.lastPlayed = date.toString(QStringLiteral("yyyyMMdd"));
        m_lastPlayedText->setText(FormatDateText(m_values.lastPlayed, false));
        Mark(MarkLastPlayed);
    });
    connect(m_rating, &CRatingBar::ratingPressed, this, [this] {
        m_values.userRating = m_rating->GetValue();
        m_ratingText->setText(FormatRating(m_values.userRating / 10.0, false, 0));
        Mark(MarkRating);
    });

    // The check boxes: each is its own label.
    auto* boxes = new QGridLayout;
    outer->addLayout(boxes);
    auto box = [&](quint32 mark, int number, const char* caption, int at) {
        auto* check = new QCheckBox(QString::fromUtf8(caption), this);
        LanguageTable::Instance().TranslateControl(check, number);
        boxes->addWidget(check, at / 3, at % 3);
        if (mark != 0) {
            m_labels.insert(mark, check);
            connect(check, &QCheckBox::clicked, this, [this, mark] { Mark(mark); });
        }
        return check;
    };
    m_wish = box(MarkWishList, 1127, "Wish List", 0);
    m_own = box(MarkOwn, 1126, "Own", 1);
    m_shortList = box(MarkShortList, 1085, "Short List", 2);
    m_favourite = box(MarkFavourite, 3280, "Favorite", 3);
    lock = box(MarkLock, 1140, "Lock for changes.", 4);
    swap = box(0, 1152, "Swap Title and Alternative Title.", 5);
    m_menus = box(MarkFeatures, 2500, "Menus", 6);
    m_extras = box(0, 2501, "Extras", 7);
    connect(m_extras, &QCheckBox::clicked, this, [this] { Mark(MarkFeatures); });
    m_labels.insert(MarkSwap, swap);
    connect(swap, &QCheckBox::clicked, this, [this](bool on) {
        m_marks = on ? (m_marks | MarkSwap) : (m_marks & ~MarkSwap);
        SetLabelMarked(MarkSwap, on);
        if (on)
            okButton->setEnabled(true);
    });

    auto* info = new QLabel(QStringLiteral("Info: Only the changed properties (marked in red) are updated when clicking OK."), this);
    LanguageTable::Instance().TranslateControl(info, 1151);
    outer->addWidget(info);
    auto* buttons = new QDialogButtonBox(this);
    okButton = buttons->addButton(QStringLiteral("Apply changes to Selected Movies"), QDialogButtonBox::AcceptRole);
    LanguageTable::Instance().TranslateControl(okButton, 1153);
    okButton->setEnabled(false);
    QPushButton* cancel = buttons->addButton(GetText(SharedText::Cancel), QDialogButtonBox::RejectRole);
    (void)cancel;
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    outer->addWidget(buttons);
    m_filling = false;
}

void CEditMultipleMoviesDialog::SetSelection(const QList<int>& movies)
{
    m_selection += movies;
    Fill();
}

void CEditMultipleMoviesDialog::Fill()
{
    if (m_selection.isEmpty())
        return;
    m_filling = true;
    m_values = ReadMultiEditValues(m_selection.first());
    m_marks = 0;
    for (QWidget* label : std::as_const(m_labels))
        label->setStyleSheet(QString());
    source->setCurrentIndex(m_values.source);
    SelectValue(service, EditorCombo::Service, m_values.service);
    SelectValue(m_system, EditorCombo::VideoSystem, m_values.videoSystem);
    SelectValue(m_region, EditorCombo::Region, m_values.region);
    SelectValue(codec, EditorCombo::Codec, m_values.codec);
    SelectValue(container, EditorCombo::Container, m_values.container * 100); // rows hold container x 100
    SelectValue(m_medium, EditorCombo::Medium, m_values.medium);
    SelectValue(m_case, EditorCombo::Case, m_values.caseType);
    SelectValue(m_aspect, EditorCombo::AspectRatio, m_values.aspectRatio);
    m_resolution->setCurrentIndex(-1);
    m_resolution->lineEdit()->setText(m_values.resolution);
    m_collection->setCurrentIndex(std::max(m_collection->findData(m_values.collectionId), 0));
    location->setText(m_values.location);
    m_comments->setPlainText(m_values.comments);
    price->clear();
    playCount->setValue(m_values.watchCount);
    m_lastPlayedText->setText(FormatDateText(m_values.lastPlayed, false));
    const QDate played = QDate::fromString(m_values.lastPlayed, QStringLiteral("yyyyMMdd"));
    m_lastPlayed->setDate(played.isValid() ? played : QDate::currentDate());
    m_rating->SetValue(m_values.userRating);
    m_ratingText->setText(FormatRating(m_values.userRating / 10.0, false, 0));
    m_wish->setChecked(m_values.wishList);
    m_own->setChecked(m_values.own);
    m_shortList->setChecked(m_values.shortList);
    m_favourite->setChecked(m_values.favourite);
    lock->setChecked(m_values.lock);
    swap->setChecked(false);
    m_menus->setChecked(m_values.menus);
    m_extras->setChecked(m_values.extras);
    ShowServiceByState();
    m_covers->SetItems(QVector<int>(m_selection.begin(), m_selection.end()));
    QString caption = QStringLiteral("Edit Multiple Movies");
    if (LanguageTable::Instance().GetText(kCaptionText) != QStringLiteral("???") && !GetText(kCaptionText).isEmpty())
        caption = GetText(kCaptionText);
    setWindowTitle(caption + QStringLiteral(" (%1)").arg(m_selection.size()));
    m_filling = false;
}

void CEditMultipleMoviesDialog::ShowServiceByState()
{
    const bool shown = source->currentIndex() == kServiceSource;
    service->setVisible(shown);
    if (QWidget* label = m_labels.value(MarkService))
        label->setVisible(shown);
}

void CEditMultipleMoviesDialog::SetLabelMarked(quint32 mark, bool on)
{
    if (QWidget* label = m_labels.value(mark))
        label->setStyleSheet(on ? QStringLiteral("font-weight: bold; color: rgb(255, 0, 0);") : QString());
}

void CEditMultipleMoviesDialog::Mark(quint32 mark)
{
    if (m_filling)
        return;
    m_marks |= mark;
    SetLabelMarked(mark, true);
    okButton->setEnabled(true);
}

void CEditMultipleMoviesDialog::ReadControls()
{
    MultiEditValues& v = m_values;
    v.source = std::max(source->currentIndex(), 0);
    v.service = service->currentData().toInt();
    v.videoSystem = std::max(m_system->currentIndex(), 0);
    v.region = std::max(m_region->currentIndex(), 0);
    v.codec = codec->currentData().toInt();
    v.container = container->currentData().toInt() / 100;
    v.medium = std::max(m_medium->currentIndex(), 0);
    v.caseType = std::max(m_case->currentIndex(), 0);
    v.aspectRatio = m_aspect->currentData().toInt();
    v.resolution = m_resolution->currentText();
    v.collectionId = m_collection->currentData().toInt();
    v.location = location->text();
    v.comments = m_comments->toPlainText().replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                     .replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    v.price = price->text();
    v.watchCount = playCount->value();
    v.wishList = m_wish->isChecked();
    v.own = m_own->isChecked();
    v.shortList = m_shortList->isChecked();
    v.favourite = m_favourite->isChecked();
    v.lock = lock->isChecked();
    v.swap = swap->isChecked();
    v.menus = m_menus->isChecked();
    v.extras = m_extras->isChecked();
}

void CEditMultipleMoviesDialog::accept()
{
    ReadControls();
    if (ApplyMultipleMoviesEdit(m_selection, m_values, m_marks) > 0)
        QDialog::accept();
    else
        QDialog::reject();
}
