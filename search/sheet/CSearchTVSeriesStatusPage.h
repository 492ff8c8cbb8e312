#pragma once
// The TV-series status page: the five states in their fixed order (never
// sorted); the text is the row of the first selected state, "-1" when none.
#include "search/sheet/CSearchPage.h"

class QListWidget;

class CSearchTVSeriesStatusPage : public CSearchPage
{
    Q_OBJECT
public:
    static constexpr int ListId = 1069;

    CSearchTVSeriesStatusPage();
    SearchRequest ComposeRequest() const override;

protected:
    void BuildControls(QVBoxLayout* layout) override;

private:
    QListWidget* m_list = nullptr;
};
