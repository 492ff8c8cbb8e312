#pragma once
// The awards page: Oscars, Golden Globes and BAFTAs, all ticked when the
// sheet opens; the text is "O", "G" and "B" of the ticked ones, in that order.
#include "search/sheet/CSearchPage.h"

class QCheckBox;

class CSearchAwardsPage : public CSearchPage
{
    Q_OBJECT
public:
    static constexpr int OscarsId = 1475;
    static constexpr int GoldenGlobesId = 1476;
    static constexpr int BaftasId = 1477;

    CSearchAwardsPage();
    SearchRequest ComposeRequest() const override;

protected:
    void BuildControls(QVBoxLayout* layout) override;

private:
    QCheckBox* m_boxes[3] = {};
};
