/*
 * Walks the user through pairs of movies that may be duplicates and removes the unwanted ones at
 * the end. OnFindDuplicates creates m_finder from the ticked criteria; after that ShowNextPair and
 * OnAnswer alternate until NextPair has nothing more, and Finish removes, reports and closes. A
 * non-null m_finder means that a pass is running: the criteria are then fixed, answers count, and
 * closing the dialog ends the pass through Finish.
 */
#include "editor/CDuplicatesDialog.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "collection/FieldTexts.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "editor/model/PathShortening.h"
#include "ui/CCoverFlow.h"
#include "ui/FancyMessageBox.h"
#include "ui/NamedPictures.h"
#include "platform/UiColors.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr unsigned kInformation = 0x40;
constexpr int kLocationWidth = 72;
constexpr int kFieldWidth = 160;

// Returns the control it was given, with its own type, so that creating, translating and storing
// it fit in one expression.
template <typename W>
W* Translated(W* control, int number)
{
    LanguageTable::Instance().TranslateControl(control, number);
    return control;
}

} // namespace

CDuplicatesDialog::CDuplicatesDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Find Duplicate Movies"));
    LanguageTable::Instance().TranslateControl(this, 6200);
    auto* outer = new QVBoxLayout(this);
    auto* sides = new QGridLayout;
    outer->addLayout(sides);
    m_leftCovers = new CCoverFlow(this);
    m_rightCovers = new CCoverFlow(this);
    for (CCoverFlow* covers : {m_leftCovers, m_rightCovers}) {
        covers->setMinimumSize(220, 150);
        covers->SetItems({-1});
    }
    m_exclamation = new QLabel(this);
    m_exclamation->setAlignment(Qt::AlignCenter);
    sides->addWidget(m_leftCovers, 0, 0, 1, 2);
    sides->addWidget(m_exclamation, 0, 2);
    sides->addWidget(m_rightCovers, 0, 3, 1, 2);
    // The order is a contract with ShowSide, which writes the fields by index: captions[3] is the
    // location, and so is fields[3]. The grid row is one higher, since row 0 holds the covers.
    const std::array<std::pair<int, const char*>, 7> captions{{{1077, "Number:"},
                                                               {3256, "IMDb Id:"},
                                                               {1011, "Title:"},
                                                               {1032, "Location:"},
                                                               {1099, "File size:"},
                                                               {1024, "Runtime"},
                                                               {1114, "Resolution:"}}};
    const QString labelStyle = QStringLiteral("font-weight: bold; color: %1;")
                                   .arg(ColorFromColorRef(static_cast<unsigned int>(Settings().LabelsColor)).name());
    for (int row = 0; row < 7; ++row) {
        for (int side = 0; side < 2; ++side) {
            auto* label = Translated(new QLabel(QString::fromUtf8(captions[row].second), this), captions[row].first);
            label->setStyleSheet(labelStyle);
            auto* field = new QLabel(this);
            field->setTextFormat(Qt::PlainText);
            field->setMinimumWidth(kFieldWidth);
            // A long location breaks after its folder separators.
            if (row == 3)
                field->setWordWrap(true);
            // side * 3 puts the left caption and field in columns 0 and 1 and the right ones in 3
            // and 4. Column 2 is left to the exclamation mark.
            sides->addWidget(label, row + 1, side * 3);
            sides->addWidget(field, row + 1, side * 3 + 1);
            (side == 0 ? leftFields : rightFields)[row] = field;
        }
    }
    for (int side = 0; side < 2; ++side) {
        auto* note = Translated(new QLabel(QStringLiteral("Lock for changes."), this), 1140);
        note->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
        note->hide();
        sides->addWidget(note, 8, side * 3 + 1);
        (side == 0 ? leftFields : rightFields)[7] = note;
    }
    auto* choices = new QHBoxLayout;
    outer->addLayout(choices);
    keepLeft = Translated(new QPushButton(QStringLiteral("Keep this one"), this), 6202);
    keepBoth = Translated(new QPushButton(QStringLiteral("Keep Both"), this), 6203);
    keepRight = Translated(new QPushButton(QStringLiteral("Keep this one"), this), 6202);
    for (QPushButton* button : {keepLeft, keepBoth, keepRight}) {
        // There is nothing to answer until ShowNextPair has put up a pair.
        button->setEnabled(false);
        // With autoDefault on, a choice button that has the focus would become the dialog's
        // default button and Enter would answer for the pair.
        button->setAutoDefault(false);
        choices->addWidget(button);
    }
    connect(keepLeft, &QPushButton::clicked, this, [this] { OnAnswer(DuplicateAnswer::KeepLeft); });
    connect(keepBoth, &QPushButton::clicked, this, [this] { OnAnswer(DuplicateAnswer::KeepBoth); });
    connect(keepRight, &QPushButton::clicked, this, [this] { OnAnswer(DuplicateAnswer::KeepRight); });

    byTitles = Translated(new QCheckBox(QStringLiteral("Find duplicates based on Titles."), this), 6204);
    byImdbId = Translated(new QCheckBox(QStringLiteral("Find duplicates based on IMDb numbers."), this), 6205);
    withoutAsking = Translated(new QCheckBox(QStringLiteral("Delete duplicates without confirmation."), this), 6206);
    for (QCheckBox* box : {byTitles, byImdbId, withoutAsking})
        outer->addWidget(box);
    connect(byTitles, &QCheckBox::toggled, this, &CDuplicatesDialog::OnCriterionChanged);
    connect(byImdbId, &QCheckBox::toggled, this, &CDuplicatesDialog::OnCriterionChanged);

    auto* buttons = new QHBoxLayout;
    outer->addLayout(buttons);
    buttons->addStretch(1);
    findButton = Translated(new QPushButton(QStringLiteral("Find Duplicates"), this), 6207);
    findButton->setDefault(true);
    findButton->setEnabled(false);
    auto* cancel = new QPushButton(GetText(SharedText::Cancel), this);
    buttons->addWidget(findButton);
    buttons->addWidget(cancel);
    connect(findButton, &QPushButton::clicked, this, &CDuplicatesDialog::OnFindDuplicates);
    // Goes to this class's reject, not QDialog's, so that Cancel during a pass still carries out
    // the answers given.
    connect(cancel, &QPushButton::clicked, this, &CDuplicatesDialog::reject);
}

CDuplicatesDialog::~CDuplicatesDialog() = default;

void CDuplicatesDialog::OnCriterionChanged()
{
    // Find needs at least one criterion and no running pass. OnFindDuplicates tests the same again
    // for calls that do not come through the button.
    findButton->setEnabled(!m_finder && (byTitles->isChecked() || byImdbId->isChecked()));
}

void CDuplicatesDialog::OnFindDuplicates()
{
    if (m_finder || !(byTitles->isChecked() || byImdbId->isChecked()))
        return;
    // The finder takes the criteria once, when it is built, so later changes would have no effect
    // on the pass. Nothing enables these controls again, because a pass ends by closing the
    // dialog. The list type is spelled out because buttons and check boxes would not deduce to one
    // pointer type.
    for (QWidget* control : std::initializer_list<QWidget*>{findButton, byTitles, byImdbId, withoutAsking})
        control->setEnabled(false);
    m_finder = std::make_unique<DuplicatesFinder>(byTitles->isChecked(), byImdbId->isChecked(),
                                                  withoutAsking->isChecked());
    ShowNextPair();
}

void CDuplicatesDialog::OnAnswer(DuplicateAnswer answer)
{
    // An answer counts only during a pass and with a pair on show; Finish clears both.
    if (!m_finder || m_shown.left < 0)
        return;
    // The answer has to reach the finder before ShowNextPair asks it for the next pair.
    m_finder->Answer(answer);
    ShowNextPair();
}

void CDuplicatesDialog::ShowSide(int movie, std::array<QLabel*, 8>& fields, CCoverFlow* covers)
{
    const MovieStore& s = Store();
    // Padded with zeros to at least four digits: 7 shows as 0007, while 12345 stays whole.
    fields[0]->setText(QStringLiteral("%1").arg(s.runningNumber[movie], 4, 10, QLatin1Char('0')));
    fields[1]->setText(s.imdbId[movie]);
    fields[2]->setText(s.title[movie].toLower());
    // The shortened path is for display only; the tooltip has the full one.
    fields[3]->setText(ShortenPath(s.location[movie], kLocationWidth));
    fields[3]->setToolTip(s.location[movie]);
    // At least as wide as the longest part it cannot break.
    fields[3]->setMinimumWidth(qMax(kFieldWidth, fields[3]->minimumSizeHint().width()));
    fields[4]->setText(FormatFileSize(s.fileSize[movie]));
    fields[5]->setText(FormatDuration(static_cast<int>(s.runningTime[movie]), Settings().ShowDurationInHoursMinutes != 0));
    fields[6]->setText(s.resolution[movie]);
    fields[7]->setVisible(IsLocked(movie));
    covers->SetItems({movie});
}

void CDuplicatesDialog::ShowNextPair()
{
    const std::optional<DuplicatePair> pair = m_finder->NextPair();
    // Also the way out when the search finds nothing: the first call then goes straight to Finish,
    // which reports that no movie was removed.
    if (!pair) {
        Finish();
        return;
    }
    // The pair holds indexes into the store. The dialog asks for the removal only in Finish, after
    // the last pair has been shown.
    m_shown = *pair;
    ShowSide(pair->left, leftFields, m_leftCovers);
    ShowSide(pair->right, rightFields, m_rightCovers);
    m_exclamation->setPixmap(QPixmap::fromImage(NamedPictureImage(QStringLiteral("IDP_EXCLAMATION"))));
    for (QPushButton* button : {keepLeft, keepBoth, keepRight})
        button->setEnabled(true);
}

// Ends the pass from either side: no pairs left, or the user stopping early. The locked count and
// the removal both need the finder, so they come before the reset.
void CDuplicatesDialog::Finish()
{
    m_shown = DuplicatePair{};
    const int locked = m_finder->LockedKept();
    m_removedCount = m_finder->RemoveChosen(Settings().Renumber != 0);
    // Dropped before the message box opens, so that a reject or an answer arriving from here on
    // does not run Finish a second time.
    m_finder.reset();
    QString text = m_removedCount > 0
                       ? LanguageTable::Instance().FormatText(6208, QStringLiteral("%d"), {m_removedCount})
                       : GetText(6209);
    // Added to either text, so locked movies are mentioned even if nothing was removed; three of
    // them end the message with (3).
    if (locked > 0)
        text += QLatin1Char('|') + GetText(SharedText::SkippingLockedMovie) + QStringLiteral(" (%1)").arg(locked);
    ShowFancyMessageBox(text, kInformation);
    // A stopped pass is accepted too, because movies may already be gone. m_removedCount tells how
    // many.
    QDialog::accept();
}

// Escape and the window's close button arrive here as well as Cancel, since QDialog sends both to
// reject. Without a running pass the dialog just closes as rejected and has removed nothing.
void CDuplicatesDialog::reject()
{
    // Stopping a pass keeps the answers given so far.
    if (m_finder) {
        Finish();
        return;
    }
    QDialog::reject();
}
