#pragma once
// The rating page: a range of the IMDb rating (with an optional minimum
// number of votes) or of the user's own rating, set on two pairs of
// rating bars in tenths. Each pair stays ordered: moving one bar past the
// other pulls the other along. The text is "I%03d%03d" or "U%03d%03d" of
// the lower and upper bound, for IMDb followed by "#" and the votes text
// as typed when "Minimal number of votes:" is ticked.
#include "search/sheet/CSearchPage.h"

class CRatingBar;
class QCheckBox;
class QLabel;
class QRadioButton;

class CSearchRatingPage : public CSearchPage
{
    Q_OBJECT
public:
    static constexpr int ImdbSourceId = 1445;
    static constexpr int UserSourceId = 1451;
    static constexpr int ImdbLowerId = 1446;
    static constexpr int ImdbUpperId = 1297;
    static constexpr int UserLowerId = 1299;
    static constexpr int UserUpperId = 1301;
    static constexpr int ImdbLowerLabelId = 1448;
    static constexpr int ImdbUpperLabelId = 1298;
    static constexpr int UserLowerLabelId = 1300;
    static constexpr int UserUpperLabelId = 1302;
    static constexpr int MinimumVotesId = 1277;
    static constexpr int VotesTextId = 1504;

    CSearchRatingPage();
    SearchRequest ComposeRequest() const override;

    // A bar of the page changed (its control number): keeps its pair
    // ordered, then refreshes.
    void OnBarChanged(int controlId);

protected:
    void BuildControls(QVBoxLayout* layout) override;

private:
    bool UserSource() const;
    void ChooseSource(bool user);
    void Refresh();

    QRadioButton* m_imdbSource = nullptr;
    QRadioButton* m_userSource = nullptr;
    CRatingBar* m_bars[4] = {}; // IMDb lower, IMDb upper, user lower, user upper
    QLabel* m_values[4] = {};
    QLabel* m_imdbLabels[2] = {};
    QLabel* m_userLabels[2] = {};
    QCheckBox* m_minimumVotes = nullptr;
    QLineEdit* m_votes = nullptr;
};
