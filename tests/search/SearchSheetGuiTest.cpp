// The search sheet: its page tree, the page it opens on, the rule that only
// the active page writes the request, the remembered settings, and the
// request every text page builds from its controls.
#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "app/SettingsStore.h"
#include "tests/collection/support/StoreTestSupport.h"
#include "collection/MovieStore.h"
#include "tests/collection/support/FixtureCollection.h"
#include "search/SearchRequest.h"
#include "ui/CRatingBar.h"
#include "search/sheet/CSearchAwardsPage.h"
#include "search/sheet/CSearchFilesPage.h"
#include "search/sheet/CSearchGenresPage.h"
#include "search/sheet/CSearchLanguageBoxesPage.h"
#include "search/sheet/CSearchListPage.h"
#include "search/sheet/CSearchPersonPage.h"
#include "search/sheet/PersonListBuild.h"
#include "search/sheet/PersonListModel.h"
#include "collection/RecordOperations.h"
#include "search/sheet/CSearchPage.h"
#include "search/sheet/CSearchRatingPage.h"
#include "search/sheet/CSearchSheet.h"
#include "search/sheet/CSearchTextPage.h"
#include "search/sheet/CSearchYearPage.h"
#include "ui/DpiScale.h"
#include "vocabulary/AudioFormatTables.h"
#include "vocabulary/GenreTables.h"
#include "vocabulary/LanguageTables.h"
#include "vocabulary/VocabularyTexts.h"
#include "tests/support/ScreenshotFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QCollator>
#include <QComboBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QDeadlineTimer>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <functional>
#include <span>
#include <thread>
#include <gtest/gtest.h>

namespace {

// Values are row positions in the page tree, counted from 0 to 30, and serve as the index for
// SetActivePage, SearchPage and LastUsedSearchTab. They are not the type written to the request:
// most cases below have both equal, but row 28 (ImdbPage) writes type 53, row 29 (EanUpcPage)
// writes 55 and row 30 (GlobalPage) writes 28.
enum Page {
    TitlePage = 0, NumberPage = 1, GenresPage = 2, CastPage = 3, CharactersPage = 4, DirectorsPage = 5, WritersPage = 6, ComposersPage = 7, YearPage = 8, CommentsPage = 15, LocationPage = 16, CollectionsPage = 17, TagsPage = 18, VersionPage = 19, MediumPage = 20, CertificationPage = 9, CountryPage = 10, CodecsPage = 11, LanguagesPage = 12, AudioLanguagesPage = 13, AudioTypesPage = 14, SubtitlesPage = 21,
    CustomFieldsPage = 23, RatingPage = 22, LoanedPage = 24, AwardsPage = 25, FilesPage = 26, SeriesStatusPage = 27, ImdbPage = 28, EanUpcPage = 29, GlobalPage = 30,
};

// SetUpTestSuite prepares the process once: folders, locale and texts. SetUp then puts settings
// and request back before each test. The record store and SearchCurrentMovie are not part of that
// reset, so a test that changes them restores them itself at its end.
class SearchSheetTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Static, so the folder lives until the process ends. A plain local would delete it on
        // return while the two environment variables below still name it.
        static QTemporaryDir home;
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); // the lists' collation
        // The copier is registered before the texts are loaded, so it is already in place when
        // LoadBuiltInTexts runs.
        LanguageTable::SetVocabularyCopier(&CopyVocabularyTexts);
        LanguageTable::Instance().LoadBuiltInTexts();
    }

    void SetUp() override { ResetSearchSettings(); }

    // Static and without arguments, so a test can hand its address to RunRequestCases, which calls
    // it again before every case and not just once per test.
    static void ResetSearchSettings()
    {
        ResetSettingsStore();
        // The global search text is a string in the settings store, not a field of AppSettings, so
        // the UpdateSettings call below would not clear it.
        SetSettingString(QStringLiteral("Settings"), QStringLiteral("LastUsedGlobalSearch"), QString());
        SetDpiFactor(1.0);
        UpdateSettings([](AppSettings& s) {
            s.LastUsedSearchTab = 0;
            s.LastUsedTitleSearch.clear();
            s.MatchCaseSearch = 0;
            s.MatchWholeWordSearch = 0;
            s.AlternativeTitleSearch = 0;
            // Family name first is the starting state, which is why cases that pick from the
            // all-people list look for "Smith, Mary Ann" and not "Mary Ann Smith".
            s.SortOnFamilyName = 1;
        });
        // A marker that none of the expected requests equals. If a sheet writes nothing, type -7,
        // "untouched" and 99 are still there, which is how the cancel test proves that reject
        // leaves the request alone.
        SheetSearchRequest() = SearchRequest{-7, QStringLiteral("untouched"), 99};
    }

    // Fetches a control as its concrete Qt type. A missing control or a wrong type gives null and
    // a recorded failure; the fatal ASSERT macros cannot be used here, as they need a function
    // returning void. Pages are built on first show, so the tests make a page active before asking
    // for its controls.
    template <typename Control>
    static Control* Item(CSearchSheet& sheet, int page, int id)
    {
        auto* control = qobject_cast<Control*>(sheet.SearchPage(page)->GetDlgItem(id));
        EXPECT_NE(control, nullptr) << "page " << page << " control " << id;
        return control;
    }

    // A failed ASSERT leaves this helper but not the test that called it, so the test goes on with
    // whatever page was active before.
    static void Open(CSearchSheet& sheet, int page) { ASSERT_TRUE(sheet.SetActivePage(page)) << page; }
};

void ExpectRequest(qint32 type, const QString& text, quint32 flags)
{
    const SearchRequest& request = SheetSearchRequest();
    EXPECT_EQ(request.type, type);
    EXPECT_EQ(request.text, text);
    EXPECT_EQ(request.flags, flags);
}

// Showing the widget and running the pending events first lets layout and painting settle before
// grab() takes the picture. The widget stays shown afterwards, so several pages of one sheet can
// be saved in a row.
void SaveScreenshot(QWidget& widget, const QString& name)
{
    const QString folder = ScreenshotFolder();
    widget.show();
    QApplication::processEvents();
    EXPECT_TRUE(widget.grab().save(folder + u'/' + name));
}

TEST_F(SearchSheetTest, TreeListsEveryPageInOrderWithStrippedCaptions)
{
    CSearchSheet sheet;
    QTreeWidget* tree = sheet.PageTree();
    ASSERT_EQ(tree->topLevelItemCount(), CSearchSheet::PageCount);
    ASSERT_EQ(sheet.GetPageCount(), CSearchSheet::PageCount);
    const std::pair<int, const char*> captions[] = {
        {0, "Title"}, {1, "Number"}, {5, "Director(s)"}, {7, "Soundtrack Composer(s)"}, {8, "Year"},
        {13, "Audio Stream Languages"}, {24, "Loaned to a specific person"}, {28, "IMDb / TheMovieDb Id"},
        {29, "EAN / UPC"}, {30, "Global"}};
    for (const auto& [index, caption] : captions)
        EXPECT_EQ(tree->topLevelItem(index)->text(0), QString::fromUtf8(caption)) << index;
    for (int index = 0; index < CSearchSheet::PageCount; ++index) {
        const QString text = tree->topLevelItem(index)->text(0);
        EXPECT_FALSE(text.isEmpty() || text.endsWith(u':') || text.contains(u'&') || text == u"???") << index;
    }
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Search"));
    auto* buttons = sheet.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Ok)->text(), QStringLiteral("Search"));
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
    // isHidden() rather than !isVisible(): this sheet has not been shown, so isVisible() would be
    // false for all its buttons and prove nothing about Apply.
    EXPECT_TRUE(buttons->button(QDialogButtonBox::Apply)->isHidden());
    EXPECT_EQ(tree->width(), 200);

    // The tree width depends on the factor in force when a sheet is built, so the factor is
    // changed first and a second sheet made. SetUp puts it back to 1.0 for the next test.
    SetDpiFactor(1.5);
    CSearchSheet scaled;
    EXPECT_EQ(scaled.PageTree()->width(), 133); // 200 / 1.5, truncated
}

TEST_F(SearchSheetTest, OpensOnTheRememberedPageOrOnTitle)
{
    // Pairs of remembered index and page expected. 30 is the last valid index, so 31 and 500 fall
    // back to page 0, as does -1.
    const std::pair<int, int> cases[] = {{8, 8}, {30, 30}, {0, 0}, {-1, 0}, {31, 0}, {500, 0}, {CastPage, CastPage}};
    for (const auto& [remembered, expected] : cases) {
        UpdateSettings([remembered](AppSettings& s) { s.LastUsedSearchTab = remembered; });
        CSearchSheet sheet;
        EXPECT_EQ(sheet.GetActiveIndex(), expected) << remembered;
        // The tree's current row is checked apart from the active index, since a sheet could open
        // the right page and still highlight another row.
        EXPECT_EQ(sheet.PageTree()->indexOfTopLevelItem(sheet.PageTree()->currentItem()), expected) << remembered;
    }
}

TEST_F(SearchSheetTest, TreeClicksSwitchPagesAndBuildThemOnFirstShow)
{
    CSearchSheet sheet;
    QTreeWidget* tree = sheet.PageTree();
    // Making a row current stands in for a click on it; the sheet has to follow the tree's change
    // of current row without a call to SetActivePage.
    tree->setCurrentItem(tree->topLevelItem(YearPage));
    EXPECT_EQ(sheet.GetActiveIndex(), YearPage);
    EXPECT_TRUE(sheet.SearchPage(YearPage)->IsCreated());
    tree->setCurrentItem(tree->topLevelItem(CastPage));
    EXPECT_EQ(sheet.GetActiveIndex(), CastPage);
    EXPECT_FALSE(sheet.SearchPage(NumberPage)->IsCreated()); // built on first show only
}

// One row of a request table: what to do on which page, and the type, text and flags that must be
// in the shared request after the sheet is confirmed.
struct RequestCase
{
    const char* name;
    int page;
    // Receives the sheet and the page index when the case runs, so the same helper, such as Typed,
    // can fill any page that has the control. It runs after the page was opened and before
    // accept().
    std::function<void(CSearchSheet&, int)> fill;
    qint32 type;
    QString text;
    quint32 flags;
};

// Each case on a fresh sheet with the remembered settings reset: the page
// opened, filled, the sheet confirmed, the request compared.
void RunRequestCases(std::span<const RequestCase> cases, void (*reset)())
{
    for (const RequestCase& c : cases) {
        // Adds the case name to every failure reported inside this pass of the loop, also to those
        // from ExpectRequest and the fill helpers.
        SCOPED_TRACE(c.name);
        // Must come before the sheet is built, because the sheet reads remembered settings when it
        // opens. It also puts the marker request back, so a page that writes nothing fails instead
        // of matching the previous case's result.
        reset();
        CSearchSheet sheet;
        EXPECT_TRUE(sheet.SetActivePage(c.page));
        c.fill(sheet, c.page);
        sheet.accept();
        EXPECT_EQ(sheet.result(), QDialog::Accepted);
        ExpectRequest(c.type, c.text, c.flags);
    }
}

// Replaces the whole text. setText emits textChanged but not textEdited, and that is enough for
// the actors page to clear its "Exact match" box, as the person tests check.
void Type(CSearchSheet& sheet, int page, const QString& text)
{
    auto* edit = qobject_cast<QLineEdit*>(sheet.SearchPage(page)->GetDlgItem(CSearchPage::SearchTextId));
    ASSERT_NE(edit, nullptr);
    edit->setText(text);
}

// setChecked(true) leaves a box that is already ticked as it is, unlike Clicked below, which
// toggles. It emits toggled but not clicked.
void Tick(CSearchSheet& sheet, int page, int id)
{
    auto* box = qobject_cast<QCheckBox*>(sheet.SearchPage(page)->GetDlgItem(id));
    ASSERT_NE(box, nullptr);
    box->setChecked(true);
}

// Builds a fill step that types the text and then ticks the boxes with the given ids. Without ids
// the options stay as the reset settings left them.
std::function<void(CSearchSheet&, int)> Typed(const QString& text, std::initializer_list<int> ticks = {})
{
    // Copied into a vector because the array behind an initializer_list is gone once the table
    // entry has been built, while the lambda runs much later. Clicked, Rows and Genres copy for
    // the same reason.
    std::vector<int> boxes(ticks);
    return [text, boxes](CSearchSheet& sheet, int page) {
        Type(sheet, page, text);
        for (int id : boxes)
            Tick(sheet, page, id);
    };
}

// Builds a fill step for the year page: choose one of the four modes, then fill the field that
// belongs to it. A secondId of 0 means there is no second field; just the range cases pass one.
std::function<void(CSearchSheet&, int)> YearMode(int mode, int editId, const QString& text, int secondId = 0,
                                                 const QString& second = QString())
{
    return [=](CSearchSheet& sheet, int page) {
        CSearchPage* yearPage = sheet.SearchPage(page);
        // The mode is added to the first radio button's id, so the four buttons need consecutive
        // ids in the order of the mode values.
        qobject_cast<QRadioButton*>(yearPage->GetDlgItem(CSearchYearPage::SpecificYearId + mode))->click();
        // The specific year sits in an editable combo box and the other modes use line edits. The
        // cast gives null for a line edit, which selects the branch for those.
        if (auto* box = qobject_cast<QComboBox*>(yearPage->GetDlgItem(editId)))
            box->setEditText(text);
        else
            qobject_cast<QLineEdit*>(yearPage->GetDlgItem(editId))->setText(text);
        if (secondId)
            qobject_cast<QLineEdit*>(yearPage->GetDlgItem(secondId))->setText(second);
    };
}

// A real click toggles the box and emits clicked, so handlers that clear other boxes run too.
// Naming an id twice switches it on and off again: the media file box clicked twice ends with an
// empty request text.
std::function<void(CSearchSheet&, int)> Clicked(std::initializer_list<int> ids)
{
    std::vector<int> boxes(ids);
    return [boxes](CSearchSheet& sheet, int page) {
        for (int id : boxes)
            qobject_cast<QCheckBox*>(sheet.SearchPage(page)->GetDlgItem(id))->click();
    };
}

std::function<void(CSearchSheet&, int)> Rows(std::initializer_list<int> rows)
{
    std::vector<int> chosen(rows);
    return [chosen](CSearchSheet& sheet, int page) {
        auto* list = qobject_cast<QListWidget*>(sheet.SearchPage(page)->GetDlgItem(1069));
        // A list can open with a row already selected, as the collections page does with its first
        // row. Clearing first means that exactly the given rows are selected, and Rows({}) gives
        // an empty selection.
        list->clearSelection();
        for (int row : chosen)
            list->item(row)->setSelected(true);
    };
}

// Sets rating bars as a drag would (value, then the page's change handler),
// ticks the boxes and clicks the radios named, in order.
std::function<void(CSearchSheet&, int)> Rated(std::vector<std::pair<int, int>> steps)
{
    // Each step is an id and a value, and the control's type decides what happens. Order matters:
    // clicking a source button resets the bars, so a value meant to last has to come after it. The
    // cast requires the rating page.
    return [steps](CSearchSheet& sheet, int page) {
        auto* rating = static_cast<CSearchRatingPage*>(sheet.SearchPage(page));
        for (const auto& [id, value] : steps) {
            QWidget* control = rating->GetDlgItem(id);
            if (auto* bar = qobject_cast<CRatingBar*>(control)) {
                bar->SetValue(value);
                // Called by hand after SetValue, because this handler is what makes the other bar
                // follow: an upper bar set to 45 under a lower one at 60 pulls the lower one to
                // 45.
                rating->OnBarChanged(id);
            } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
                edit->setText(QString::number(value));
            } else {
                // Radio buttons and check boxes are just clicked. Their value is ignored, and the
                // cases write 0 there.
                qobject_cast<QAbstractButton*>(control)->click();
            }
        }
    };
}

// People for the person pages: movie 0 casts actor 4, actor 3 in a voice
// role and actor 7; its directors are 2 then 5; movie 1 repeats characters.
void BuildPersonFixture()
{
    // Clears the shared store first, so the positions used in the movies below start at 0. Tests
    // that call this put an empty MovieStore back when they finish.
    ClearAllRecords();
    MovieStore& s = Store();
    for (const char* name : {"Zoe Adams", "bob brown", "Mary Ann Smith", "Ann Smithers", "Tom Hanks", "Cher",
                             "Al Pacino", "Tim Allen"}) {
        s.actorNames.append(QString::fromUtf8(name));
        // One empty key per name keeps the two actor arrays the same length.
        s.actorKeys.append(QString());
    }
    for (const char* name : {"Ridley Scott", "Carol Reed", "James Cameron", "Jane Campion", "Agnes Varda", "Sofia Coppola"})
        s.directorNames.append(QString::fromUtf8(name));
    s.writerNames.append(QStringLiteral("Graham Greene"));
    s.writerNames.append(QStringLiteral("Nora Ephron"));
    s.composerNames.append(QStringLiteral("Anton Karas"));
    s.composerNames.append(QStringLiteral("Hans Zimmer"));
    const int first = AppendDefaultRecord();
    s.title[first] = QStringLiteral("First");
    // Numbers are positions in actorNames: 4 is Tom Hanks and 7 is Tim Allen. The voice role entry
    // 10000002 comes out as position 3, Ann Smithers, not position 2. 77 lies past the eight names
    // and gives an empty row in the movie's list.
    s.cast[first] = QStringLiteral("4,10000002,7,77"); // 77: nobody on the list
    // "|" separates the roles and a comma cuts off the rest of a role, so this text yields
    // "Himself" and "Narrator".
    s.characters[first] = QStringLiteral("Himself, Host|Narrator");
    s.directors[first] = QStringLiteral("2,5");
    s.writers[first] = QStringLiteral("0,1");
    // 9 is past the two composers and shows as an empty row, which the case "composers empty row
    // taken" picks.
    s.composers[first] = QStringLiteral("1,0,9");
    const int second = AppendDefaultRecord();
    s.title[second] = QStringLiteral("Second");
    s.cast[second] = QStringLiteral("2");
    // Empty pieces and names already used by the first movie: the list of all characters must drop
    // the former and show each of the latter once, leaving Hero, Himself and Narrator.
    s.characters[second] = QStringLiteral("|Narrator||Hero|Himself");
}

// The cast is unchecked, so the index must be one of the five person pages: cast, characters,
// directors, writers or composers.
CSearchPersonPage* PersonPage(CSearchSheet& sheet, int page)
{
    return static_cast<CSearchPersonPage*>(sheet.SearchPage(page));
}

// Waits until the page's background fill has ended, for ten seconds at most, and returns at once
// if none is running. Events are processed in the loop because the finished list is handed to the
// page through them; sleeping alone would wait in vain.
void WaitForFill(CSearchSheet& sheet, int page)
{
    CSearchPersonPage* person = PersonPage(sheet, page);
    const QDeadlineTimer deadline(10000);
    while (person->IsFilling() && !deadline.hasExpired()) {
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(person->IsFilling()) << "the fill of page " << page << " did not end";
}

// Reads the model in row order, whatever it holds. While the actors list is still being filled
// this gives the placeholder rows, so callers that want people call WaitForFill first.
QStringList ShownRows(CSearchSheet& sheet, int page)
{
    const PersonListModel* model = PersonPage(sheet, page)->AllPeople();
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row)
        rows << model->ShownAt(row);
    return rows;
}

QStringList CurrentMovieRows(CSearchSheet& sheet, int page)
{
    auto* list = qobject_cast<QListWidget*>(sheet.SearchPage(page)->GetDlgItem(CSearchPersonPage::CurrentMovieListId));
    QStringList rows;
    // The null check turns a missing list into an empty result, so a comparison fails with a
    // readable difference instead of a crash.
    for (int row = 0; list && row < list->count(); ++row)
        rows << list->item(row)->text();
    return rows;
}

// Changes the stored setting and no open sheet, so the tests call it before they build theirs. An
// open sheet is switched through its own check box instead.
void SetFamilyNameFirst(bool on)
{
    UpdateSettings([on](AppSettings& s) { s.SortOnFamilyName = on ? 1 : 0; });
}

// Picks the row of the all-people list (or of the current movie's list)
// whose shown text is given, as a click would; the sheet must be shown.
std::function<void(CSearchSheet&, int)> Picked(const QString& shown, bool currentMovieList = false)
{
    return [shown, currentMovieList](CSearchSheet& sheet, int page) {
        sheet.show();
        // Until the fill ends there are no people in the list to find, so the pick has to wait,
        // even when it is made in the current movie's list.
        WaitForFill(sheet, page);
        if (currentMovieList) {
            auto* list = qobject_cast<QListWidget*>(sheet.SearchPage(page)->GetDlgItem(CSearchPersonPage::CurrentMovieListId));
            // The match is on the whole text, so an empty string finds the row of a person who is
            // not on the list. Two of the cases rely on that.
            const QList<QListWidgetItem*> found = list->findItems(shown, Qt::MatchExactly);
            ASSERT_FALSE(found.isEmpty()) << shown.toStdString();
            list->setCurrentItem(found.first());
            return;
        }
        const int row = ShownRows(sheet, page).indexOf(shown);
        ASSERT_GE(row, 0) << shown.toStdString();
        auto* view = qobject_cast<QListView*>(sheet.SearchPage(page)->GetDlgItem(CSearchPersonPage::AllPeopleListId));
        // Setting the current index is what makes the page take over the name. The row found in
        // the model is also the row in the view, as both read the same list.
        view->setCurrentIndex(view->model()->index(row, 0));
    };
}

// Chains fill steps on one sheet in the given order. It is needed where the order is the point,
// such as typing after a pick, which must clear "Exact match" for actors.
std::function<void(CSearchSheet&, int)> Steps(std::vector<std::function<void(CSearchSheet&, int)>> steps)
{
    return [steps](CSearchSheet& sheet, int page) {
        for (const auto& step : steps)
            step(sheet, page);
    };
}

// Runs the table over pages that need no collection lists, plus the person pages over the small
// fixture. Each entry fills the controls, confirms the sheet and compares type, text and flags, so
// a change in how a page encodes its request shows up here by name.
TEST_F(SearchSheetTest, EveryPageWritesItsRequestFromItsControls)
{
    using Y = CSearchYearPage;
    // Flags in the table are sums of one bit per option: 1 exact match, 2 match case, 4 whole
    // word, 16 alternative titles. A title with case and alternative titles thus expects 2 + 16 =
    // 18, and with all three options 22.
    const int mc = CSearchTextPage::MatchCaseId, ww = CSearchTextPage::WholeWordId,
              alt = CSearchTextPage::AlternativeTitlesId;
    // The year page starts on the current year, so the expected text is worked out at run time
    // instead of being fixed.
    const QString thisYear = QString::number(QDate::currentDate().year());
    // Years are padded with zeros to four characters, sign included: "85" gives "0085" and "-5"
    // gives ">-005", while text without digits counts as 0 and 12345 stays whole. A rating is the
    // source letter and two bounds of three digits in tenths: 7.5 to 8.0 on IMDb with 2500 votes
    // gives "I075080#2500".
    const RequestCase cases[] = {
        {"title plain", TitlePage, Typed("Alien"), 0, "Alien", 0},
        {"title case and alternative titles", TitlePage, Typed("Alien", {mc, alt}), 0, "Alien", 18},
        {"title all options", TitlePage, Typed(" the Thing ", {mc, ww, alt}), 0, " the Thing ", 22},
        {"title empty", TitlePage, Typed(""), 0, "", 0},
        {"number bound", NumberPage, Typed("<300"), 1, "<300", 0},
        {"number range", NumberPage, Typed("100-200"), 1, "100-200", 0},
        {"year untouched is this year", YearPage, [](CSearchSheet&, int) {}, 8, thisYear, 0},
        {"year picked", YearPage, YearMode(Y::SpecificYear, Y::YearBoxId, "1999"), 8, "1999", 0},
        {"year typed short", YearPage, YearMode(Y::SpecificYear, Y::YearBoxId, "85"), 8, "0085", 0},
        {"year typed with text", YearPage, YearMode(Y::SpecificYear, Y::YearBoxId, "2001: odyssey"), 8, "2001", 0},
        {"year range", YearPage, YearMode(Y::Range, Y::RangeStartId, "1990", Y::RangeEndId, "2005"), 8,
         "1990-2005", 0},
        {"year range typed high to low", YearPage, YearMode(Y::Range, Y::RangeStartId, "2005", Y::RangeEndId, "1990"),
         8, "1990-2005", 0},
        {"year before without digits", YearPage, YearMode(Y::Before, Y::BeforeYearId, "soon"), 8, "<0000", 0},
        {"year after", YearPage, YearMode(Y::After, Y::AfterYearId, "2010"), 8, ">2010", 0},
        {"year negative", YearPage, YearMode(Y::After, Y::AfterYearId, "-5"), 8, ">-005", 0},
        {"year five digits", YearPage, YearMode(Y::Before, Y::BeforeYearId, "12345"), 8, "<12345", 0},
        {"comments whole word", CommentsPage, Typed("director's cut", {ww}), 15, "director's cut", 4},
        {"location", LocationPage, Typed("/media/films"), 16, "/media/films", 0},
        {"custom fields both", CustomFieldsPage, Typed("Box 3", {mc, ww}), 23, "Box 3", 6},
        {"imdb id", ImdbPage, Typed("tt0078748"), 53, "tt0078748", 0},
        {"ean", EanUpcPage, Typed("5051889004588"), 55, "5051889004588", 0},
        {"global case", GlobalPage, Typed("Ripley", {mc}), 28, "Ripley", 2},
        {"rating untouched", RatingPage, [](CSearchSheet&, int) {}, 22, "I060100", 0},
        {"rating user source", RatingPage, Rated({{CSearchRatingPage::UserSourceId, 0}}), 22, "U060100", 0},
        {"rating votes dropped for the user source", RatingPage,
         Rated({{CSearchRatingPage::MinimumVotesId, 0}, {CSearchRatingPage::UserSourceId, 0}}), 22, "U060100", 0},
        {"rating imdb with votes", RatingPage,
         Rated({{CSearchRatingPage::ImdbLowerId, 75}, {CSearchRatingPage::ImdbUpperId, 80},
                {CSearchRatingPage::MinimumVotesId, 0}, {CSearchRatingPage::VotesTextId, 2500}}),
         22, "I075080#2500", 0},
        {"rating upper dragged below lower pulls it down", RatingPage, Rated({{CSearchRatingPage::ImdbUpperId, 45}}),
         22, "I045045", 0},
        {"rating lower dragged above upper pushes it up", RatingPage,
         Rated({{CSearchRatingPage::ImdbUpperId, 70}, {CSearchRatingPage::ImdbLowerId, 85}}), 22, "I085085", 0},
        {"rating back to imdb resets the bars", RatingPage,
         Rated({{CSearchRatingPage::UserSourceId, 0}, {CSearchRatingPage::UserLowerId, 20},
                {CSearchRatingPage::ImdbSourceId, 0}}),
         22, "I060100", 0},
        {"awards untouched", AwardsPage, [](CSearchSheet&, int) {}, 25, "OGB", 0},
        {"awards golden globes only", AwardsPage, Clicked({CSearchAwardsPage::OscarsId, CSearchAwardsPage::BaftasId}),
         25, "G", 0},
        {"awards none", AwardsPage,
         Clicked({CSearchAwardsPage::OscarsId, CSearchAwardsPage::GoldenGlobesId, CSearchAwardsPage::BaftasId}), 25, "",
         0},
        {"files untouched", FilesPage, [](CSearchSheet&, int) {}, 26, "T", 0},
        {"files media file clears thumbnail", FilesPage, Clicked({CSearchFilesPage::MissingMediaFileId}), 26, "M", 0},
        {"files clicked twice leaves none", FilesPage,
         Clicked({CSearchFilesPage::MissingMediaFileId, CSearchFilesPage::MissingMediaFileId}), 26, "", 0},
        {"files episodes after no file", FilesPage,
         Clicked({CSearchFilesPage::NoMediaFileId, CSearchFilesPage::MissingEpisodesId}), 26, "E", 0},
        {"series status untouched", SeriesStatusPage, [](CSearchSheet&, int) {}, 27, "0", 0},
        {"series status ended", SeriesStatusPage,
         [](CSearchSheet& sheet, int page) {
             // This list writes the row number itself: row 1 gives "1", rows 4 and 2 together give
             // the topmost, "2", and no selection gives "-1". Its order is therefore part of the
             // request and must not change.
             auto* list = qobject_cast<QListWidget*>(sheet.SearchPage(page)->GetDlgItem(1069));
             ASSERT_EQ(list->count(), 5);
             EXPECT_EQ(list->item(1)->text(), "ENDED"); // fixed order, not sorted
             Rows({1})(sheet, page);
         },
         27, "1", 0},
        {"series status first selected of several", SeriesStatusPage, Rows({4, 2}), 27, "2", 0},
        {"series status none", SeriesStatusPage, Rows({}), 27, "-1", 0},
        {"cast picked from all movies", CastPage, Picked("Smith, Mary Ann"), 3, "Mary Ann Smith", 1},
        {"cast picked from the movie", CastPage, Picked("Ann Smithers", true), 3, "Ann Smithers", 1},
        {"cast typed after a pick", CastPage, Steps({Picked("Cher"), Typed("Che")}), 3, "Che", 0},
        {"cast empty row ignored", CastPage, Steps({Typed("Tom"), Picked("", true)}), 3, "Tom", 0},
        {"cast typed", CastPage, Typed("Weaver"), 3, "Weaver", 0},
        {"characters picked then typed", CharactersPage, Steps({Picked("Himself"), Typed("Him")}), 4, "Him", 1},
        {"characters typed", CharactersPage, Typed("Host"), 4, "Host", 0},
        {"directors picked", DirectorsPage, Picked("Cameron, James"), 5, "James Cameron", 0},
        {"writers picked from the movie", WritersPage, Picked("Nora Ephron", true), 6, "Nora Ephron", 0},
        {"composers picked", ComposersPage, Picked("Karas, Anton"), 7, "Anton Karas", 0},
        {"composers empty row taken", ComposersPage, Steps({Typed("x"), Picked("", true)}), 7, "", 0},
    };
    BuildPersonFixture();
    // Set before any sheet is built, so the person pages have a current movie to list. It is put
    // back to -1, meaning no movie, after the run so that later tests start without one.
    SearchCurrentMovie = 0;
    RunRequestCases(cases, &ResetSearchSettings);
    SearchCurrentMovie = -1;
    Store() = MovieStore();
}

// Checks that choosing a mode enables its own field and disables those of the other three, after
// checking that the year box opens on the current year.
TEST_F(SearchSheetTest, YearModesEnableOnlyTheirControls)
{
    CSearchSheet sheet;
    Open(sheet, YearPage);
    CSearchPage* page = sheet.SearchPage(YearPage);
    auto* box = qobject_cast<QComboBox*>(page->GetDlgItem(CSearchYearPage::YearBoxId));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->itemText(0), QStringLiteral("1900"));
    // One entry for each year from 1900 up to and including the current one: in 2024 that is 2024
    // - 1900 + 1 = 125.
    EXPECT_EQ(box->count(), QDate::currentDate().year() - 1900 + 1);
    EXPECT_EQ(box->currentIndex(), box->count() - 1);
    // In the same order as the radio buttons, so controls[mode] is the field that belongs to the
    // button clicked below.
    const int controls[] = {CSearchYearPage::YearBoxId, CSearchYearPage::RangeStartId, CSearchYearPage::BeforeYearId,
                            CSearchYearPage::AfterYearId};
    for (int mode = 0; mode < 4; ++mode) {
        qobject_cast<QRadioButton*>(page->GetDlgItem(CSearchYearPage::SpecificYearId + mode))->click();
        for (int other = 0; other < 4; ++other)
            EXPECT_EQ(page->GetDlgItem(controls[other])->isEnabled(), other == mode) << mode << other;
        // The range has a second field that does not fit the one-field-per-mode array, so it is
        // checked separately.
        EXPECT_EQ(page->GetDlgItem(CSearchYearPage::RangeEndId)->isEnabled(), mode == CSearchYearPage::Range);
    }
}

// Joins the code letters of the given genres in the order given. Expected texts list genres by
// rising number, because the page writes them in that order and not in click order: Genres({4, 3},
// 0) expects the letters of 3 and then 4.
QString GenreLetters(std::initializer_list<int> genres)
{
    QString letters;
    for (int genre : genres)
        letters += GenreCodes[genre].toString();
    return letters;
}

// Clicks the genre boxes, then sets the mode: 0 for all of them (flag 8), 1 for any (no flag), 2
// for none of them (flag 32). As clicks toggle, a genre remembered from an earlier sheet would be
// switched off here.
std::function<void(CSearchSheet&, int)> Genres(std::initializer_list<int> genres, int mode)
{
    std::vector<int> ticked(genres);
    return [ticked, mode](CSearchSheet& sheet, int page) {
        for (int genre : ticked)
            qobject_cast<QCheckBox*>(sheet.SearchPage(page)->GetDlgItem(CSearchGenresPage::BoxIds[genre]))->click();
        qobject_cast<QComboBox*>(sheet.SearchPage(page)->GetDlgItem(CSearchGenresPage::ModeBoxId))->setCurrentIndex(mode);
    };
}

TEST_F(SearchSheetTest, GenresPageWritesModeFlagsAndRemembersItsGenresForTheRun)
{
    // LastSearchGenres is a global that ResetSearchSettings does not touch, so this test clears it
    // by hand at the start, between cases and at the end.
    LastSearchGenres.clear();
    const RequestCase cases[] = {
        {"all of two", GenresPage, Genres({4, 3}, 0), 2, GenreLetters({3, 4}), 8},
        {"any", GenresPage, Genres({0}, 1), 2, GenreLetters({0}), 0},
        {"none of", GenresPage, Genres({6}, 2), 2, GenreLetters({6}), 32},
        {"none ticked", GenresPage, Genres({}, 0), 2, "", 8},
    };
    for (const RequestCase& c : cases) {
        LastSearchGenres.clear();
        // Each case goes in as a table of one, so the genres can be cleared between cases. In a
        // single run the ticks of one case would be preselected in the next, and the clicks would
        // undo or add to them.
        RunRequestCases(std::span(&c, 1), &ResetSearchSettings);
    }
    LastSearchGenres.clear();
    {
        CSearchSheet sheet;
        Open(sheet, GenresPage);
        EXPECT_TRUE(Item<QCheckBox>(sheet, GenresPage, CSearchGenresPage::BoxIds[22])->isHidden()); // TV-series marker
        EXPECT_TRUE(Item<QCheckBox>(sheet, GenresPage, CSearchGenresPage::BoxIds[29])->isHidden()); // unnamed custom
        // Confirmed with genres 1 and 4 in mode 2, so the next sheet can show which of the two is
        // kept: the genres are, the mode is not.
        Genres({1, 4}, 2)(sheet, GenresPage);
        sheet.accept();
    }
    EXPECT_EQ(LastSearchGenres, GenreLetters({1, 4}));
    CSearchSheet sheet;
    Open(sheet, GenresPage);
    // Walks all boxes, not just the two, so a genre ticked by mistake is caught as well.
    for (int genre = 0; genre < CSearchGenresPage::GenreCount; ++genre)
        EXPECT_EQ(Item<QCheckBox>(sheet, GenresPage, CSearchGenresPage::BoxIds[genre])->isChecked(),
                  genre == 1 || genre == 4)
            << genre;
    // The mode goes back to the first entry even though the last sheet was confirmed with entry 2.
    EXPECT_EQ(Item<QComboBox>(sheet, GenresPage, CSearchGenresPage::ModeBoxId)->currentIndex(), 0);
    sheet.reject();
    LastSearchGenres.clear();
}

// The shown language boxes' captions, in box order.
QStringList ShownLanguages(CSearchSheet& sheet, int page)
{
    QStringList names;
    for (int id : CSearchLanguageBoxesPage::BoxIds) {
        auto* box = qobject_cast<QCheckBox*>(sheet.SearchPage(page)->GetDlgItem(id));
        // Hidden boxes are left out, as language names without a text have no box to offer.
        // isHidden() gives the right answer even though these sheets are not shown.
        if (box && !box->isHidden())
            names << box->text();
    }
    return names;
}

// Looks a box up by caption because the captions are sorted: adding a custom language can move a
// language to another box, so a box id does not name a fixed language. Finding none is reported as
// a failure.
void TickLanguage(CSearchSheet& sheet, int page, const QString& name)
{
    for (int id : CSearchLanguageBoxesPage::BoxIds) {
        auto* box = qobject_cast<QCheckBox*>(sheet.SearchPage(page)->GetDlgItem(id));
        if (box && box->text() == name) {
            box->click();
            return;
        }
    }
    ADD_FAILURE() << "no box " << name.toStdString();
}

TEST_F(SearchSheetTest, LanguagePagesOfferEveryNamedLanguageSortedAndWriteCodesInShownOrder)
{
    // The two custom names are set before the sheets are built. One must come last in the sorted
    // captions, and the gap between slots 0 and 3 checks that unnamed slots in between are
    // skipped.
    Store().customLanguages[0] = QStringLiteral("Zzyzx"); // sorts after every built-in name
    Store().customLanguages[3] = QStringLiteral("Klingon");
    for (const auto& [page, type] : {std::pair{LanguagesPage, 12}, {AudioLanguagesPage, 13}, {SubtitlesPage, 21}}) {
        SCOPED_TRACE(page);
        ResetSearchSettings();
        CSearchSheet sheet;
        Open(sheet, page);
        const QStringList shown = ShownLanguages(sheet, page);
        EXPECT_EQ(shown.size(), 54 + 2); // the built-in ones but <Silent>, and two named custom ones
        EXPECT_FALSE(shown.contains(QStringLiteral("ZZZZZ")));
        EXPECT_EQ(shown.last(), QStringLiteral("Zzyzx"));
        EXPECT_TRUE(shown.contains(QStringLiteral("Klingon")));
        QStringList sorted = shown;
        // A default collator follows the default locale, which SetUpTestSuite sets to US English,
        // so the expected order does not depend on the machine's own language.
        QCollator collator;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
        EXPECT_EQ(shown, sorted);
        // Clicked in the order German, English, Zzyzx on purpose. The request must hold the codes
        // in caption order, so English's E comes before German's G, and custom language 0, with
        // the code at index 59, comes last.
        TickLanguage(sheet, page, QStringLiteral("German"));
        TickLanguage(sheet, page, QStringLiteral("English"));
        TickLanguage(sheet, page, QStringLiteral("Zzyzx"));
        sheet.accept();
        ExpectRequest(type, QStringLiteral("EG") + LanguageCodes[59].toString(), 0);
    }
    // A new sheet after three confirmed ones: unlike genres, language ticks are not carried over,
    // so the text is empty.
    CSearchSheet sheet;
    Open(sheet, LanguagesPage);
    sheet.accept();
    ExpectRequest(12, "", 0); // every box starts clear
    Store().customLanguages = {};
}

// Checks that the bars and labels of the chosen rating source are live while those of the other
// are locked and blank, and that switching the source swaps them.
TEST_F(SearchSheetTest, RatingLabelsAndEnabledBarsFollowTheSource)
{
    CSearchSheet sheet;
    Open(sheet, RatingPage);
    CSearchPage* page = sheet.SearchPage(RatingPage);
    const auto label = [page](int id) { return qobject_cast<QLabel*>(page->GetDlgItem(id))->text(); };
    const auto bar = [page](int id) { return qobject_cast<CRatingBar*>(page->GetDlgItem(id)); };
    // Bar values are tenths: the starting lower bound of 60 reads "6.0/10", while the full 100
    // reads "10/10" without a decimal.
    EXPECT_EQ(label(CSearchRatingPage::ImdbLowerLabelId), "6.0/10");
    EXPECT_EQ(label(CSearchRatingPage::ImdbUpperLabelId), "10/10");
    EXPECT_EQ(label(CSearchRatingPage::UserLowerLabelId), "");
    EXPECT_TRUE(bar(CSearchRatingPage::ImdbLowerId)->IsEditable());
    EXPECT_FALSE(bar(CSearchRatingPage::UserLowerId)->IsEditable());
    EXPECT_TRUE(page->GetDlgItem(CSearchRatingPage::VotesTextId)->isEnabled());
    // Switching to the user source starts at 60 to 100. Setting the upper bar to 45 then pulls the
    // lower one down with it, so both labels read "4.5/10".
    Rated({{CSearchRatingPage::UserSourceId, 0}, {CSearchRatingPage::UserUpperId, 45}})(sheet, RatingPage);
    EXPECT_EQ(label(CSearchRatingPage::ImdbLowerLabelId), "");
    EXPECT_EQ(label(CSearchRatingPage::UserLowerLabelId), "4.5/10");
    EXPECT_EQ(label(CSearchRatingPage::UserUpperLabelId), "4.5/10");
    EXPECT_FALSE(bar(CSearchRatingPage::ImdbUpperId)->IsEditable());
    EXPECT_TRUE(bar(CSearchRatingPage::UserUpperId)->IsEditable());
    EXPECT_FALSE(page->GetDlgItem(CSearchRatingPage::VotesTextId)->isEnabled());
    EXPECT_TRUE(page->GetDlgItem(1449)->isEnabled());
    EXPECT_FALSE(page->GetDlgItem(1447)->isEnabled());
}

// Captions in row order; a missing list gives an empty result, so the comparison fails instead of
// crashing.
QStringList ListTexts(CSearchSheet& sheet, int page)
{
    QStringList texts;
    auto* list = qobject_cast<QListWidget*>(sheet.SearchPage(page)->GetDlgItem(CSearchListPage::ListId));
    for (int row = 0; list && row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

// Selects the rows whose item data are given (as a Ctrl-click would).
std::function<void(CSearchSheet&, int)> DataRows(std::vector<int> data)
{
    // Chooses by the number stored with a row instead of its position, because these lists are
    // sorted by caption and a number's row depends on the texts. A number that is not in the list
    // selects nothing.
    return [data](CSearchSheet& sheet, int page) {
        auto* list = qobject_cast<QListWidget*>(sheet.SearchPage(page)->GetDlgItem(CSearchListPage::ListId));
        list->clearSelection();
        for (int row = 0; row < list->count(); ++row)
            if (std::find(data.begin(), data.end(), list->item(row)->data(Qt::UserRole).toInt()) != data.end())
                list->item(row)->setSelected(true);
    };
}

// The collection's own lists over the fixture collection: collections 11
// "Alien Collection" and 12 "Toy Story Collection", tags 1 "Classic" and
// 2 "Sci-Fi", plus the borrowers and custom versions set here.
TEST_F(SearchSheetTest, ListPagesPickFromTheCollectionsOwnLists)
{
    BuildFixtureCollection();
    MovieStore& store = Store();
    // Ids, names and colours are parallel arrays, so a tag has to be added to all three.
    // "Animation" sorts first although its id 7 is the highest, which lets "7,1,2" below prove
    // list order and not id order.
    store.tagIds.append(7);
    store.tagNames.append(QStringLiteral("Animation"));
    store.tagColors.append(0);
    store.customVersions[0] = QStringLiteral("Workprint");
    store.customVersions[2] = QStringLiteral("Fan edit");
    // A loan is "name/date", with further entries after "|". The page lists the name from the
    // first entry: Carl appears for Aliens but ann does not. Names differing in case, such as bob
    // and Bob, remain two borrowers.
    store.loan[Fixture::Alien] = QStringLiteral("bob/20240101");
    store.loan[Fixture::Aliens] = QStringLiteral("Carl/20240202|ann/20230101");
    store.loan[Fixture::Metropolis] = QStringLiteral("Bob/20240303");
    // Wipes what the fixture put in these two fields in all slots, so the lists hold exactly the
    // values set below.
    for (int movie = 0; movie < store.SlotCount(); ++movie) {
        store.certification[movie].clear();
        store.country[movie].clear();
    }
    // Three movies with R, r and R and one with PG-13 must give three rows: repeats merge, but a
    // difference in case does not.
    store.certification[Fixture::Alien] = QStringLiteral("R");
    store.certification[Fixture::Aliens] = QStringLiteral("r");
    store.certification[Fixture::Alien3] = QStringLiteral("R");
    store.certification[Fixture::ToyStory] = QStringLiteral("PG-13");
    // Stored as "USA" but listed and searched as "United States", so both the row texts and the
    // request are checked in that form.
    store.country[Fixture::TheEnd] = QStringLiteral("USA");
    store.country[Fixture::Amelie] = QStringLiteral("France");
    store.country[Fixture::ThirdMan] = QStringLiteral("USA");

    {
        // One sheet visits all these pages. Just the last, the medium page, is confirmed, so what
        // the earlier ones show has no effect on the request.
        CSearchSheet sheet;
        Open(sheet, TagsPage);
        EXPECT_EQ(ListTexts(sheet, TagsPage), (QStringList{"Animation", "Classic", "Sci-Fi"}));
        Open(sheet, LoanedPage);
        EXPECT_EQ(ListTexts(sheet, LoanedPage), (QStringList{"bob", "Bob", "Carl"})); // once each, no dates
        Open(sheet, CertificationPage);
        EXPECT_EQ(ListTexts(sheet, CertificationPage), (QStringList{"PG-13", "r", "R"})); // distinct, case kept
        Open(sheet, CountryPage);
        EXPECT_EQ(ListTexts(sheet, CountryPage), (QStringList{"France", "United States"})); // display form
        Open(sheet, CodecsPage);
        EXPECT_EQ(ListTexts(sheet, CodecsPage).size(), 18);
        Open(sheet, AudioTypesPage);
        EXPECT_EQ(ListTexts(sheet, AudioTypesPage).size(), 42); // 1 to 43 but the second "PCM"
        EXPECT_EQ(ListTexts(sheet, AudioTypesPage).count("PCM"), 1);
        Open(sheet, MediumPage);
        EXPECT_EQ(ListTexts(sheet, MediumPage).size(), 31); // "Unknown" is not offered
        // Several media: their numbers in the list's order.
        DataRows({24, 8, 1})(sheet, MediumPage);
        auto* media = qobject_cast<QListWidget*>(sheet.SearchPage(MediumPage)->GetDlgItem(CSearchListPage::ListId));
        // The expected text is read off the list itself, since the order of media 24, 8 and 1
        // depends on how their captions sort.
        QStringList inListOrder;
        for (int row = 0; row < media->count(); ++row)
            if (media->item(row)->isSelected())
                inListOrder << media->item(row)->data(Qt::UserRole).toString();
        EXPECT_EQ(inListOrder.size(), 3);
        sheet.accept();
        ExpectRequest(20, inListOrder.join(u'|'), 0);
    }
    {
        CSearchSheet sheet;
        Open(sheet, VersionPage);
        const QStringList versions = ListTexts(sheet, VersionPage);
        EXPECT_TRUE(versions.contains("Workprint") && versions.contains("Fan edit"));
        // 17 versions plus the two custom names set above make 19 rows when no caption is blank.
        // Each blank caption takes one off the expected number.
        EXPECT_EQ(versions.size(), 17 + 2 - int(std::count(versions.begin(), versions.end(), QString())));
    }
    // Pages differ in how they write a selection: collections give the id of the topmost selected
    // row and "0" for none, tags join ids with commas, borrowers and certifications join names
    // with "|". In each case the order follows the list, so Rows({2, 0}) still gives "bob|Carl".
    const RequestCase cases[] = {
        {"collections untouched takes the first row", CollectionsPage, [](CSearchSheet&, int) {}, 17, "11", 0},
        {"collections top selected only", CollectionsPage, Rows({1, 0}), 17, "11", 0},
        {"collections none", CollectionsPage, Rows({}), 17, "0", 0},
        {"tags in list order", TagsPage, Rows({2, 0, 1}), 18, "7,1,2", 0},
        {"tags none", TagsPage, Rows({}), 18, "", 0},
        {"version custom 1", VersionPage,
         [](CSearchSheet& sheet, int page) {
             // Picked by caption, because its row depends on sorting. Custom version 0 has the
             // number 17, as it follows versions 0 to 16. value(0) gives null when nothing is
             // found, where first() would not be allowed on an empty result.
             auto* list = qobject_cast<QListWidget*>(sheet.SearchPage(page)->GetDlgItem(CSearchListPage::ListId));
             list->setCurrentItem(list->findItems("Workprint", Qt::MatchExactly).value(0));
         },
         19, "17", 0},
        {"version none", VersionPage, Rows({}), 19, "", 0},
        {"borrowers joined", LoanedPage, Rows({2, 0}), 24, "bob|Carl", 0},
        {"codecs not specified", CodecsPage, DataRows({0}), 11, "A", 0},
        {"codecs two", CodecsPage, DataRows({1}), 11, "B", 0},
        {"country in display form", CountryPage, Rows({1}), 10, "United States", 0},
        {"certifications joined", CertificationPage, Rows({0, 2}), 9, "PG-13|R", 0},
        {"audio types one", AudioTypesPage, DataRows({1}), 14, AudioFormatCodes[1].toString(), 0},
        {"audio types none", AudioTypesPage, Rows({}), 14, "", 0},
        {"medium single", MediumPage, DataRows({8}), 20, "8", 0},
        {"medium none", MediumPage, Rows({}), 20, "", 0},
    };
    RunRequestCases(cases, &ResetSearchSettings);
    // store is a reference to the shared store, so this empties the store itself for the tests
    // that follow.
    store = MovieStore();
}

// Fills several pages and confirms on another. Title text, its two options and the global text
// were all entered, yet neither the request nor the settings may show them.
TEST_F(SearchSheetTest, OnlyTheActivePageWritesRequestAndSettings)
{
    CSearchSheet sheet;
    Open(sheet, TitlePage);
    Type(sheet, TitlePage, "Heat");
    Tick(sheet, TitlePage, CSearchTextPage::MatchCaseId);
    Tick(sheet, TitlePage, CSearchTextPage::AlternativeTitlesId);
    Open(sheet, NumberPage);
    Type(sheet, NumberPage, "12");
    Open(sheet, GlobalPage);
    Type(sheet, GlobalPage, "everywhere");
    Open(sheet, YearPage);
    Open(sheet, LocationPage);
    Type(sheet, LocationPage, "shelf 4");
    sheet.accept();
    // Flags of 0 matter here: the ticks made on the title page must not leak into the request of
    // the location page.
    ExpectRequest(16, "shelf 4", 0);
    EXPECT_TRUE(Settings().LastUsedTitleSearch.isEmpty());
    EXPECT_EQ(Settings().MatchCaseSearch, 0);
    EXPECT_EQ(Settings().AlternativeTitleSearch, 0);
    EXPECT_TRUE(GetSettingString("Settings", "LastUsedGlobalSearch", "").isEmpty());
    EXPECT_EQ(Settings().LastUsedSearchTab, LocationPage);
}

// Cancelling keeps the marker request and the remembered texts, yet the active page is still
// stored, so the next sheet opens where this one was left.
TEST_F(SearchSheetTest, CancelWritesNothingButStoresThePage)
{
    CSearchSheet sheet;
    Open(sheet, ImdbPage);
    Type(sheet, ImdbPage, "tt0133093");
    sheet.reject();
    ExpectRequest(-7, "untouched", 99);
    EXPECT_TRUE(Settings().LastUsedTitleSearch.isEmpty());
    EXPECT_EQ(Settings().LastUsedSearchTab, ImdbPage);
}

// Three confirmed sheets in a row, each checking what the one before left behind: first the shared
// title text, then the match options, then the separate global text.
TEST_F(SearchSheetTest, RememberedTextsAndOptionsReachTheNextSheet)
{
    {
        CSearchSheet sheet;
        Open(sheet, ImdbPage);
        Type(sheet, ImdbPage, "tt0133093");
        sheet.accept();
    }
    {
        CSearchSheet sheet; // opens on the IMDb page again
        EXPECT_EQ(sheet.GetActiveIndex(), ImdbPage);
        // These three pages share one remembered text, so an id confirmed on the IMDb page also
        // turns up on the title and EAN pages. The number page, checked next, starts empty.
        for (int page : {TitlePage, ImdbPage, EanUpcPage}) {
            Open(sheet, page);
            EXPECT_EQ(Item<QLineEdit>(sheet, page, CSearchPage::SearchTextId)->text(), "tt0133093") << page;
        }
        Open(sheet, NumberPage);
        EXPECT_TRUE(Item<QLineEdit>(sheet, NumberPage, CSearchPage::SearchTextId)->text().isEmpty());
        Open(sheet, CommentsPage);
        Tick(sheet, CommentsPage, CSearchTextPage::MatchCaseId);
        sheet.accept();
        // Confirming with an empty text still writes a request: type 15 for comments, with flag 2
        // for match case.
        ExpectRequest(15, "", 2);
    }
    {
        CSearchSheet sheet;
        // The options are shared by the text pages, so the tick made on the comments page shows on
        // all four. The global page comes last on purpose: it is then the active page for the
        // typing and accept below.
        for (int page : {TitlePage, CommentsPage, CustomFieldsPage, GlobalPage}) {
            Open(sheet, page);
            EXPECT_TRUE(Item<QCheckBox>(sheet, page, CSearchTextPage::MatchCaseId)->isChecked()) << page;
            EXPECT_FALSE(Item<QCheckBox>(sheet, page, CSearchTextPage::WholeWordId)->isChecked()) << page;
        }
        EXPECT_FALSE(Item<QCheckBox>(sheet, TitlePage, CSearchTextPage::AlternativeTitlesId)->isChecked());
        Type(sheet, GlobalPage, "Weaver");
        sheet.accept();
        ExpectRequest(28, "Weaver", 2);
    }
    EXPECT_EQ(GetSettingString("Settings", "LastUsedGlobalSearch", ""), "Weaver");
    EXPECT_EQ(Settings().LastUsedTitleSearch, "tt0133093"); // the global text is its own
    // No page is opened here: the last sheet was confirmed on the global page, so this one starts
    // there and its field already exists.
    CSearchSheet sheet;
    EXPECT_EQ(Item<QLineEdit>(sheet, GlobalPage, CSearchPage::SearchTextId)->text(), "Weaver");
}

TEST_F(SearchSheetTest, ActivationSelectsTheTextForTyping)
{
    UpdateSettings([](AppSettings& s) {
        s.LastUsedTitleSearch = QStringLiteral("Brazil");
        // Starts on another page, so that opening the title page below is a real change of page
        // and activates it.
        s.LastUsedSearchTab = YearPage;
    });
    CSearchSheet sheet;
    sheet.show();
    Open(sheet, TitlePage);
    // Gives work queued by the page change a chance to run before the selection is read.
    QApplication::processEvents();
    auto* edit = Item<QLineEdit>(sheet, TitlePage, CSearchPage::SearchTextId);
    EXPECT_EQ(edit->selectedText(), "Brazil");
    sheet.reject();
}

TEST_F(SearchSheetTest, PersonListsAreBuiltSortedAndCharactersOnce)
{
    // In spite of its name this is a stop flag: false lets BuildPersonList finish, and true, as
    // used at the end of the test, makes it return nothing.
    const std::atomic<bool> running(false);
    TextArray names{"Mary Ann Smith", "bob Adams", "Zoe", "Al Brown"};
    struct Case
    {
        const char* name;
        PersonListInput input;
        QStringList rows; // shown names in row order
    };
    const Case cases[] = {
        {"plain", {PersonListInput::Names, names, false}, {"Al Brown", "bob Adams", "Mary Ann Smith", "Zoe"}},
        {"family name first", {PersonListInput::Names, names, true},
         {"Adams, bob", "Brown, Al", "Smith, Mary Ann", "Zoe"}},
        {"characters once, cut at the comma, empty pieces left out",
         {PersonListInput::Characters, TextArray{"Himself, Host|Narrator", "|Narrator||Hero|Himself", "", ",x"}, false},
         {"Hero", "Himself", "Narrator"}},
        {"nobody", {PersonListInput::Names, TextArray{}, true}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<PersonList> list = BuildPersonList(c.input, running);
        ASSERT_TRUE(list.has_value());
        QStringList rows;
        // order holds one position per row, and shown is indexed by position. With the family name
        // first, the four names give the order 1, 3, 0, 2: bob Adams, Al Brown, Mary Ann Smith,
        // Zoe. The sort ignores case, and a single-word name stays as it is.
        for (qint32 position : list->order)
            rows << list->shown[position];
        EXPECT_EQ(rows, c.rows);
    }
    const std::optional<PersonList> built = BuildPersonList(cases[1].input, running);
    EXPECT_EQ(built->shown[0], "Smith, Mary Ann"); // by position, the order holds the rows
    const std::atomic<bool> stopped(true);
    // Same input as just above, so the missing result can come from nothing but the flag.
    EXPECT_FALSE(BuildPersonList(cases[1].input, stopped).has_value());
}

// The placeholder must look centred and behave as if no person were there: it has no position,
// cannot be selected and is not found by type-ahead.
TEST_F(SearchSheetTest, PersonPlaceholderKeepsItsTextInTheMiddleAndOffersNoRow)
{
    PersonListModel model;
    // Rows that fit and rows expected. The text goes in the last row with blank ones above it, so
    // the count is half the height, rounded up for odd numbers, and at least 1: nine rows give 5,
    // ten also give 5, none gives 1.
    const std::pair<int, int> fits[] = {{9, 5}, {10, 5}, {2, 1}, {1, 1}, {0, 1}};
    for (const auto& [rowsThatFit, rows] : fits) {
        model.ShowPopulating(rowsThatFit);
        ASSERT_EQ(model.rowCount(), rows) << rowsThatFit;
        EXPECT_EQ(model.ShownAt(rows - 1), "Populating...");
        for (int row = 0; row + 1 < rows; ++row)
            EXPECT_TRUE(model.ShownAt(row).isEmpty());
        EXPECT_EQ(model.FindRow(QString(), 0), -1);
        EXPECT_EQ(model.PositionAt(rows - 1), -1);
        EXPECT_EQ(model.flags(model.index(rows - 1)), Qt::NoItemFlags);
        EXPECT_EQ(model.data(model.index(rows - 1), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHCenter,
                  Qt::AlignHCenter);
    }
}

TEST_F(SearchSheetTest, PersonPagesListTheCurrentMoviesPeopleInTheirOrder)
{
    BuildPersonFixture();
    SearchCurrentMovie = 0;
    {
        CSearchSheet sheet;
        // Actors keep their stored order, while the other four lists run backwards: directors
        // "2,5" show as 5 and then 2, and composers "1,0,9" start with the empty row of the
        // unknown 9.
        const std::pair<int, QStringList> cases[] = {
            {CastPage, {"Tom Hanks", "Ann Smithers", "Tim Allen", ""}}, // a voice role by its actor
            {CharactersPage, {"Narrator", "Himself"}},
            {DirectorsPage, {"Sofia Coppola", "James Cameron"}},
            {WritersPage, {"Nora Ephron", "Graham Greene"}},
            {ComposersPage, {"", "Anton Karas", "Hans Zimmer"}},
        };
        for (const auto& [page, rows] : cases) {
            Open(sheet, page);
            EXPECT_EQ(CurrentMovieRows(sheet, page), rows) << page;
        }
    }
    // Without a current movie the upper part stays empty, while the list of all eight actors must
    // still fill.
    SearchCurrentMovie = -1;
    CSearchSheet sheet;
    Open(sheet, CastPage);
    EXPECT_TRUE(CurrentMovieRows(sheet, CastPage).isEmpty());
    WaitForFill(sheet, CastPage);
    EXPECT_EQ(ShownRows(sheet, CastPage).size(), 8); // the rest works without a movie
    Store() = MovieStore();
}

TEST_F(SearchSheetTest, PersonPagesShowPopulatingThenTheSortedPeople)
{
    BuildPersonFixture();
    SetFamilyNameFirst(true);
    CSearchSheet sheet;
    sheet.show();
    Open(sheet, CastPage);
    // Until the worker's list is applied, only the placeholder shows.
    const PersonListModel* actors = PersonPage(sheet, CastPage)->AllPeople();
    // Read straight after Open, before any events run, so a worker that is already done cannot
    // have replaced the placeholder yet. The same holds for the directors page below.
    ASSERT_TRUE(actors->IsPopulating());
    EXPECT_EQ(ShownRows(sheet, CastPage).last(), "Populating...");
    Open(sheet, DirectorsPage);
    EXPECT_FALSE(PersonPage(sheet, DirectorsPage)->AllPeople()->IsPopulating());
    EXPECT_EQ(PersonPage(sheet, DirectorsPage)->AllPeople()->rowCount(), 0); // empty, no placeholder
    WaitForFill(sheet, DirectorsPage);
    EXPECT_EQ(ShownRows(sheet, DirectorsPage),
              (QStringList{"Cameron, James", "Campion, Jane", "Coppola, Sofia", "Reed, Carol", "Scott, Ridley",
                           "Varda, Agnes"}));
    // The actors page is shown again after its fill was left running in the background; the list
    // must still arrive. "brown, bob" stands between Allen and Cher because case is ignored in
    // sorting.
    Open(sheet, CastPage);
    WaitForFill(sheet, CastPage);
    EXPECT_EQ(ShownRows(sheet, CastPage), (QStringList{"Adams, Zoe", "Allen, Tim", "brown, bob", "Cher", "Hanks, Tom",
                                                       "Pacino, Al", "Smith, Mary Ann", "Smithers, Ann"}));
    Open(sheet, CharactersPage);
    WaitForFill(sheet, CharactersPage);
    EXPECT_EQ(ShownRows(sheet, CharactersPage), (QStringList{"Hero", "Himself", "Narrator"}));
    sheet.reject();
    Store() = MovieStore();
}

TEST_F(SearchSheetTest, PersonTypeAheadFindsTheNextMatchingRowAndWraps)
{
    BuildPersonFixture();
    SetFamilyNameFirst(true);
    CSearchSheet sheet;
    sheet.show();
    Open(sheet, CastPage);
    WaitForFill(sheet, CastPage);
    const PersonListModel* model = PersonPage(sheet, CastPage)->AllPeople();
    struct Case
    {
        const char* typed;
        int start;
        int row;
    };
    // Rows are 0 Adams, 1 Allen, 2 brown, 3 Cher, 4 Hanks, 5 Pacino, 6 Smith, 7 Smithers. The
    // search includes its start row, so "smi" from 6 stays on 6 and from 7 on 7. "adams" from 3
    // wraps round to 0, and a start outside the list, 8 or -1, begins at the top.
    const Case cases[] = {{"smi", 0, 6}, {"SMI", 6, 6}, {"smi", 7, 7}, {"adams", 3, 0}, {"smi", 8, 6},
                          {"smi", -1, 6}, {"xyz", 2, -1}, {"c", 4, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(model->FindRow(QString::fromUtf8(c.typed), c.start), c.row) << c.typed << " from " << c.start;
    // Typing in the list picks the row found: its stored name, "Exact match" set.
    auto* view = Item<QListView>(sheet, CastPage, CSearchPersonPage::AllPeopleListId);
    view->setFocus();
    // One letter past "Smith", so row 6 no longer matches and Smithers in row 7 is picked.
    view->keyboardSearch(QStringLiteral("smithe"));
    EXPECT_EQ(view->currentIndex().row(), 7);
    EXPECT_EQ(Item<QLineEdit>(sheet, CastPage, CSearchPage::SearchTextId)->text(), "Ann Smithers");
    EXPECT_TRUE(Item<QCheckBox>(sheet, CastPage, CSearchPersonPage::ExactMatchId)->isChecked());
    sheet.reject();
    Store() = MovieStore();
}

TEST_F(SearchSheetTest, PersonPicksSetTheTextAndExactMatchAsEachPageSays)
{
    BuildPersonFixture();
    SearchCurrentMovie = 0;
    SetFamilyNameFirst(true);
    CSearchSheet sheet;
    sheet.show();
    Open(sheet, CastPage);
    Picked("Smith, Mary Ann")(sheet, CastPage);
    auto* edit = Item<QLineEdit>(sheet, CastPage, CSearchPage::SearchTextId);
    auto* exact = Item<QCheckBox>(sheet, CastPage, CSearchPersonPage::ExactMatchId);
    EXPECT_EQ(edit->text(), "Mary Ann Smith"); // the stored name, not the shown one
    EXPECT_TRUE(exact->isChecked());
    // A pick in one list clears the other's selection.
    Picked("Tim Allen", true)(sheet, CastPage);
    EXPECT_EQ(edit->text(), "Tim Allen");
    // The two lists share one text field, so a selection left in the first would claim a name that
    // is no longer the one searched for.
    EXPECT_FALSE(Item<QListView>(sheet, CastPage, CSearchPersonPage::AllPeopleListId)->selectionModel()->hasSelection());
    edit->setText(QStringLiteral("Tim")); // typing clears "Exact match" on the actors page
    EXPECT_FALSE(exact->isChecked());

    Open(sheet, CharactersPage);
    Picked("Narrator")(sheet, CharactersPage);
    auto* characterEdit = Item<QLineEdit>(sheet, CharactersPage, CSearchPage::SearchTextId);
    auto* characterExact = Item<QCheckBox>(sheet, CharactersPage, CSearchPersonPage::ExactMatchId);
    EXPECT_TRUE(characterExact->isChecked());
    characterEdit->setText(QStringLiteral("Narr"));
    EXPECT_TRUE(characterExact->isChecked()); // stays on the characters page
    // Characters are not split into given and family names, so their page has no such check box.
    EXPECT_EQ(sheet.SearchPage(CharactersPage)->GetDlgItem(CSearchPersonPage::SortOnFamilyNameId), nullptr);
    sheet.reject();
    Store() = MovieStore();
    SearchCurrentMovie = -1;
}

// Follows the shared setting across pages: a change on one page rebuilds its own list at once, and
// a page filled earlier catches up when it is next shown.
TEST_F(SearchSheetTest, FamilyNameSortIsSharedAndRefillsOtherPagesWhenShown)
{
    BuildPersonFixture();
    SetFamilyNameFirst(true);
    CSearchSheet sheet;
    sheet.show();
    Open(sheet, WritersPage);
    WaitForFill(sheet, WritersPage);
    EXPECT_EQ(ShownRows(sheet, WritersPage), (QStringList{"Ephron, Nora", "Greene, Graham"}));
    Open(sheet, CastPage);
    WaitForFill(sheet, CastPage);
    auto* box = Item<QCheckBox>(sheet, CastPage, CSearchPersonPage::SortOnFamilyNameId);
    ASSERT_TRUE(box->isChecked());
    box->click(); // off: stored at once, the list built again
    EXPECT_EQ(Settings().SortOnFamilyName, 0);
    EXPECT_TRUE(PersonPage(sheet, CastPage)->AllPeople()->IsPopulating());
    box->click(); // on again before the first refill ended: only the last one shows
    // Third click: off, on, off. The setting ends off while earlier fills may still be running, so
    // their results must be dropped. "Al Pacino" in the first row proves it, as the other form
    // would start with "Adams, Zoe".
    box->click();
    WaitForFill(sheet, CastPage);
    EXPECT_EQ(ShownRows(sheet, CastPage).first(), "Al Pacino");

    // The writers page was filled with the family name first and has to be filled again; the
    // composers page is filled for the first time and must use the new setting straight away.
    for (int page : {WritersPage, ComposersPage}) { // opened before, and not yet
        Open(sheet, page);
        EXPECT_FALSE(Item<QCheckBox>(sheet, page, CSearchPersonPage::SortOnFamilyNameId)->isChecked()) << page;
        WaitForFill(sheet, page);
    }
    EXPECT_EQ(ShownRows(sheet, WritersPage), (QStringList{"Graham Greene", "Nora Ephron"}));
    EXPECT_EQ(ShownRows(sheet, ComposersPage), (QStringList{"Anton Karas", "Hans Zimmer"}));
    Open(sheet, CastPage); // its list is already in the current form
    EXPECT_FALSE(PersonPage(sheet, CastPage)->IsFilling());
    EXPECT_FALSE(PersonPage(sheet, CastPage)->AllPeople()->IsPopulating());
    sheet.reject();
    Store() = MovieStore();
}

TEST_F(SearchSheetTest, ASheetClosedDuringALongFillStopsAndJoinsIt)
{
    MovieStore& store = Store();
    // Enough names that the fill is still running when the sheet is closed. Multiplying by 7919
    // modulo 100003 scatters the family names, so the list does not arrive already sorted.
    for (int i = 0; i < 200000; ++i)
        store.actorNames.append(QStringLiteral("Person %1 Name%2").arg(i).arg(i * 7919 % 100003));
    for (int round = 0; round < 3; ++round) {
        CSearchSheet sheet;
        Open(sheet, CastPage);
        EXPECT_TRUE(PersonPage(sheet, CastPage)->IsFilling());
        // Asks for a second fill while the first is running, so the sheet closes with a replaced
        // fill as well as a current one.
        Item<QCheckBox>(sheet, CastPage, CSearchPersonPage::SortOnFamilyNameId)->click();
        // Leaves without WaitForFill. The sheet is destroyed at the closing brace, and its worker
        // must be finished by then, as it would otherwise work for a page that no longer exists.
        sheet.reject();
    } // each sheet goes while its fill runs
    QApplication::processEvents(); // no late result reaches a page that is gone
    store = MovieStore();
}

TEST_F(SearchSheetTest, Screenshots)
{
    // Set before the sheet is built, so the title page opens with a text and a ticked option in
    // the picture.
    UpdateSettings([](AppSettings& s) {
        s.LastUsedTitleSearch = QStringLiteral("Alien");
        s.AlternativeTitleSearch = 1;
    });
    CSearchSheet sheet;
    SaveScreenshot(sheet, QStringLiteral("search_sheet_title.png"));
    Open(sheet, YearPage);
    SaveScreenshot(sheet, QStringLiteral("search_sheet_year.png"));
    Open(sheet, NumberPage);
    SaveScreenshot(sheet, QStringLiteral("search_sheet_number.png"));
    Open(sheet, GenresPage);
    SaveScreenshot(sheet, QStringLiteral("search_sheet_genres.png"));
    Open(sheet, MediumPage);
    SaveScreenshot(sheet, QStringLiteral("search_sheet_medium.png"));
    Open(sheet, LanguagesPage);
    SaveScreenshot(sheet, QStringLiteral("search_sheet_languages.png"));
    Open(sheet, RatingPage);
    SaveScreenshot(sheet, QStringLiteral("search_sheet_rating.png"));
    Open(sheet, FilesPage);
    SaveScreenshot(sheet, QStringLiteral("search_sheet_files.png"));
    Open(sheet, SeriesStatusPage);
    SaveScreenshot(sheet, QStringLiteral("search_sheet_series_status.png"));
    sheet.reject();
}

TEST_F(SearchSheetTest, PersonPageScreenshots)
{
    BuildPersonFixture();
    SearchCurrentMovie = 0;
    {
        CSearchSheet sheet;
        sheet.show();
        for (const auto& [page, name] : {std::pair{CastPage, "actors"}, {CharactersPage, "characters"},
                                         {DirectorsPage, "directors"}, {ComposersPage, "composers"}}) {
            Open(sheet, page);
            WaitForFill(sheet, page);
            // Just the actors page gets a pick, so its picture also shows a filled text field and
            // a ticked "Exact match".
            if (page == CastPage)
                Picked("Smith, Mary Ann")(sheet, page);
            SaveScreenshot(sheet, QStringLiteral("search_sheet_%1.png").arg(QString::fromUtf8(name)));
        }
        sheet.reject();
    }
    SearchCurrentMovie = -1;
    // A long list still being built shows the placeholder.
    for (int i = 0; i < 200000; ++i)
        Store().actorNames.append(QStringLiteral("Person %1").arg(i));
    CSearchSheet sheet;
    sheet.show();
    Open(sheet, CastPage);
    // Grabs the page directly instead of calling SaveScreenshot, which runs the event loop and
    // could let the finished list replace the placeholder before the picture is taken.
    EXPECT_TRUE(sheet.SearchPage(CastPage)->grab().save(
        qEnvironmentVariable("KIVO_BUILD_DIR", QDir::tempPath()) + QStringLiteral("/screenshots/search_sheet_actors_populating.png")));
    sheet.reject();
    Store() = MovieStore();
}

} // namespace
