// The movie editor's scores row: the review-score label, badge and edit
// button, and the Metascore box. The edit button opens the review-site page
// dialog on the movie's page and review scores; after OK the record takes
// the page's path and the review scores back and keeps its Metascore.
#include "editor/CAddDialog.h"

#include "editor/model/ReviewPageAnswer.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "scraperviews/CRottenTomatoesMovieDialog.h"
#include "scraperviews/CTomatoMeterControl.h"
#include "ui/CMetaScoreControl.h"
#include "ui/MovieWebAddresses.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {
constexpr int kTomatoLabel = 1161, kTomatoBadge = 137, kTomatoEdit = 1554;
constexpr int kMetascoreLabel = 1170, kMetascore = 131;
constexpr int kReviewDialogCaption = 4120;
} // namespace

void CAddDialog::AddScoresRow(QWidget* page, QFormLayout* form)
{
    auto* holder = new QWidget(page);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    m_tomatoBadge = new CTomatoMeterControl(holder);
    m_tomatoBadge->setFixedSize(m_tomatoBadge->sizeHint().width(), 26);
    Add(kTomatoBadge, m_tomatoBadge);
    row->addWidget(m_tomatoBadge);
    auto* edit = new QPushButton(QStringLiteral("..."), holder);
    edit->setFixedWidth(30);
    edit->setToolTip(GetText(kReviewDialogCaption, true));
    Add(kTomatoEdit, edit);
    connect(edit, &QPushButton::clicked, this, &CAddDialog::OnReviewScore);
    row->addWidget(edit);
    row->addStretch(1);
    form->addRow(Add(kTomatoLabel, new QLabel(QStringLiteral("Tomatometer Score:"), page)), holder);
    // The Metascore has a row of its own: beside the badge it would widen
    // the editor past a 1024-pixel screen.
    m_metascore = new CMetaScoreControl(page);
    m_metascore->setFixedSize(28, 28);
    Add(kMetascore, m_metascore);
    form->addRow(Add(kMetascoreLabel, new QLabel(QStringLiteral("Metascore:"), page)), m_metascore);
}

void CAddDialog::ShowScores()
{
    const quint32 scores = m_model.GetScores();
    m_tomatoBadge->SetScore(static_cast<int>(scores / 1000));
    m_metascore->SetScore(static_cast<int>(scores % 1000));
    m_metascore->SetUrl(CriticReviewsUrl(Settings(), m_model.GetImdbId()).toString(QUrl::FullyEncoded));
}

void CAddDialog::OnReviewScore()
{
    ReadControls();
    CRottenTomatoesMovieDialog dialog(this);
    dialog.SetPageUrl(ReviewPageAddress(Settings().RottenTomatoesSite, m_model.GetTomatoesLink()));
    dialog.SetScore(static_cast<int>(m_model.GetScores() / 1000));
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    TakeReviewPageAnswer(m_model, dialog.GetPageUrl(), dialog.GetScore());
    ShowFields();
}
