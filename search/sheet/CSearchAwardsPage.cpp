/*
 * Builds three tick boxes from one table and turns the ticked ones into the request text. The
 * table's order sets both the order on the page and the order of the letters, with m_boxes[i]
 * belonging to kAwards[i].
 */
#include "search/sheet/CSearchAwardsPage.h"

#include "app/LanguageTable.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace {

const struct {
    int id;
    int textNumber;
    QChar letter;
} kAwards[3] = {{CSearchAwardsPage::OscarsId, 3201, u'O'},
                {CSearchAwardsPage::GoldenGlobesId, 3205, u'G'},
                {CSearchAwardsPage::BaftasId, 3207, u'B'}};

} // namespace

CSearchAwardsPage::CSearchAwardsPage() : CSearchPage(1146) {}

void CSearchAwardsPage::BuildControls(QVBoxLayout* layout)
{
    for (int i = 0; i < 3; ++i) {
        m_boxes[i] = new QCheckBox(GetText(kAwards[i].textNumber, true), this);
        m_boxes[i]->setChecked(true);
        RegisterControl(kAwards[i].id, m_boxes[i]);
        layout->addWidget(m_boxes[i]);
    }
}

SearchRequest CSearchAwardsPage::ComposeRequest() const
{
    SearchRequest request;
    request.type = SearchType::Awards;
    // First and third box ticked give "OB"; none ticked gives an empty text. The null test covers
    // a call before BuildControls.
    for (int i = 0; i < 3; ++i)
        if (m_boxes[i] && m_boxes[i]->isChecked())
            request.text += kAwards[i].letter;
    return request;
}
