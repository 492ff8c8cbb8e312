#include "scraperviews/CRottenTomatoesMovieDialog.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "scraperviews/CTomatoMeterControl.h"
#include "scrapers/reviews/PackedScores.h"
#include "scrapers/reviews/TomatoLookup.h"
#include "ui/CFancyImage.h"
#include "ui/DialogUnits.h"
#include "ui/FancyMessageBox.h"
#include "ui/MessagePump.h"
#include "ui/WebLinks.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QString ScoreFieldText(int score)
{
    return score == NoScore ? QString() : QString::number(score);
}

// An empty field has no score; so has a typed value outside 0..100.
int FieldScore(const QLineEdit* field)
{
    const QString text = field->text().trimmed();
    if (text.isEmpty())
        return NoScore;
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value >= 0 && value <= 100 ? value : NoScore;
}

QToolButton* NewArrow(Qt::ArrowType direction, QWidget* parent)
{
    auto* arrow = new QToolButton(parent);
    arrow->setFixedSize(DialogUnits::ForDialogFont().Size(10, 7));
    arrow->setArrowType(direction);
    arrow->setAutoRepeat(true);
    return arrow;
}

} // namespace

CRottenTomatoesMovieDialog::CRottenTomatoesMovieDialog(QWidget* parent)
    : QDialog(parent)
{
    setFont(DialogUnits::DialogFont());
    const DialogUnits units = DialogUnits::ForDialogFont();
    setMinimumSize(units.Size(355, 158));
    setWindowTitle(QStringLiteral("Edit Rotten Tomatoes Movie Path"));

    m_prompt = new QLabel(QStringLiteral("Enter the full path of the Rotten Tomtatoes Movie Page:"), this);
    m_address = new QLineEdit(this);
    m_clear = new CFancyImage(this);
    m_clear->LoadResourceImages(QStringLiteral("IDP_DELETE_ICON_GRAY"), QStringLiteral("IDP_DELETE_ICON"));
    m_clear->SetScaleMode(CFancyImage::NaturalMode);
    m_clear->SetAlignment(1);
    m_clear->SetHandCursor(true);
    m_clear->setFixedSize(units.Size(12, 12));
    m_site = new CFancyImage(this);
    m_site->LoadResourceImages(QStringLiteral("IDP_ROTTEN_BUTTON"));
    m_site->SetScaleMode(CFancyImage::NaturalMode);
    m_site->SetAlignment(1);
    m_site->SetHandCursor(true);
    m_site->setFixedSize(units.Size(24, 20));
    m_update = new QPushButton(QStringLiteral("Update"), this);
    m_update->setEnabled(false);

    m_group = new QGroupBox(QStringLiteral("Manual"), this);
    m_criticsLabel = new QLabel(QStringLiteral("Tomatometer Score:"), m_group);
    m_critics = new QLineEdit(m_group);
    m_criticsUp = NewArrow(Qt::UpArrow, m_group);
    m_criticsDown = NewArrow(Qt::DownArrow, m_group);
    m_criticsCertified = new QCheckBox(QStringLiteral("Certified Fresh"), m_group);
    m_audienceLabel = new QLabel(QStringLiteral("Popcornmeter Score:"), m_group);
    m_audience = new QLineEdit(m_group);
    m_audienceUp = NewArrow(Qt::UpArrow, m_group);
    m_audienceDown = NewArrow(Qt::DownArrow, m_group);
    m_audienceCertified = new QCheckBox(QStringLiteral("Verified Hot"), m_group);
    for (QLineEdit* field : {m_critics, m_audience}) {
        field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("(100|[0-9]{1,2})?")), field));
        field->setMaxLength(3);
        field->setFixedWidth(units.X(30));
    }
    m_badge = new CTomatoMeterControl(this);
    m_badge->setFixedSize(units.Size(110, 20));
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);

    auto* addressRow = new QHBoxLayout;
    addressRow->addWidget(m_address, 1);
    addressRow->addWidget(m_clear);
    addressRow->addWidget(m_site);
    addressRow->addWidget(m_update);

    auto* manual = new QGridLayout(m_group);
    const auto addScoreRow = [manual](int row, QLabel* label, QLineEdit* field, QToolButton* up, QToolButton* down,
                                      QCheckBox* box) {
        manual->addWidget(label, row, 0);
        manual->addWidget(field, row, 1);
        auto* arrows = new QVBoxLayout;
        arrows->setSpacing(0);
        arrows->addWidget(up);
        arrows->addWidget(down);
        manual->addLayout(arrows, row, 2);
        manual->addWidget(box, row, 3);
    };
    addScoreRow(0, m_criticsLabel, m_critics, m_criticsUp, m_criticsDown, m_criticsCertified);
    addScoreRow(1, m_audienceLabel, m_audience, m_audienceUp, m_audienceDown, m_audienceCertified);
    manual->setColumnStretch(4, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_badge);
    bottom->addStretch(1);
    bottom->addWidget(m_ok);
    bottom->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_prompt);
    layout->addLayout(addressRow);
    layout->addWidget(m_group);
    layout->addLayout(bottom);

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &CRottenTomatoesMovieDialog::reject);
    connect(m_update, &QPushButton::clicked, this, [this] { OnUpdate(); });
    connect(m_clear, &CFancyImage::clicked, this, [this] { OnClear(); });
    connect(m_site, &CFancyImage::clicked, this, [this] { OnSiteButton(); });
    connect(m_address, &QLineEdit::textChanged, this, [this] { ApplyAddressRule(); });
    for (QLineEdit* field : {m_critics, m_audience})
        connect(field, &QLineEdit::textEdited, this, [this] { OnManualChange(); });
    for (QCheckBox* box : {m_criticsCertified, m_audienceCertified})
        connect(box, &QCheckBox::clicked, this, [this] { OnManualChange(); });
    connect(m_criticsUp, &QToolButton::clicked, this, [this] { Step(m_critics, 1); });
    connect(m_criticsDown, &QToolButton::clicked, this, [this] { Step(m_critics, -1); });
    connect(m_audienceUp, &QToolButton::clicked, this, [this] { Step(m_audience, 1); });
    connect(m_audienceDown, &QToolButton::clicked, this, [this] { Step(m_audience, -1); });

    Translate();
    ShowScores(m_packed);
    ApplyAddressRule();
}

void CRottenTomatoesMovieDialog::Translate()
{
    if (!LanguageTable::Instance().IsNotEnglish())
        return;
    setWindowTitle(GetText(4120));
    m_update->setText(GetText(1130));
    m_ok->setText(GetText(SharedText::Ok));
    m_cancel->setText(GetText(SharedText::Cancel));
    m_prompt->setText(GetText(4121));
    m_group->setTitle(GetText(4175));
    m_criticsLabel->setText(GetText(3240));
    m_audienceLabel->setText(GetText(3279));
    m_criticsCertified->setText(GetText(SharedText::CertifiedFresh));
    m_audienceCertified->setText(GetText(3282));
}

void CRottenTomatoesMovieDialog::SetPageUrl(const QString& address)
{
    m_address->setText(address);
    ApplyAddressRule();
}

void CRottenTomatoesMovieDialog::SetScore(int packed)
{
    ShowScores(packed);
}

QString CRottenTomatoesMovieDialog::GetPageUrl() const
{
    return m_address->text();
}

void CRottenTomatoesMovieDialog::showEvent(QShowEvent* event)
{
    ApplyAddressRule();
    QDialog::showEvent(event);
}

void CRottenTomatoesMovieDialog::ShowScores(int packed)
{
    m_packed = packed;
    const ReviewScores scores = DecodePackedScores(packed);
    m_critics->setText(ScoreFieldText(scores.critics));
    m_audience->setText(ScoreFieldText(scores.audience));
    m_criticsCertified->setChecked(scores.criticsCertified);
    m_audienceCertified->setChecked(scores.audienceCertified);
    m_badge->SetScore(packed);
}

void CRottenTomatoesMovieDialog::ApplyAddressRule()
{
    const QString address = m_address->text();
    m_update->setEnabled(!address.isEmpty());
    const QString host = QUrl(SettingsSnapshot().RottenTomatoesSite).host();
    m_site->setVisible(!host.isEmpty() && address.contains(host, Qt::CaseInsensitive));
}

void CRottenTomatoesMovieDialog::OnManualChange()
{
    ReviewScores scores;
    scores.critics = FieldScore(m_critics);
    scores.audience = FieldScore(m_audience);
    scores.criticsCertified = m_criticsCertified->isChecked();
    scores.audienceCertified = m_audienceCertified->isChecked();
    m_packed = PackScores(scores);
    m_badge->SetScore(m_packed);
}

void CRottenTomatoesMovieDialog::Step(QLineEdit* field, int delta)
{
    const int value = std::clamp(field->text().trimmed().toInt() + delta, 0, 100);
    field->setText(QString::number(value));
    OnManualChange();
}

void CRottenTomatoesMovieDialog::OnUpdate()
{
    const QString address = m_address->text();
    if (m_updating)
        return;
    // Cancel stays: it ends the fetch (see reject).
    for (QPushButton* button : {m_ok, m_update})
        button->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_updating = true;
    m_stopUpdate = false;
    TomatoLookup lookup;
    lookup.SetStopFlag(&m_stopUpdate);
    int found = 0;
    RunWorkerWhilePumping([&] { found = lookup.FetchScores(address); });
    m_updating = false;
    QApplication::restoreOverrideCursor();
    if (found == 1) {
        ShowScores(lookup.PackScores());
    } else if (m_stopUpdate.load()) {
        OnManualChange();
    } else {
        // The fields keep the scores the user had, and so does the result.
        ShowFancyMessageBox(QStringLiteral("Could not find the rating on the specified url..."),
                            FancyIconInformation);
        OnManualChange();
    }
    m_ok->setEnabled(true);
    m_cancel->setEnabled(true);
    ApplyAddressRule();
}

void CRottenTomatoesMovieDialog::reject()
{
    if (m_updating) {
        m_stopUpdate = true;
        return;
    }
    QDialog::reject();
}

void CRottenTomatoesMovieDialog::OnClear()
{
    m_address->clear();
    ShowScores(NoScores);
    ApplyAddressRule();
}

void CRottenTomatoesMovieDialog::OnSiteButton()
{
    OpenWebAddress(m_address->text());
}
