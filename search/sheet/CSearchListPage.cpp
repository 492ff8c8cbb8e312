#include "search/sheet/CSearchListPage.h"

#include "app/LanguageTable.h"
#include "collection/DateTexts.h"
#include "collection/MovieStore.h"
#include "collection/TextUtilities.h"
#include "vocabulary/DisplayNames.h"
#include "vocabulary/MediaTables.h"

#include <QCollator>
#include <QLabel>
#include <QListWidget>
#include <QSet>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kDataRole = Qt::UserRole;

} // namespace

CSearchListPage::CSearchListPage(int captionNumber, int options) : CSearchPage(captionNumber), m_options(options)
{
}

void CSearchListPage::BuildControls(QVBoxLayout* layout)
{
    if (const QString text = GetText(1221); (m_options & Hint) && !text.isEmpty() && text != u"???") {
        auto* hint = new QLabel(text, this);
        hint->setWordWrap(true);
        RegisterControl(HintId, hint);
        layout->addWidget(hint);
    }
    m_list = new QListWidget(this);
    m_list->setSelectionMode((m_options & SingleSelection) ? QAbstractItemView::SingleSelection
                                               : QAbstractItemView::ExtendedSelection);
    m_list->setAlternatingRowColors(true);
    QPalette colours = m_list->palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::AlternateBase, QColor(0xE6, 0xF5, 0xE6));
    m_list->setPalette(colours);
    QList<Row> rows = Rows();
    QCollator collator;
    if (!(m_options & Unsorted)) {
        std::stable_sort(rows.begin(), rows.end(),
                         [&collator](const Row& a, const Row& b) { return collator.compare(a.first, b.first) < 0; });
    }
    for (const auto& [text, data] : rows) {
        auto* item = new QListWidgetItem(text, m_list);
        item->setData(kDataRole, data);
    }
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    RegisterControl(ListId, m_list);
    layout->addWidget(m_list, 1);
}

QList<int> CSearchListPage::SelectedData() const
{
    QList<int> data;
    for (int row = 0; m_list && row < m_list->count(); ++row)
        if (m_list->item(row)->isSelected())
            data.append(m_list->item(row)->data(kDataRole).toInt());
    return data;
}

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
    for (int i = 0; i < store.collectionNames.size() && i < store.collectionIds.size(); ++i)
        rows.append({store.collectionNames.at(i), static_cast<int>(store.collectionIds.at(i))});
    return rows;
}

SearchRequest CSearchCollectionsPage::ComposeRequest() const
{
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
    RowArray ids;
    for (int id : SelectedData())
        ids.append(id);
    return {SearchType::Tags, JoinIds(ids, u','), 0};
}

CSearchVersionPage::CSearchVersionPage() : CSearchListPage(1218, SingleSelection) {}

QList<CSearchListPage::Row> CSearchVersionPage::Rows() const
{
    QList<Row> rows;
    for (int i = 0; i < 17; ++i)
        if (const QString name = DisplayName(EditionTexts, i); !name.isEmpty())
            rows.append({name, i});
    const MovieStore& store = Store();
    for (int i = 0; i < 10; ++i)
        if (!store.customVersions[i].isEmpty())
            rows.append({store.customVersions[i], 17 + i});
    return rows;
}

SearchRequest CSearchVersionPage::ComposeRequest() const
{
    const QList<int> selected = SelectedData();
    return {SearchType::Version, selected.isEmpty() ? QString() : QString::number(selected.first()), 0};
}

CSearchLoanedPage::CSearchLoanedPage() : CSearchListPage(1226, Hint) {}

QList<CSearchListPage::Row> CSearchLoanedPage::Rows() const
{
    const MovieStore& store = Store();
    QList<Row> rows;
    QSet<QString> seen;
    for (int movie = 0; movie < store.loan.size(); ++movie) {
        const QString borrower = GetLoanedTo(store.loan.at(movie));
        if (borrower.isEmpty() || seen.contains(borrower))
            continue;
        seen.insert(borrower);
        rows.append({borrower, 0});
    }
    return rows;
}

SearchRequest CSearchLoanedPage::ComposeRequest() const
{
    return {SearchType::Borrower, SelectedTexts().join(u'|'), 0};
}

CSearchTVSeriesStatusPage::CSearchTVSeriesStatusPage() : CSearchListPage(1241, Unsorted) {}

QList<CSearchListPage::Row> CSearchTVSeriesStatusPage::Rows() const
{
    QList<Row> rows;
    for (int status = 0; status < 5; ++status)
        rows.append({DisplayName(SeriesStatusTexts, status), status});
    return rows;
}

SearchRequest CSearchTVSeriesStatusPage::ComposeRequest() const
{
    const QList<int> selected = SelectedData();
    return {SearchType::SeriesStatus, QString::number(selected.isEmpty() ? -1 : selected.first()), 0};
}
