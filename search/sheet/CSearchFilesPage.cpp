/*
 * Offers four tests as tick boxes that behave like radio buttons which can also be switched off.
 * One table supplies id, caption and letter, and its index ties a box to its letter. BuildControls
 * wires the mutual exclusion, on which ComposeRequest relies to yield a single letter.
 */
#include "search/sheet/CSearchFilesPage.h"

#include "app/LanguageTable.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace {

const struct {
    int id;
    int textNumber;
    const char* caption;
    QChar letter;
} kTests[4] = {{CSearchFilesPage::MissingThumbnailId, 1237, "Missing Thumbnail.", u'T'},
               {CSearchFilesPage::MissingMediaFileId, 1238, "Missing Media File.", u'M'},
               {CSearchFilesPage::NoMediaFileId, 1239, "No Media File specified.", u'N'},
               {CSearchFilesPage::MissingEpisodesId, 1240, "Missing one or more TV Series Episodes.", u'E'}};

} // namespace

CSearchFilesPage::CSearchFilesPage() : CSearchPage(1236) {}

void CSearchFilesPage::BuildControls(QVBoxLayout* layout)
{
    for (int i = 0; i < 4; ++i) {
        m_boxes[i] = new QCheckBox(QString::fromLatin1(kTests[i].caption), this);
        LanguageTable::Instance().TranslateControl(m_boxes[i], kTests[i].textNumber);
        m_boxes[i]->setChecked(i == 0);
        RegisterControl(kTests[i].id, m_boxes[i]);
        layout->addWidget(m_boxes[i]);
        // The clicked signal comes from a click and not from setChecked, so clearing the other
        // boxes here does not run this handler again.
        connect(m_boxes[i], &QCheckBox::clicked, this, [this, i] {
            for (int other = 0; other < 4; ++other)
                if (other != i)
                    m_boxes[other]->setChecked(false);
        });
    }
}

SearchRequest CSearchFilesPage::ComposeRequest() const
{
    SearchRequest request;
    request.type = SearchType::Files;
    // Appends without stopping at the first hit; the text stays one letter long because the click
    // handler clears the other boxes.
    for (int i = 0; i < 4; ++i)
        if (m_boxes[i] && m_boxes[i]->isChecked())
            request.text += kTests[i].letter;
    return request;
}
