/*
 * Fills a list with rows of text and number, then composes a request from the selected ones.
 * BuildControls takes the rows from the derived page's Rows, and the derived ComposeRequest reads
 * the selection back through SelectedData or SelectedTexts. Borrower, country and certification
 * are searched by the text shown, the other pages by the row's number, which travels with the item
 * and so survives sorting. Both readers give an empty result before the list exists, and the pages
 * differ in what they send then.
 */
#include "search/sheet/CSearchListPage.h"

#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "collection/DateTexts.h"
#include "collection/MovieStore.h"
#include "collection/TextUtilities.h"
#include "vocabulary/AudioFormatTables.h"
#include "vocabulary/DisplayNames.h"
#include "vocabulary/MediaTables.h"
#include "vocabulary/VideoTables.h"

#include <QCollator>
#include <QLabel>
#include <QListWidget>
#include <QSet>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Item role that holds the row's number, written in BuildControls and read in SelectedData.
constexpr int kDataRole = Qt::UserRole;

// Each non-empty text of the column once (exact comparison), as shown.
QList<CSearchListPage::Row> DistinctTexts(const TextColumn& column, QString (*shown)(const QString&))
{
    QList<CSearchListPage::Row> rows;
    QSet<QString> seen;
    for (int movie = 0; movie < column.size(); ++movie) {
        // Converted before the comparison, so different stored texts with the same shown form give
        // one row. The number is 0 because the pages using these rows search by text.
        const QString text = shown(column.at(movie));
        if (text.isEmpty() || seen.contains(text))
            continue;
        seen.insert(text);
        rows.append({text, 0});
    }
    return rows;
}

// Identity conversion, for a column whose stored text is also the one shown.
QString AsStored(const QString& text)
{
    return text;
}

QString Borrower(const QString& loan)
{
    return GetLoanedTo(loan);
}

QString Country(const QString& text)
{
    return CountryDisplayName(text);
}

// Numbers 1, 5 and 12 become "1|5|12"; an empty list gives an empty text.
QString JoinNumbers(const QList<int>& numbers)
{
    QStringList texts;
    for (int number : numbers)
        texts << QString::number(number);
    return texts.join(u'|');
}

} // namespace

CSearchListPage::CSearchListPage(int captionNumber, int options) : CSearchPage(captionNumber), m_options(options)
{
}

// Calls the virtual Rows, so it has to run on a fully constructed page.
void CSearchListPage::BuildControls(QVBoxLayout* layout)
{
    if (m_options & Hint) {
        auto* hint = new QLabel(QStringLiteral("YOU CAN SELECT MULTIPLE ITEMS BY HOLDING THE CTRL KEY WHILE SELECTING..."), this);
        LanguageTable::Instance().TranslateControl(hint, 1221);
        hint->setWordWrap(true);
        RegisterControl(HintId, hint);
        layout->addWidget(hint);
    }
    m_list = new QListWidget(this);
    m_list->setSelectionMode((m_options & SingleSelection) ? QAbstractItemView::SingleSelection
                                               : QAbstractItemView::ExtendedSelection);
    UseSearchListColours(m_list);
    QList<Row> rows = Rows();
    QCollator collator;
    if (!(m_options & Unsorted)) {
        // Sorts by the locale's rules. Rows with equal texts keep the order from Rows, and their
        // numbers move with them.
        std::stable_sort(rows.begin(), rows.end(),
                         [&collator](const Row& a, const Row& b) { return collator.compare(a.first, b.first) < 0; });
    }
    for (const auto& [text, data] : rows) {
        // Passing the list as parent appends the item and hands over its ownership.
        auto* item = new QListWidgetItem(text, m_list);
        item->setData(kDataRole, data);
    }
    // Making the first row current also selects it in both selection modes, so an untouched page
    // already searches for its first entry.
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    RegisterControl(ListId, m_list);
    layout->addWidget(m_list, 1);
}

// Walks the rows from top to bottom, so the numbers come in list order, not in the order of
// clicking.
QList<int> CSearchListPage::SelectedData() const
{
    QList<int> data;
    for (int row = 0; m_list && row < m_list->count(); ++row)
        if (m_list->item(row)->isSelected())
            data.append(m_list->item(row)->data(kDataRole).toInt());
    return data;
}

// Same walk as SelectedData, but returns the texts as displayed.
QStringList CSearchListPage::SelectedTexts() const
{
    QStringList texts;
    for (int row = 0; m_list && row < m_list->count(); ++row)
        if (m_list->item(row)->isSelected())
            texts.append(m_list->item(row)->text());
    return texts;
}

CSearchCollectionsPage::CSearchCollectionsPage() : CSearchListPage(3264, Several) {}

QList<CSearchListPage::Row> CSearchCollectionsPage::Rows() const
{
    const MovieStore& store = Store();
    QList<Row> rows;
    // Names and ids are parallel columns; the loop ends with the shorter one.
    for (int i = 0; i < store.collectionNames.size() && i < store.collectionIds.size(); ++i)
        rows.append({store.collectionNames.at(i), static_cast<int>(store.collectionIds.at(i))});
    return rows;
}

SearchRequest CSearchCollectionsPage::ComposeRequest() const
{
    // The request carries a single id: the first selected row in list order, or 0 when nothing is
    // selected.
    const QList<int> selected = SelectedData();
    return {SearchType::Collection, QString::number(selected.isEmpty() ? 0 : selected.first()), 0};
}

CSearchTagsPage::CSearchTagsPage() : CSearchListPage(3272, Hint) {}

QList<CSearchListPage::Row> CSearchTagsPage::Rows() const
{
    const MovieStore& store = Store();
    QList<Row> rows;
    for (int i = 0; i < store.tagNames.size() && i < store.tagIds.size(); ++i)
        rows.append({store.tagNames.at(i), static_cast<int>(store.tagIds.at(i))});
    return rows;
}

SearchRequest CSearchTagsPage::ComposeRequest() const
{
    // Selected tags 3 and 7 give the text "3,7", in list order.
    RowArray ids;
    for (int id : SelectedData())
        ids.append(id);
    return {SearchType::Tags, JoinIds(ids, u','), 0};
}

CSearchVersionPage::CSearchVersionPage() : CSearchListPage(1218, SingleSelection) {}

QList<CSearchListPage::Row> CSearchVersionPage::Rows() const
{
    QList<Row> rows;
    // Editions without a name get no row. The others keep their own index as the number, so a gap
    // does not shift those after it.
    for (int i = 0; i < 17; ++i)
        if (const QString name = DisplayName(EditionTexts, i); !name.isEmpty())
            rows.append({name, i});
    const MovieStore& store = Store();
    // Custom versions are numbered after the 17 built-in ones: customVersions[2] becomes 19.
    for (int i = 0; i < 10; ++i)
        if (!store.customVersions[i].isEmpty())
            rows.append({store.customVersions[i], 17 + i});
    return rows;
}

SearchRequest CSearchVersionPage::ComposeRequest() const
{
    // No selection gives an empty text instead of 0, since 0 is itself the number of the first
    // edition.
    const QList<int> selected = SelectedData();
    return {SearchType::Version, selected.isEmpty() ? QString() : QString::number(selected.first()), 0};
}

CSearchLoanedPage::CSearchLoanedPage() : CSearchListPage(1226, Hint) {}

QList<CSearchListPage::Row> CSearchLoanedPage::Rows() const
{
    // Reduces each loan entry to its borrower, so someone with several movies on loan is listed
    // once.
    return DistinctTexts(Store().loan, &Borrower);
}

SearchRequest CSearchLoanedPage::ComposeRequest() const
{
    // Borrowers are joined with a bar, so a name that contains one would read as two.
    return {SearchType::Borrower, SelectedTexts().join(u'|'), 0};
}

CSearchTVSeriesStatusPage::CSearchTVSeriesStatusPage() : CSearchListPage(1241, Unsorted) {}

QList<CSearchListPage::Row> CSearchTVSeriesStatusPage::Rows() const
{
    QList<Row> rows;
    // The Unsorted option keeps the statuses in numeric order instead of sorting them by
    // translated name.
    for (int status = 0; status < 5; ++status)
        rows.append({DisplayName(SeriesStatusTexts, status), status});
    return rows;
}

SearchRequest CSearchTVSeriesStatusPage::ComposeRequest() const
{
    // Status 0 is a real row, hence -1 for no selection.
    const QList<int> selected = SelectedData();
    return {SearchType::SeriesStatus, QString::number(selected.isEmpty() ? -1 : selected.first()), 0};
}

CSearchCodecsPage::CSearchCodecsPage() : CSearchListPage(1113, Hint) {}

QList<CSearchListPage::Row> CSearchCodecsPage::Rows() const
{
    // Codec 0 gets a translated "not specified" row in place of a name from the table, so the loop
    // starts at 1.
    QList<Row> rows{{GetText(SharedText::NotSpecified), 0}};
    for (int codec = 1; codec < static_cast<int>(VideoCodecNames.size()); ++codec)
        rows.append({VideoCodecNames[codec].toString(), codec});
    return rows;
}

SearchRequest CSearchCodecsPage::ComposeRequest() const
{
    QString letters;
    // The letter is the codec's index counted from A: 0 gives "A", 3 gives "D". Letters follow the
    // sorted names and need not be alphabetical.
    for (int codec : SelectedData())
        letters += QChar(u'A' + codec);
    return {SearchType::Codec, letters, 0};
}

CSearchCountryPage::CSearchCountryPage() : CSearchListPage(1023, Hint) {}

QList<CSearchListPage::Row> CSearchCountryPage::Rows() const
{
    // Rows are distinct display names, so the request below carries the display name and not the
    // stored text.
    return DistinctTexts(Store().country, &Country);
}

SearchRequest CSearchCountryPage::ComposeRequest() const
{
    return {SearchType::Country, SelectedTexts().join(u'|'), 0};
}

CSearchCertificationPage::CSearchCertificationPage() : CSearchListPage(1038, Hint) {}

QList<CSearchListPage::Row> CSearchCertificationPage::Rows() const
{
    // Certifications that differ in case or blanks stay separate rows, as the comparison is exact.
    return DistinctTexts(Store().certification, &AsStored);
}

SearchRequest CSearchCertificationPage::ComposeRequest() const
{
    return {SearchType::Certification, SelectedTexts().join(u'|'), 0};
}

CSearchMediumPage::CSearchMediumPage() : CSearchListPage(1016, Hint) {}

QList<CSearchListPage::Row> CSearchMediumPage::Rows() const
{
    QList<Row> rows;
    // Covers media 1 to 31; medium 0 is not offered.
    for (int medium = 1; medium < 32; ++medium)
        rows.append({DisplayName(MediaTypeTexts, medium), medium});
    return rows;
}

SearchRequest CSearchMediumPage::ComposeRequest() const
{
    // The separator is needed because numbers can have two digits: "1|2" and "12" are different
    // selections.
    return {SearchType::Medium, JoinNumbers(SelectedData()), 0};
}

CSearchAudioStreamTypesPage::CSearchAudioStreamTypesPage() : CSearchListPage(1219, Hint) {}

QList<CSearchListPage::Row> CSearchAudioStreamTypesPage::Rows() const
{
    constexpr int kSecondPcm = 16;
    QList<Row> rows;
    // Format 0 and format 16 get no row; later formats keep their own index, which ComposeRequest
    // uses for the code.
    for (int format = 1; format < static_cast<int>(AudioFormatNames.size()); ++format)
        if (format != kSecondPcm)
            rows.append({AudioFormatNames[format].toString(), format});
    return rows;
}

SearchRequest CSearchAudioStreamTypesPage::ComposeRequest() const
{
    QString letters;
    // Codes are appended without a separator, in the order of the sorted names.
    for (int format : SelectedData())
        letters += AudioFormatCodes[format].toString();
    return {SearchType::AudioFormats, letters, 0};
}
