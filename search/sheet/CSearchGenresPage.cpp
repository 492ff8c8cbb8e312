/*
 * Shows the genres as a grid of tick boxes with a mode box below, and composes a request of code
 * letters plus a mode flag. One genre index runs through GenreCodes, BoxIds and m_boxes, so the
 * three must keep the same order. Remember stores the composed letters in LastSearchGenres, from
 * which BuildControls ticks the boxes of the next page.
 */
#include "search/sheet/CSearchGenresPage.h"

#include "app/LanguageTable.h"
#include "collection/MovieStore.h"
#include "collection/NameLookups.h"
#include "vocabulary/GenreTables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

QString LastSearchGenres;

namespace {

constexpr int kTvSeriesMarker = 22;
// Indexes 29 to 38 are the ten custom genres, so index 31 takes its caption from customGenres[2].
constexpr int kFirstCustom = 29;

QString TextOr(int number, const char* english)
{
    const QString text = GetText(number);
    return text.isEmpty() || text == u"???" ? QString::fromLatin1(english) : text;
}

} // namespace

const int CSearchGenresPage::BoxIds[GenreCount] = {
    1036, 1039, 1040, 1009, 1010, 1037, 1008, 1038, 1041, 1011, 1042, 1043, 1061,
    1060, 1062, 1064, 1065, 1453, 1069, 1072, 1075, 1076, 1083, 1125, 1126, 1145,
    1152, 1155, 1156, 1373, 1374, 1375, 1376, 1377, 1378, 1379, 1380, 1381, 1382};

CSearchGenresPage::CSearchGenresPage() : CSearchPage(1013) {}

void CSearchGenresPage::BuildControls(QVBoxLayout* layout)
{
    auto* grid = new QGridLayout;
    const MovieStore& store = Store();
    int shown = 0;
    for (int genre = 0; genre < GenreCount; ++genre) {
        const QChar code = GenreCodes[genre].at(0);
        const QString caption = genre < kFirstCustom ? GetGenreNameByCode(code, false)
                                                     : store.customGenres[genre - kFirstCustom];
        m_boxes[genre] = new QCheckBox(caption, this);
        m_boxes[genre]->setChecked(LastSearchGenres.contains(code));
        RegisterControl(BoxIds[genre], m_boxes[genre]);
        // A hidden box is still created and registered, which keeps m_boxes aligned with the genre
        // index.
        if (genre == kTvSeriesMarker || caption.isEmpty()) {
            m_boxes[genre]->hide();
            continue;
        }
        // Fills columns of 13 from top to bottom: the box with shown = 14 goes to row 1, column 1.
        // Counting shown boxes instead of genres leaves no gaps for hidden ones.
        grid->addWidget(m_boxes[genre], shown % 13, shown / 13);
        ++shown;
    }
    layout->addLayout(grid);
    auto* modeRow = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("List Movies which have"), this);
    LanguageTable::Instance().TranslateControl(label, 6353);
    m_mode = new QComboBox(this);
    m_mode->addItems({TextOr(6350, "ALL selected Genres"), TextOr(6351, "ANY of the selected Genres"),
                      TextOr(6352, "NONE of the selected Genres")});
    m_mode->setCurrentIndex(0);
    RegisterControl(1505, label);
    RegisterControl(ModeBoxId, m_mode);
    modeRow->addWidget(label);
    modeRow->addWidget(m_mode);
    modeRow->addStretch(1);
    layout->addLayout(modeRow);
}

SearchRequest CSearchGenresPage::ComposeRequest() const
{
    SearchRequest request;
    request.type = SearchType::Genres;
    for (int genre = 0; genre < GenreCount; ++genre)
        if (m_boxes[genre] && m_boxes[genre]->isChecked())
            request.text += GenreCodes[genre].at(0);
    // Indexed by the mode box's row, so the order must match the items added in BuildControls. A
    // current index of -1 is bounded to 0 and means ALL.
    static constexpr quint32 kModeFlags[3] = {SearchFlag::AllOf, 0, SearchFlag::NoneOf};
    if (m_mode)
        request.flags = kModeFlags[qBound(0, m_mode->currentIndex(), 2)];
    return request;
}

// Keeps the letters but not the mode, which starts at ALL whenever the controls are built.
void CSearchGenresPage::Remember()
{
    LastSearchGenres = ComposeRequest().text;
}
