/*
 * Lays out the collection figures, a value box and a genre list, and fills them when the page is
 * first shown. The table kFigures drives the layout, the values and the translation alike.
 * OnInitPage computes the figures on the calling thread, then leaves the episode total to a worker
 * thread, which hands its result back through PostCall to OnEpisodesCounted. Both threads use
 * m_stop while the count runs; the destructor sets it and then joins the worker.
 */
#include "options/CStatisticsOptionsPage.h"

#include "app/LanguageTable.h"
#include "app/ProcessGlobals.h"
#include "collection/NameLookups.h"
#include "platform/HttpService.h"
#include "platform/UiThread.h"
#include "ui/CFancyImage.h"
#include "ui/DialogUnits.h"

#include <QBrush>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

namespace {

// Label number, label's text number, value number, English label.
struct Figure
{
    int label;
    int text;
    int value;
    const char* english;
};
// The order here is the order on the page, and OnInitPage pairs entry i with pointer i of its
// values array, so an entry added or moved here must be matched there.
const Figure kFigures[] = {
    {1337, 5905, 1338, "Number of Movies:"},
    {1368, 5688, 1370, "Number 3D movies"},
    {1339, 5906, 1340, "Number of TV Series:"},
    {1341, 5907, 1342, "Number of TV Series Episodes:"},
    {1349, 5908, 1350, "Number of reserved positions:"},
    {1343, 5909, 1344, "Number of Directors:"},
    {1345, 5910, 1346, "Number of Actors:"},
    {1347, 5911, 1348, "Number of Loans:"},
    {1354, 5913, 1355, "Number of Movies seen:"},
    {1366, 5544, 1367, "Number of TV Series seen:"},
    {1356, 5914, 1357, "Average IMDb rating:"},
    {1358, 5915, 1359, "Average user rating:"},
    {1352, 5912, 1353, "Total size of Media Files:"},
    {1360, 5917, 1361, "Number of disks:"},
    {1362, 5918, 1363, "Total playing time:"},
    {1364, 5919, 1365, "Network traffic (Session):"},
};

const int kTranslations[][2] = {
    {CStatisticsOptionsPage::IdValueGroup, 5901}, {CStatisticsOptionsPage::IdStatisticsGroup, 5904},
    {CStatisticsOptionsPage::IdGenresGroup, 5916}, {CStatisticsOptionsPage::IdValueLabel, 5903},
};

constexpr int RowHeight = 11;
constexpr int FiguresTop = 20;
// The decorative pie chart at the top right of the figures; the values
// beside it are narrower.
constexpr int PieX = 244;
constexpr int PieTop = 18;
constexpr int PieSize = 46;

} // namespace

CStatisticsOptionsPage::CStatisticsOptionsPage(QWidget* parent)
    : COptionsPage(parent), m_networkTraffic(FormatNetworkTraffic(SessionDownloadBytes()))
{
    setFont(DialogUnits::DialogFont());
    setMinimumSize(DialogUnits::ForDialogFont().Size(467, 256));
    SetCaption(QStringLiteral("Statistics"));

    // The 16 figures give 20 + 11 * 16 = 196 units, so the group box runs from 7 to 203 and the
    // value box below starts at 209.
    const int figuresHeight = FiguresTop + RowHeight * int(std::size(kFigures));
    Place(new QGroupBox(QStringLiteral("Statistics"), this), IdStatisticsGroup, 7, 7, 290, figuresHeight)->lower();
    int row = 0;
    for (const Figure& figure : kFigures)
        AddFigure(figure.label, figure.english, figure.value, row++);
    auto* pie = Place(new CFancyImage(this), IdPicture, PieX, PieTop, PieSize, PieSize);
    pie->SetScaleMode(CFancyImage::FitMode);
    pie->LoadResourceImages(QStringLiteral("IDP_PIE_CHART"));

    const int valueTop = 7 + figuresHeight + 6;
    Place(new QGroupBox(QStringLiteral("Value"), this), IdValueGroup, 7, valueTop, 290, 36)->lower();
    Place(new QLabel(QStringLiteral("The total value of your collection is:"), this), IdValueLabel, 14,
          valueTop + 15, 160, 10);
    Place(new QLabel(this), IdValue, 178, valueTop + 15, 112, 10);

    Place(new QGroupBox(QStringLiteral("Most popular Genres"), this), IdGenresGroup, 304, 7, 156,
          valueTop + 36 - 7)
        ->lower();
    auto* list = Place(new QTreeWidget(this), IdGenreList, 311, 20, 142, valueTop + 36 - 7 - 20);
    list->setColumnCount(2);
    list->setRootIsDecorated(false);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setHeaderLabels({QStringLiteral("Genres"), QStringLiteral("Count")});
    list->header()->setStretchLastSection(true);
    list->header()->setSectionsMovable(false);
}

// The flag is set first so that the count can end early and join need not wait for its full
// length. Destroying a std::thread that is still joinable would terminate the program; without a
// worker there is nothing to join.
CStatisticsOptionsPage::~CStatisticsOptionsPage()
{
    m_stop = true;
    if (m_episodeCounter.joinable())
        m_episodeCounter.join();
}

// Row 0 lies at 21 and row 3 at 54, above the pie's lower edge of 18 + 46 = 64, so their values
// are 244 - 180 = 64 units wide and stop 2 units before the pie. Row 4, at 65, is the first with
// the full 112.
void CStatisticsOptionsPage::AddFigure(int labelId, const char* label, int valueId, int row)
{
    const int y = FiguresTop + 7 + RowHeight * row - 6;
    Place(new QLabel(QString::fromUtf8(label), this), labelId, 14, y, 160, 10);
    Place(new QLabel(this), valueId, 178, y, y < PieTop + PieSize ? PieX - 180 : 112, 10);
}

void CStatisticsOptionsPage::SetValue(int id, const QString& text)
{
    qobject_cast<QLabel*>(GetDlgItem(id))->setText(text);
}

void CStatisticsOptionsPage::OnInitPage()
{
    m_figures = ComputeCollectionStatistics();
    const StatisticsTexts texts = FormatStatistics(m_figures, CurrencySymbol, MonetaryDecimalPoint);
    const QString* values[] = {&texts.movies,      &texts.movies3D,    &texts.series,     &texts.episodes,
                               &texts.reserved,    &texts.directors,   &texts.actors,     &texts.loans,
                               &texts.seenMovies,  &texts.seenSeries,  &texts.imdbAverage, &texts.userAverage,
                               &texts.size,        &texts.discs,       &texts.playingTime, &m_networkTraffic};
    for (size_t i = 0; i < std::size(kFigures); ++i)
        SetValue(kFigures[i].value, *values[i]);
    SetValue(IdValue, texts.value);

    auto* list = qobject_cast<QTreeWidget*>(GetDlgItem(IdGenreList));
    list->setColumnWidth(0, DialogUnits::ForDialogFont().Size(80, 0).width());
    for (int row = 0; row < texts.genres.size(); ++row) {
        auto* item = new QTreeWidgetItem(list, {QString(), texts.genres[row].second});
        // The row is created without a name. TranslateControls looks it up by this genre number,
        // and can do so again after a change of language.
        m_genreOfRow.append(texts.genres[row].first);
        // Rows alternate from the least popular genre, which is painted green.
        const bool green = (texts.genres.size() - 1 - row) % 2 == 0;
        // With five genres rows 4, 2 and 0 are green; with four, rows 3 and 1.
        for (int column = 0; column < 2; ++column)
            item->setBackground(column, green ? QBrush(QColor(240, 255, 240)) : QBrush(Qt::white));
    }

    if (m_figures.seriesMovieNumbers.isEmpty()) {
        // Without series no thread is needed: the total is 0, and episodesCounted is emitted just
        // as after a real count.
        OnEpisodesCounted(0);
    } else {
        SetValue(IdEpisodes, QStringLiteral("..."));
        // The thread gets its own copy of the movie numbers, so it does not read m_figures while
        // the page may be changing it.
        m_episodeCounter = std::thread([this, movies = m_figures.seriesMovieNumbers] {
            const int episodes = CountSeriesEpisodes(movies, &m_stop);
            // A count that was cut short is incomplete, and the page is then being destroyed, so
            // nothing is posted.
            if (m_stop)
                return;
            PostCall(this, [this, episodes] { OnEpisodesCounted(episodes); });
        });
    }
    TranslateControls();
}

// The figure, the label and the flag are set before the signal, so a slot connected to it finds
// the final state.
void CStatisticsOptionsPage::OnEpisodesCounted(int episodes)
{
    m_figures.episodes = episodes;
    SetValue(IdEpisodes, FormatEpisodeCount(episodes));
    m_episodesCounted = true;
    emit episodesCounted();
}

void CStatisticsOptionsPage::TranslateControls()
{
    LanguageTable& language = LanguageTable::Instance();
    language.TranslateControl(this, 5900);
    for (const Figure& figure : kFigures)
        language.TranslateControl(GetDlgItem(figure.label), figure.text);
    TranslateControlTable(kTranslations);
    auto* list = qobject_cast<QTreeWidget*>(GetDlgItem(IdGenreList));
    // Before OnInitPage there are no rows and the loop does nothing, so translating an unfilled
    // page is possible.
    for (int row = 0; row < m_genreOfRow.size() && row < list->topLevelItemCount(); ++row)
        list->topLevelItem(row)->setText(0, GetGenreName(m_genreOfRow[row]));
    list->setHeaderLabels({GetText(5920), GetText(5921)});
}
