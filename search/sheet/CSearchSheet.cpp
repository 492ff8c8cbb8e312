/*
 * Builds a dialog of search pages with a tree beside them for picking one. One table drives both:
 * the constructor walks it once, making a tree item and a page for each row, so item, page and
 * stored tab number share one index. Choosing an item asks the base sheet to switch, and the base
 * sheet's page signal moves the tree in return; signal blockers keep the two handlers from setting
 * each other off. Closing stores the active index, which picks the next sheet's starting page.
 */
#include "search/sheet/CSearchSheet.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "search/sheet/CSearchAwardsPage.h"
#include "search/sheet/CSearchFilesPage.h"
#include "search/sheet/CSearchGenresPage.h"
#include "search/sheet/CSearchLanguageBoxesPage.h"
#include "search/sheet/CSearchListPage.h"
#include "search/sheet/CSearchPersonPage.h"
#include "search/sheet/CSearchPage.h"
#include "search/sheet/CSearchRatingPage.h"
#include "search/sheet/CSearchTextPage.h"
#include "search/sheet/CSearchYearPage.h"
#include "ui/DpiScale.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

int SearchCurrentMovie = -1;

namespace {

using PageFactory = CSearchPage* (*)();

// Gives every page class a plain function of the same type, so that a constexpr table can hold it.
// Page must be constructible without arguments.
template <typename Page>
CSearchPage* Make()
{
    return new Page;
}

// One row of the page table. The table's length is fixed at PageCount, so a missing row would
// still compile and leave a null make for the constructor to call; change the count and the rows
// together.
struct PageEntry
{
    int captionNumber;
    const char16_t* english; // the caption where the text table has no English
    PageFactory make;
};

// Page order: the index is what "LastUsedSearchTab" stores.
constexpr PageEntry kPages[CSearchSheet::PageCount] = {
    {1011, u"Title:", Make<CSearchTitlePage>}, // 0
    {1077, u"Number:", Make<CSearchNumberPage>}, // 1
    {1013, u"Genres:", Make<CSearchGenresPage>}, // 2
    {1015, u"Cast:", Make<CSearchActorsPage>}, // 3
    {3212, u"Characters:", Make<CSearchCharactersPage>}, // 4
    {1014, u"Director(s):", Make<CSearchDirectorsPage>}, // 5
    {3216, u"Writer(s):", Make<CSearchWritersPage>}, // 6
    {1164, u"Soundtrack Composer(s):", Make<CSearchComposersPage>}, // 7
    {1012, u"Year:", Make<CSearchYearPage>}, // 8
    {1038, u"Certification:", Make<CSearchCertificationPage>}, // 9
    {1023, u"Country:", Make<CSearchCountryPage>}, // 10
    {1113, u"Video Codec:", Make<CSearchCodecsPage>}, // 11
    {1020, u"Spoken languages:", Make<CSearchLanguagesPage>}, // 12
    {1220, u"Audio Stream Languages", Make<CSearchAudioStreamsPage>}, // 13
    {1219, u"Audio Stream Types", Make<CSearchAudioStreamTypesPage>}, // 14
    {1043, u"Comments:", Make<CSearchCommentsPage>}, // 15
    {1032, u"Location:", Make<CSearchLocationPage>}, // 16
    {3264, u"Collections", Make<CSearchCollectionsPage>}, // 17
    {3272, u"Tags:", Make<CSearchTagsPage>}, // 18
    {1218, u"Version", Make<CSearchVersionPage>}, // 19
    {1016, u"Medium:", Make<CSearchMediumPage>}, // 20
    {2502, u"Subtitles", Make<CSearchSubtitlesPage>}, // 21
    {1222, u"Rating", Make<CSearchRatingPage>}, // 22
    {1225, u"Custom Fields", Make<CSearchCustomFieldsPage>}, // 23
    {1226, u"Loaned to a specific person", Make<CSearchLoanedPage>}, // 24
    {1146, u"Awards:", Make<CSearchAwardsPage>}, // 25
    {1236, u"Missing Files", Make<CSearchFilesPage>}, // 26
    {1241, u"TV Series Status", Make<CSearchTVSeriesStatusPage>}, // 27
    {1245, u"IMDb / TheMovieDb Id", Make<CSearchIMDbPage>}, // 28
    {3242, u"EAN / UPC:", Make<CSearchEANUPCPage>}, // 29
    {2600, u"Global", Make<CSearchGlobalPage>}, // 30
};

// A stored index outside the table falls back to the first page: 30 is kept, while 31 and -1 both
// give 0.
int FirstPage()
{
    const int remembered = Settings().LastUsedSearchTab;
    return remembered >= 0 && remembered < CSearchSheet::PageCount ? remembered : 0;
}

// Runs while the base class is being initialised, before the constructor body fills in the other
// captions, so it supplies its own English text first.
QString SheetTitle()
{
    LanguageTable::Instance().SetEnglishText(1200, QStringLiteral("Search"));
    return GetText(1200);
}

} // namespace

CSearchSheet::CSearchSheet(QWidget* parent)
    : CCBPropertySheet(SheetTitle(), parent, FirstPage()), m_tree(new QTreeWidget(this))
{
    LanguageTable& texts = LanguageTable::Instance();
    // Only gaps are filled, so English text already in the table wins. This comes before the tree
    // items ask for their captions.
    for (const PageEntry& entry : kPages)
        if (texts.GetEnglishText(entry.captionNumber).isEmpty())
            texts.SetEnglishText(entry.captionNumber, QString::fromUtf16(entry.english));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(false);
    m_tree->setFixedWidth(DivideByDpi(200));
    for (int index = 0; index < PageCount; ++index) {
        const PageEntry& entry = kPages[index];
        new QTreeWidgetItem(m_tree, QStringList(GetText(entry.captionNumber, true)));
        AddPage(entry.make());
    }
    SetNavigation(m_tree);
    // Selected before the handler below is connected, so this does not ask for a page switch.
    m_tree->setCurrentItem(m_tree->topLevelItem(GetActiveIndex()));
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        const int index = m_tree->indexOfTopLevelItem(item);
        // The switch can be refused; the tree then goes back to the page still active, with its
        // signals blocked so that this handler does not run again.
        if (!SetActivePage(index)) {
            const QSignalBlocker block(m_tree);
            m_tree->setCurrentItem(m_tree->topLevelItem(GetActiveIndex()));
        }
    });
    connect(this, &CCBPropertySheet::activePageChanged, this, [this](int index) {
        const QSignalBlocker block(m_tree);
        m_tree->setCurrentItem(m_tree->topLevelItem(index));
    });

    if (auto* buttons = findChild<QDialogButtonBox*>()) {
        buttons->button(QDialogButtonBox::Ok)->setText(GetText(1201));
        buttons->button(QDialogButtonBox::Cancel)->setText(GetText(SharedText::Cancel));
        buttons->button(QDialogButtonBox::Apply)->hide();
    }
    resize(DivideByDpi(200) + 520, 440);
}

CSearchSheet::~CSearchSheet() = default;

// The cast holds because the constructor adds only pages made by the table's factories.
CSearchPage* CSearchSheet::SearchPage(int index) const
{
    return static_cast<CSearchPage*>(GetPage(index));
}

void CSearchSheet::done(int result)
{
    UpdateSettings([index = GetActiveIndex()](AppSettings& settings) { settings.LastUsedSearchTab = index; });
    CCBPropertySheet::done(result);
}
