/*
 * Searches by a rating range from one of two sources, IMDb or the user, each with a lower and an
 * upper bar. Bar values are tenths of a rating, so 60 stands for 6.0. ChooseSource resets both
 * ranges, OnBarChanged keeps the lower end from passing the upper one, and both end in Refresh,
 * which derives the value texts and enabled states from the radio buttons and bars. ComposeRequest
 * encodes the chosen source's range as text.
 */
#include "search/sheet/CSearchRatingPage.h"

#include "app/LanguageTable.h"
#include "collection/FieldTexts.h"
#include "ui/CRatingBar.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The order matters: each upper bar directly follows its lower one, so code can use first + 1, and
// both user bars come last, so bar >= UserLower picks them out. The two id tables below are
// indexed by the same values.
enum Bar { ImdbLower = 0, ImdbUpper = 1, UserLower = 2, UserUpper = 3 };
constexpr int kBarIds[4] = {CSearchRatingPage::ImdbLowerId, CSearchRatingPage::ImdbUpperId,
                            CSearchRatingPage::UserLowerId, CSearchRatingPage::UserUpperId};
constexpr int kValueIds[4] = {CSearchRatingPage::ImdbLowerLabelId, CSearchRatingPage::ImdbUpperLabelId,
                              CSearchRatingPage::UserLowerLabelId, CSearchRatingPage::UserUpperLabelId};

QLabel* TranslatedLabel(QWidget* page, const char* caption, int textNumber)
{
    auto* label = new QLabel(QString::fromLatin1(caption), page);
    LanguageTable::Instance().TranslateControl(label, textNumber);
    return label;
}

} // namespace

CSearchRatingPage::CSearchRatingPage() : CSearchPage(1222) {}

void CSearchRatingPage::BuildControls(QVBoxLayout* layout)
{
    m_imdbSource = new QRadioButton(QStringLiteral("IMDb Rating:"), this);
    m_userSource = new QRadioButton(QStringLiteral("User Rating:"), this);
    LanguageTable::Instance().TranslateControl(m_imdbSource, 1021);
    LanguageTable::Instance().TranslateControl(m_userSource, 1075);
    // setChecked does not emit clicked, so ChooseSource does not run for this initial choice; the
    // IMDb bars get their starting range by hand further down.
    m_imdbSource->setChecked(true);
    RegisterControl(ImdbSourceId, m_imdbSource);
    RegisterControl(UserSourceId, m_userSource);

    for (int bar = 0; bar < 4; ++bar) {
        m_bars[bar] = new CRatingBar(this);
        m_bars[bar]->SetEditable(true);
        m_bars[bar]->SetSnapToFive(false);
        m_bars[bar]->setMinimumSize(190, 18);
        if (bar >= UserLower)
            m_bars[bar]->SetOrangeStyle(true);
        m_values[bar] = new QLabel(this);
        m_values[bar]->setMinimumWidth(50);
        RegisterControl(kBarIds[bar], m_bars[bar]);
        RegisterControl(kValueIds[bar], m_values[bar]);
        // bar is captured by value because the loop variable is gone by the time a bar is pressed.
        connect(m_bars[bar], &CRatingBar::ratingPressed, this, [this, bar] { OnBarChanged(kBarIds[bar]); });
    }
    // The same opening range, 6.0 to 10.0, that ChooseSource gives to a newly chosen source.
    m_bars[ImdbLower]->SetValue(60);
    m_bars[ImdbUpper]->SetValue(100);
    m_imdbLabels[0] = TranslatedLabel(this, "Between", 6300);
    m_imdbLabels[1] = TranslatedLabel(this, "and", 6301);
    m_userLabels[0] = TranslatedLabel(this, "Between", 6300);
    m_userLabels[1] = TranslatedLabel(this, "and", 6301);
    RegisterControl(1447, m_imdbLabels[0]);
    RegisterControl(1452, m_imdbLabels[1]);
    RegisterControl(1449, m_userLabels[0]);
    RegisterControl(1450, m_userLabels[1]);
    m_minimumVotes = new QCheckBox(QStringLiteral("Minimal number of votes:"), this);
    LanguageTable::Instance().TranslateControl(m_minimumVotes, 6302);
    m_votes = new QLineEdit(QStringLiteral("10000"), this);
    RegisterControl(MinimumVotesId, m_minimumVotes);
    RegisterControl(VotesTextId, m_votes);

    auto* grid = new QGridLayout;
    // Each source takes three grid rows: the radio button, then the lower and the upper bar with
    // their labels. IMDb fills rows 0 to 2, the votes go in row 3, and the user rating fills rows
    // 4 to 6.
    const auto addSource = [&](int row, QRadioButton* source, QLabel* const* labels, int firstBar) {
        grid->addWidget(source, row, 0, 1, 3);
        grid->addWidget(labels[0], row + 1, 0);
        grid->addWidget(m_bars[firstBar], row + 1, 1);
        grid->addWidget(m_values[firstBar], row + 1, 2);
        grid->addWidget(labels[1], row + 2, 0);
        grid->addWidget(m_bars[firstBar + 1], row + 2, 1);
        grid->addWidget(m_values[firstBar + 1], row + 2, 2);
    };
    addSource(0, m_imdbSource, m_imdbLabels, ImdbLower);
    grid->addWidget(m_minimumVotes, 3, 0, 1, 2);
    grid->addWidget(m_votes, 3, 2);
    addSource(4, m_userSource, m_userLabels, UserLower);
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);

    // clicked also comes when the button is already chosen, so clicking the current source again
    // puts its range back to 60 and 100.
    connect(m_imdbSource, &QRadioButton::clicked, this, [this] { ChooseSource(false); });
    connect(m_userSource, &QRadioButton::clicked, this, [this] { ChooseSource(true); });
    Refresh();
}

// Also false before the controls are built, which makes IMDb the default source.
bool CSearchRatingPage::UserSource() const
{
    return m_userSource && m_userSource->isChecked();
}

void CSearchRatingPage::ChooseSource(bool user)
{
    const int chosen = user ? UserLower : ImdbLower;
    const int other = user ? ImdbLower : UserLower;
    // Zero makes Refresh blank the value texts of the source not in use. Its previous range is not
    // kept: going back to it starts at 60 to 100 again.
    m_bars[other]->SetValue(0);
    m_bars[other + 1]->SetValue(0);
    m_bars[chosen]->SetValue(60);
    m_bars[chosen + 1]->SetValue(100);
    Refresh();
}

void CSearchRatingPage::OnBarChanged(int controlId)
{
    // The bar just moved wins and pushes the other along when they would cross. With a range of 60
    // to 70, moving the lower bar to 85 gives 85 to 85, and moving the upper bar to 40 gives 40 to
    // 40. Equal ends are allowed.
    const auto follow = [this](int moved, int other, bool movedIsLower) {
        const int value = m_bars[moved]->GetValue();
        if (movedIsLower ? m_bars[other]->GetValue() < value : m_bars[other]->GetValue() > value)
            m_bars[other]->SetValue(value);
    };
    switch (controlId) {
    case ImdbLowerId: follow(ImdbLower, ImdbUpper, true); break;
    case ImdbUpperId: follow(ImdbUpper, ImdbLower, false); break;
    case UserLowerId: follow(UserLower, UserUpper, true); break;
    case UserUpperId: follow(UserUpper, UserLower, false); break;
    default: break;
    }
    Refresh();
}

void CSearchRatingPage::Refresh()
{
    const bool user = UserSource();
    for (int bar = 0; bar < 4; ++bar) {
        // Both sides are true for the user bars when the user source is chosen, and both are false
        // for the IMDb bars when it is not, so exactly the chosen pair can be edited.
        m_bars[bar]->SetEditable((bar >= UserLower) == user);
        const int value = m_bars[bar]->GetValue();
        // A value of 65 is passed on as 6.5, while 0 shows no text at all.
        m_values[bar]->setText(value == 0 ? QString() : FormatRating(value / 10.0, false, 0));
    }
    // The casts give the list one element type, which a braced list in a range-based for needs.
    // The votes controls belong here because the vote minimum is written for the IMDb source
    // alone.
    for (QWidget* imdbOnly : {static_cast<QWidget*>(m_imdbLabels[0]), static_cast<QWidget*>(m_imdbLabels[1]),
                              static_cast<QWidget*>(m_values[ImdbLower]), static_cast<QWidget*>(m_values[ImdbUpper]),
                              static_cast<QWidget*>(m_minimumVotes), static_cast<QWidget*>(m_votes)})
        imdbOnly->setEnabled(!user);
    m_userLabels[0]->setEnabled(user);
    m_userLabels[1]->setEnabled(user);
}

SearchRequest CSearchRatingPage::ComposeRequest() const
{
    SearchRequest request;
    request.type = SearchType::Rating;
    // A page whose controls were never built returns the rating type with an empty text.
    if (!m_imdbSource)
        return request;
    const bool user = UserSource();
    const int lower = m_bars[user ? UserLower : ImdbLower]->GetValue();
    const int upper = m_bars[user ? UserUpper : ImdbUpper]->GetValue();
    // Each end is padded to three digits, so both sit at fixed places after the source letter: 60
    // and 100 give "I060100", and a user range of 75 to 90 gives "U075090".
    request.text = QString::asprintf(user ? "U%03d%03d" : "I%03d%03d", lower, upper);
    // The vote count follows a "#" exactly as typed, as in "I060100#10000" with the text the page
    // opens with.
    if (!user && m_minimumVotes->isChecked())
        request.text += u'#' + m_votes->text();
    return request;
}
