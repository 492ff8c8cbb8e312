// The movie editor's web search on its window: each way a search ends, the
// barcode look-up, the lock, an update by id, the IMDb extras, the series
// step, the pictures' Update buttons, and a fill against the TheMovieDb and
// TheTVDB fixture sites stored with OK.
#include "editor/CAddDialog.h"
#include "editor/CTVSeriesDialog.h"
#include "editor/model/EditorControlIds.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "collection/MoviePictures.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"
#include "collection/tvseries/TVSeries.h"
#include "scrapers/core/CBaseScraper.h"
#include "scrapers/http/WebRequests.h"
#include "scrapers/tmdb/TmdbTables.h"
#include "tests/collection/support/DatabaseTestSupport.h"
#include "tests/editor/EditorWindowSupport.h"
#include "tests/scrapers/support/TmdbFixtureSite.h"
#include "tests/scrapers/support/TvdbFixtureSite.h"
#include "tests/support/ScreenshotFolder.h"
#include "ui/CImportingProgressDialog.h"
#include "ui/FancyMessageBox.h"
#include "ui/ProgressWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QLineEdit>
#include <QTimer>

#include <optional>

namespace {
using namespace EditorId;

// A web source that answers as the test says, and records what it was asked.
class ScriptedScraper : public CBaseScraper
{
public:
    int searchAnswer = 1; // -1, 0, 1 (loaded) or 2 (several)
    int loadAnswer = 0;   // LoadTitle by id
    int choice = 1;       // 1 chosen, 2 cancelled
    // ParseTitle hands this back, and with 0 it leaves m_fields untouched, so a failed parse can
    // be scripted apart from a failed search or load.
    int parsed = 1;
    ScraperFields title;  // what a parse gives
    QString errorText;    // why a search failed without asking
    QStringList calls;

    // The fixture's errorText ends up here. With a search answer of -1, an empty text makes the
    // editor show its own "Could not connect" message, while a filled one is shown word for word.
    QString GetErrorText() const override { return errorText; }

    // The query and the kind both go into the log, so a test can tell a plain title search
    // ("search Alien 0") from one made with an IMDb id in the id edit ("search Alien 1").
    int Search(const QString& query, int kind) override
    {
        calls << QStringLiteral("search %1 %2").arg(query).arg(kind);
        return searchAnswer;
    }
    // The id "chosen" loads whatever loadAnswer says, because ChooseResult puts that id in the
    // result list. A pick from several results therefore succeeds while loads by a typed or stored
    // id still follow the script.
    int LoadTitle(const QString& id) override
    {
        calls << QStringLiteral("load ") + id;
        return id == QStringLiteral("chosen") ? 1 : loadAnswer;
    }
    // Leaves a one-row result list with row 0 current, the state a real choice would leave behind.
    // The lists are filled even when the answer is 2 (cancelled), so a caller has to go by the
    // return value and not by the list.
    int ChooseResult(const QString& query, int, int, int, const QString&) override
    {
        calls << QStringLiteral("choose ") + query;
        m_results.titles = {QStringLiteral("Alien")};
        m_results.ids = {QStringLiteral("chosen")};
        m_results.imageUrls = {QString()};
        m_currentResult = 0;
        return choice;
    }
    // The scripted fields reach the editor only through this call. A test that expects nothing to
    // be copied can therefore check that "parse" is missing from the calls.
    int ParseTitle(int) override
    {
        calls << QStringLiteral("parse");
        if (parsed)
            m_fields = title;
        return parsed;
    }
    // Writes a real 20 x 30 JPEG named after the cast id, such as tmdb-10205.jpg, so tests can
    // look for the file on disk. The folder is made first because save does not create it.
    int DownloadActorPhoto(int index, int) override
    {
        calls << QStringLiteral("photo %1").arg(index);
        QDir().mkpath(GetActorsFolder());
        QImage face(20, 30, QImage::Format_RGB32);
        face.fill(Qt::darkGreen);
        face.save(GetActorsFolder() + QLatin1Char('/') + GetCastId(index) + QStringLiteral(".jpg"), "JPG");
        return 1;
    }
};

// Runs the real editor window on a temporary store with its web services replaced by lambdas. The
// members from fields to imdbPage are the script, and the lists after them log what the editor
// asked for and showed. The script is copied into a scraper when the editor asks for one, so a
// test sets its answers before it searches. The logs grow over the whole test, so loops that
// compare them exactly have to clear them between rounds.
class EditorWebSearchGuiTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        BuildSmallStore();
        Views().AllMovieRows.clear();
        for (int movie : {0, 2, 3})
            Views().AllMovieRows.append(movie);
        // Every optional import is switched on here, so a test that wants fewer services turns
        // them off itself. CurrentScraper 0 is also the value several tests later check to be
        // unchanged.
        UpdateSettings([](AppSettings& s) {
            s.CurrentScraper = 0;
            s.ImportTomatoMeter = 1;
            s.ImportTags = 1;
            s.ImportActorPhotos = 1;
            s.NuberOfActorsToImport = 5;
            s.UseIMDbRatings = 1;
            s.ImportIMDbExclusives = 1;
            s.AutoRetrieveTVSeries = 1;
            s.ImportCollections = 1;
            s.ImportBackdrops = 1;
            s.MaxHTMLParsing = 30000;
        });
        // No message box waits for a user: its text is logged and the answer is No, so a search
        // that ends in a question or a warning goes on at once.
        SetFancyMessageBoxHook([this](const FancyMessageRequest& r) {
            boxes << r.text;
            return int(FancyResultNo);
        });
    }
    void TearDown() override
    {
        // The hook holds this fixture's address, so it is removed before the fixture goes away.
        SetFancyMessageBoxHook({});
        DatabaseTest::TearDown();
    }

    // The editor on its scripted source, as the main window opens it to add.
    void Open(CAddDialog& dialog, bool adding = true, int movie = 0)
    {
        if (adding) {
            PrepareAdding(dialog);
        } else {
            PrepareEditing(dialog, movie);
        }
        // The services are replaced after the editor is prepared and before it is shown, so any
        // search a test starts afterwards meets the scripted ones.
        CAddDialog::WebServices& web = dialog.Web();
        web.makeScraper = [this](int source) {
            // Logging the source number here shows both which source was used and whether a
            // scraper was made at all; an empty list means that the search was refused before it
            // got that far.
            sources << source;
            auto made = std::make_unique<ScriptedScraper>();
            // Ownership goes to the caller with the returned pointer; the fixture keeps only a
            // plain one for reading the calls and changing answers. It may be used only while the
            // scraper's owner still holds it, so tests read it while their dialog is in scope.
            scraper = made.get();
            scraper->title = fields;
            scraper->searchAnswer = searchAnswer;
            scraper->loadAnswer = loadAnswer;
            scraper->choice = choice;
            scraper->errorText = errorText;
            return made;
        };
        // An empty barcodeAnswer stands for a code that cannot be resolved. The remaining count is
        // 97 in both cases, and the Barcodes test finds it again in the search lines.
        web.lookupBarcode = [this](const QString& code, QString& title, int& remaining) {
            codes << code;
            title = barcodeAnswer;
            remaining = 97;
            return !barcodeAnswer.isEmpty();
        };
        web.reviewScores = [this](const QString& title, const QString&, QString& page) {
            reviewQueries << title;
            // 999999 is the answer for no review page. The editor still places it in front of the
            // Metascore, so a Metascore of 89 gives 999999089.
            if (reviewPage.isEmpty())
                return 999999;
            page = reviewPage;
            // The score packs the audience value times 1000 plus the critics value: 92 * 1000 + 88
            // = 92088.
            return 92088;
        };
        web.imdbExtras = [this](const QString& id, ScraperFields& f) {
            extrasIds << id;
            // With no scripted page the fields are reset to defaults and the call returns false.
            // That lets a test check that a failed fetch does not wipe what the fill has already
            // set.
            f = imdbPage.value_or(ScraperFields());
            return imdbPage.has_value();
        };
        // When fakeSeries is false the editor keeps its own series step, which opens the real
        // series window. The flag is read here, so it has to be set before Open.
        if (fakeSeries)
            web.retrieveSeries = [this](const SeriesRetrievalRequest& r) {
                seriesRequests.push_back(r);
                // These four values come back in the editor as the season text 01-05@2@62 and the
                // running time 2790.
                return SeriesRetrievalResult{2, 62, QStringLiteral("01-05"), 2790};
            };
        // Takes the place of the pause in which a user would read the notice. The progress lines
        // are joined with a slash, so a test can check the last line by its ending, such as "/No
        // matches found.".
        web.waitForNotice = [this](CImportingProgressDialog& progress) {
            notices << progress.Lines().join(QLatin1Char('/'));
            progress.Window()->grab().save(ScreenshotFolder() + QStringLiteral("/editor-search-notice.png"));
        };
        dialog.show();
    }
    // The editor as the main window opens it to add a title.
    static void PrepareAdding(CAddDialog& dialog)
    {
        MovieEditorModel& m = dialog.Model();
        // Index, mode and ids are set before Prepare, which builds the editor from the model's
        // state. A collection id of -1 means that the title belongs to no collection.
        m.SetMovieIndex(FindFreeMovieSlot());
        m.SetEditMode(0);
        m.SetMovieId(LastMovieId + 1);
        m.SetCollectionId(-1);
        dialog.Prepare();
    }
    // The editor ready to search its own source (with the source's own
    // scraper) for the title.
    static void PrepareSearch(CAddDialog& dialog, const QString& title)
    {
        // Open is left out on purpose: no service is replaced, so the search goes through the real
        // scraper to the fixture site the test has set up.
        PrepareAdding(dialog);
        dialog.show();
        ChooseSource(dialog, 0);
        TypeInto(dialog, Title, title);
    }
    static void ChooseSource(CAddDialog& dialog, int source)
    {
        // 1193 is the control id of the source combo box; index 0 is TheMovieDb and index 1 IMDb.
        static_cast<QComboBox*>(dialog.GetDlgItem(1193))->setCurrentIndex(source);
    }
    static QString Shown(CAddDialog& dialog, int id)
    {
        return static_cast<QLineEdit*>(dialog.GetDlgItem(id))->text();
    }

    // A complete answer with two cast members who differ on purpose. The star after John Hurt
    // marks a voice role and is not part of the stored name, and his empty photo URL means that
    // only the first photo may be fetched. No picture URLs are set, so a fill from these fields
    // brings no cover or backdrop.
    static ScraperFields AlienFields()
    {
        ScraperFields s;
        s.title = QStringLiteral("Alien");
        s.year = QStringLiteral("1979");
        s.plot = QStringLiteral("In space.");
        s.imdbId = QStringLiteral("0078748");
        s.tmdbId = QStringLiteral("348");
        s.homepage = QStringLiteral("https://alien.example/");
        s.metascore = 89;
        s.castNames = {QStringLiteral("Sigourney Weaver"), QStringLiteral("John Hurt*")};
        s.castIds = {QStringLiteral("tmdb-10205"), QStringLiteral("tmdb-5049")};
        s.castPhotoUrls = {QStringLiteral("http://p/1.jpg"), QString()};
        s.characters = {QStringLiteral("Ripley"), QStringLiteral("Kane")};
        s.tags = {QStringLiteral("space")};
        return s;
    }

    // The defaults describe the plain good case: one match, which parses to Alien. Tests change
    // only what they are about.
    ScraperFields fields = AlienFields();
    int searchAnswer = 1, loadAnswer = 0, choice = 1;
    QString errorText;
    bool fakeSeries = true;
    QString barcodeAnswer;
    QString reviewPage;
    // Empty means that the IMDb page could not be loaded, which is different from a page that
    // loaded but holds default values.
    std::optional<ScraperFields> imdbPage;
    ScriptedScraper* scraper = nullptr;
    QList<int> sources;
    QStringList codes, reviewQueries, extrasIds, notices, boxes;
    std::vector<SeriesRetrievalRequest> seriesRequests;
};

} // namespace

// Picks source 1 in the window while the setting is 0, then lets the search end in each possible
// way. After each end the setting must still be 0, the editor must be enabled again, and the
// fields may be filled only where a title was loaded.
TEST_F(EditorWebSearchGuiTest, EveryEndOfASearchLeavesTheSourceSettingAlone)
{
    struct Case {
        const char* name;
        int search, choice;
        bool copied;
        QStringList calls;
        QString why; // the source's reason for not asking
    };
    // The calls column is the whole conversation with the source. Several matches take one step
    // more than one match: the chosen row has to be loaded by its id before it can be parsed,
    // while a single match is already loaded by the search.
    const Case cases[] = {
        {"connection error", -1, 1, false, {"search Alien 0"}, ""},
        {"source not asked", -1, 1, false, {"search Alien 0"}, "No key is set."},
        {"no match", 0, 1, false, {"search Alien 0"}, ""},
        {"several, cancelled", 2, 2, false, {"search Alien 0", "choose Alien"}, ""},
        {"several, chosen", 2, 1, true, {"search Alien 0", "choose Alien", "load chosen", "parse"}, ""},
        {"one match", 1, 1, true, {"search Alien 0", "parse"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        notices.clear();
        searchAnswer = c.search;
        choice = c.choice;
        errorText = c.why;
        CAddDialog dialog;
        Open(dialog);
        ChooseSource(dialog, 1);
        TypeInto(dialog, Title, QStringLiteral("Alien"));
        dialog.OnSearch();
        EXPECT_EQ(Settings().CurrentScraper, 0);
        EXPECT_EQ(sources, QList<int>{1});
        // The list belongs to the fixture and not to the dialog, so without this the next round
        // would compare against {1, 1}.
        sources.clear();
        // The negative lookahead drops the photo calls, which follow a successful fill because
        // ImportActorPhotos is on and are not the subject here.
        EXPECT_EQ(scraper->calls.filter(QRegularExpression(QStringLiteral("^(?!photo)"))), c.calls);
        EXPECT_TRUE(dialog.isEnabled());
        EXPECT_EQ(dialog.Model().GetPlot() == QStringLiteral("In space."), c.copied);
        // Only a failed connection or a source that refused raises a message box. No match is told
        // in the progress window instead, so it counts as a notice below, and a cancelled choice
        // is silent.
        EXPECT_EQ(boxes.size(), c.search == -1 ? 1 : 0);
        if (c.search == -1 && c.why.isEmpty()) {
            EXPECT_TRUE(boxes.value(0).startsWith(QStringLiteral("Could not connect to IMDb."))) << boxes.value(0).toStdString();
        }
        if (!c.why.isEmpty()) {
            EXPECT_EQ(boxes.value(0), c.why);
        }
        EXPECT_EQ(notices.size(), c.search == 0 ? 1 : 0);
        if (c.search == 0) {
            EXPECT_TRUE(notices.value(0).endsWith(QStringLiteral("/No matches found.")));
        }
    }
}

// An id typed into the id edit stays there and is what the search asks the
// source for: digits are a TheMovieDb id, "tt" and digits an IMDb id.
TEST_F(EditorWebSearchGuiTest, TypedIdsAreSearchedBy)
{
    struct Case {
        int source;
        const char* typed;
        const char* firstCall;
        const char* imdbId;
    };
    // TheMovieDb loads its own ids directly, and bare digits get the movie/ prefix because the
    // title is not marked as a series. It cannot load an IMDb id, so that one becomes a search of
    // kind 1. IMDb as the source loads the id without its "tt". The model likewise keeps an IMDb
    // id as digits only.
    const Case cases[] = {
        {0, "348", "load movie/348", ""},
        {0, "movie/348", "load movie/348", ""},
        {0, "tt0078748", "search Alien 1", "0078748"},
        {1, "tt0078748", "load 0078748", "0078748"},
        {1, "0078748", "load 0078748", "0078748"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " source " + std::to_string(c.source));
        CAddDialog dialog;
        Open(dialog);
        ChooseSource(dialog, c.source);
        TypeInto(dialog, Title, QStringLiteral("Alien"));
        TypeInto(dialog, SearchId, QString::fromLatin1(c.typed));
        EXPECT_EQ(Shown(dialog, SearchId), QString::fromLatin1(c.typed)) << "the typed id stays in the edit";
        // With loadAnswer still 0, neither a load nor a search succeeds. Nothing is filled in, so
        // the IMDb id checked below can only come from the typed text and not from the scripted
        // fields.
        searchAnswer = 0;
        dialog.OnSearch();
        ASSERT_FALSE(scraper->calls.isEmpty());
        EXPECT_EQ(scraper->calls.first(), QString::fromLatin1(c.firstCall)) << scraper->calls.join(u',').toStdString();
        EXPECT_EQ(dialog.Model().GetImdbId(), QString::fromLatin1(c.imdbId));
    }
}

TEST_F(EditorWebSearchGuiTest, Barcodes)
{
    // Resolved: the code is kept, the cut title searched; no match puts the
    // whole answer back.
    barcodeAnswer = QStringLiteral("Alien (1979) [Blu-ray] -");
    // No match is the interesting end here: it shows that the editor puts the look-up's full
    // answer, and not the shortened query, into the title edit.
    searchAnswer = 0;
    {
        CAddDialog dialog;
        Open(dialog);
        // Eleven digits are a code without its leading zero. The editor pads it to twelve, and the
        // padded form is both looked up and stored as the record's code.
        TypeInto(dialog, Title, QStringLiteral("12345678901"));
        dialog.OnSearch();
        EXPECT_EQ(codes, QStringList{QStringLiteral("012345678901")});
        // The query was cut from "Alien (1979) [Blu-ray] -" to "Alien": year, bracketed format and
        // trailing dash are gone.
        EXPECT_EQ(scraper->calls, QStringList{QStringLiteral("search Alien 0")});
        EXPECT_EQ(dialog.Model().GetEanUpc(), QStringLiteral("012345678901"));
        EXPECT_EQ(Shown(dialog, Title), barcodeAnswer);
        EXPECT_TRUE(dialog.LastSearchLines().contains(QStringLiteral("EAN Lookup returned Alien")));
        EXPECT_TRUE(dialog.LastSearchLines().contains(QStringLiteral("Remaining EAN lookups for today: 97")));
    }
    // Unresolved: a warning, nothing searched, the source setting as it was.
    barcodeAnswer.clear();
    codes.clear();
    // The setting and the source chosen in the window now differ the other way round, 1 against 0,
    // so writing the chosen source back to the setting would show up below.
    UpdateSettings([](AppSettings& s) { s.CurrentScraper = 1; });
    CAddDialog dialog;
    Open(dialog);
    ChooseSource(dialog, 0);
    // Thirteen digits are already a full code and are looked up as typed.
    TypeInto(dialog, Title, QStringLiteral("1234567890123"));
    dialog.OnSearch();
    EXPECT_EQ(codes, QStringList{QStringLiteral("1234567890123")});
    EXPECT_TRUE(scraper->calls.isEmpty());
    // The first half raised no box, since no match gives a notice, so this warning is the only
    // entry.
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Could not resolve EAN / UPC Code")});
    EXPECT_EQ(Settings().CurrentScraper, 1);
    EXPECT_TRUE(dialog.isEnabled());
}

// Both ways of protecting a record must stop the title search and the picture update before a
// scraper is even made, which is why the check is on sources and not on the scraper's calls.
TEST_F(EditorWebSearchGuiTest, ALockedOrReadOnlyRecordIsNotSearched)
{
    for (bool readOnly : {false, true}) {
        CAddDialog dialog;
        Open(dialog, false, 0);
        if (readOnly)
            dialog.Model().SetReadOnly(1);
        else
            dialog.Model().SetChecked(Locked, true);
        // Brings the changed model state to the window's controls before the search is tried.
        dialog.ShowFields();
        const QString title = dialog.Model().GetTitle();
        dialog.OnSearch();
        dialog.UpdatePictureFromWeb(2);
        EXPECT_TRUE(sources.isEmpty());
        EXPECT_EQ(dialog.Model().GetTitle(), title);
    }
}

// An existing record with a TheMovieDb id is loaded by that id and not searched. Title, plot, cast
// and awards are held back by their update settings, and everything else is taken from the source,
// even a zero.
TEST_F(EditorWebSearchGuiTest, AnUpdateByIdKeepsGatedFieldsAndTakesTheRest)
{
    const int movie = 0;
    Store().tmdbId[movie] = QStringLiteral("348");
    // Left empty so that the IMDb id found after the search is known to come from the fill. The
    // extras are then fetched with this new id.
    Store().imdbId[movie] = QString();
    Store().awards[movie] = QStringLiteral("O0101");
    Store().top250[movie] = 7;
    UpdateSettings([](AppSettings& s) {
        s.UpdateTitle = 0;
        s.UpdateStoryline = 0;
        s.UpdateCast = 0;
        s.UpdateAwards = 0;
    });
    loadAnswer = 1;
    // A rank of 0 from the source is a real answer, namely not in the list, so it has to replace
    // the stored 7.
    fields.top250Rank = 0;
    CAddDialog dialog;
    Open(dialog, false, movie);
    // The series mark decides the kind of id: the stored 348 is loaded as tv/348 and not as
    // movie/348.
    dialog.Model().SetChecked(EditorId::TVSeries, true);
    dialog.ShowFields();
    // These are read after the record is shown and before the search, so they are what the
    // held-back fields must still contain afterwards.
    const QString title = dialog.Model().GetTitle();
    const QString cast = dialog.Model().GetCast();
    const QString plot = dialog.Model().GetPlot();
    dialog.OnSearch();
    EXPECT_EQ(scraper->calls, (QStringList{"load tv/348", "parse"}));
    EXPECT_EQ(dialog.Model().GetTitle(), title);
    EXPECT_EQ(dialog.Model().GetPlot(), plot);
    EXPECT_EQ(dialog.Model().GetCast(), cast);
    EXPECT_EQ(dialog.Model().GetImdbId(), QStringLiteral("0078748"));
    EXPECT_EQ(dialog.Model().GetWebLink(), QStringLiteral("https://alien.example/"));
    EXPECT_EQ(dialog.Model().GetTop250(), 0);
    EXPECT_FALSE(dialog.Model().GetTags().isEmpty());
    // No review page: 999999; no IMDb page for the extras: awards, rank and
    // Metascore stay as the fill left them.
    EXPECT_EQ(reviewQueries, QStringList{QStringLiteral("Alien")});
    // 999999 * 1000 + 89: the missing review score comes first and the source's own Metascore
    // last.
    EXPECT_EQ(dialog.Model().GetScores(), 999999089u);
    EXPECT_EQ(extrasIds, QStringList{QStringLiteral("0078748")});
    EXPECT_EQ(dialog.Model().GetAwardCode(), QStringLiteral("O0101"));
    EXPECT_TRUE(seriesRequests.empty()) << "an update opens no series window";
    EXPECT_EQ(Settings().CurrentScraper, 0);
}

// Adds a title with every import on and follows the data from each service into the model. A
// second search without the IMDb page then shows which values came from the extras alone.
TEST_F(EditorWebSearchGuiTest, ANewFillTakesCastTagsExtrasAndImportsTheSeries)
{
    fields.tvSeries = 1;
    fields.genreCodes = QStringLiteral("A");
    ScraperFields page;
    // The values differ from the source's, for instance Metascore 90 against 89, so the result
    // shows which of the two won.
    page.rating = 8.5;
    page.voteCount = 900000;
    page.awardsText = QStringLiteral("O0402");
    page.top250Rank = 51;
    page.metascore = 90;
    imdbPage = page;
    reviewPage = QStringLiteral("/m/alien");
    CAddDialog dialog;
    Open(dialog);
    TypeInto(dialog, Title, QStringLiteral("Alien"));
    dialog.OnSearch();
    const MovieEditorModel& m = dialog.Model();
    EXPECT_EQ(Shown(dialog, Title), QStringLiteral("Alien"));
    // The cast: a voice role, photos fetched only where the source has one.
    const int weaver = Store().actorNames.indexOf(QStringLiteral("Sigourney Weaver"));
    // The star of the scripted name is gone in the store, so the actor is found under the plain
    // name.
    const int hurt = Store().actorNames.indexOf(QStringLiteral("John Hurt"));
    ASSERT_GE(weaver, 0);
    ASSERT_GE(hurt, 0);
    // A voice role is stored as the actor's index plus 9999999. With Hurt at index 5, for example,
    // the second entry would read 10000004.
    EXPECT_EQ(m.GetCast(), QStringLiteral("%1,%2").arg(weaver).arg(hurt + 9999999));
    EXPECT_TRUE(scraper->calls.contains(QStringLiteral("photo 0")));
    EXPECT_FALSE(scraper->calls.contains(QStringLiteral("photo 1")));
    EXPECT_TRUE(QFile::exists(GetActorsFolder() + QStringLiteral("/tmdb-10205.jpg")));
    // The IMDb extras of a page that loaded, the review page's scores.
    EXPECT_EQ(m.GetImdbRating(), 1085);
    EXPECT_EQ(m.GetTop250(), 51);
    // 92088 * 1000 + 90: the Metascore of the IMDb page has replaced the source's 89.
    EXPECT_EQ(m.GetScores(), 92088090u);
    EXPECT_EQ(m.GetTomatoesLink(), QStringLiteral("/m/alien"));
    // The series window got a title being added: no slot of the store.
    ASSERT_EQ(seriesRequests.size(), 1u);
    EXPECT_EQ(seriesRequests[0].movieIndex, -1);
    EXPECT_EQ(seriesRequests[0].imdbId, QStringLiteral("0078748"));
    // The parts are the episode text, then 2 and 62 from the scripted result, joined with @.
    EXPECT_EQ(m.GetSeasonInfo(), QStringLiteral("01-05@2@62"));
    EXPECT_EQ(m.GetRunningTime(), 2790);
    EXPECT_TRUE(dialog.LastSearchLines().contains(QStringLiteral("Getting TheMovieDb exclusive data...")));
    EXPECT_TRUE(dialog.LastSearchLines().contains(QStringLiteral("Downloading cast photos 1/2...")));

    // The same search with the extras page missing keeps them.
    imdbPage.reset();
    seriesRequests.clear();
    CAddDialog again;
    Open(again);
    TypeInto(again, Title, QStringLiteral("Alien"));
    again.OnSearch();
    EXPECT_EQ(again.Model().GetImdbRating(), 0);
    // The last three digits are 089 again: without the IMDb page the source's own Metascore stays,
    // while the review score is the same as before.
    EXPECT_EQ(again.Model().GetScores(), 92088089u);
}

// The picture buttons work on the editor's pending pictures and not on stored files. A backdrop
// the user has set but not yet saved must survive both a search that finds nothing and a title
// that has no backdrop.
TEST_F(EditorWebSearchGuiTest, PictureUpdateNeedsALoadedTitleAndKeepsAPendingBackdrop)
{
    CAddDialog dialog;
    Open(dialog, false, 0);
    EditorPictures& p = dialog.Session().Pictures();
    // The width of 64 serves as a mark: as long as the backdrop is 64 wide it is still the user's
    // own picture.
    QImage own(64, 36, QImage::Format_RGB32);
    own.fill(Qt::red);
    p.backdrop = Picture(own);
    p.noBackdrop = false;
    p.backdropChanged = true;
    const bool coverDefault = p.coverIsDefault;
    // Nothing found: nothing loaded, nothing changes.
    searchAnswer = 0;
    // The id is removed from the record and from the model, so the update has nothing to load by
    // and has to search by title.
    Store().tmdbId[0].clear();
    dialog.Model().SetTmdbId(QString());
    dialog.UpdatePictureFromWeb(2);
    ASSERT_NE(scraper, nullptr);
    EXPECT_FALSE(scraper->calls.filter(QStringLiteral("search")).isEmpty());
    EXPECT_TRUE(p.backdropChanged);
    EXPECT_EQ(p.backdrop.GetWidth(), 64);
    EXPECT_EQ(p.coverIsDefault, coverDefault);
    // Loaded, but the title has no pictures: the pending backdrop stays.
    scraper->searchAnswer = 1;
    dialog.UpdatePictureFromWeb(1);
    EXPECT_TRUE(p.backdropChanged);
    EXPECT_EQ(p.backdrop.GetWidth(), 64);
}

// The fill against the TheMovieDb fixture site, stored with OK: fields,
// cover, poster and cast photos.
TEST_F(EditorWebSearchGuiTest, FillFromTheMovieDbSiteStoredWithOk)
{
    WebTestEnvironment env;
    TmdbFixtureSite site(env);
    site.smallPictures = {"/poster.jpg", "/back.jpg", "/cpost.jpg", "/collback.jpg", "/cback.jpg"};
    // Called before and after the test so that table contents loaded from the fixture site do not
    // pass from one test to another.
    ResetTmdbTables();
    // These services are not replaced here, because the editor is opened without Open. Switching
    // them off keeps the search to the fixture site.
    UpdateSettings([](AppSettings& s) {
        s.ImportTomatoMeter = 0;
        s.UseIMDbRatings = 0;
        s.ImportIMDbExclusives = 0;
        s.ImportPosters = 1;
        s.UpdateThumbnails = 1;
        s.TitleType = 1;
    });
    CAddDialog dialog;
    MovieEditorModel& m = dialog.Model();
    // Taken before the editor is prepared, while the store is unchanged, so it names the same free
    // slot the editor gets for the new title.
    const int slot = FindFreeMovieSlot();
    PrepareSearch(dialog, QStringLiteral("solo"));
    dialog.OnSearch();
    QApplication::processEvents();
    EXPECT_EQ(Shown(dialog, Title), QStringLiteral("Alien"));
    EXPECT_EQ(m.GetYear(), QStringLiteral("1979"));
    EXPECT_EQ(m.GetTmdbId(), QStringLiteral("348"));
    EXPECT_EQ(m.GetRunningTime(), 117);
    EXPECT_FALSE(dialog.Session().Pictures().coverIsDefault);
    EXPECT_FALSE(dialog.Session().Pictures().noBackdrop);
    EXPECT_NE(m.GetCollectionId(), -1);
    dialog.SelectTab(0);
    const QString folder = ScreenshotFolder();
    EXPECT_TRUE(dialog.grab().toImage().save(folder + QStringLiteral("/editor-after-web-fill.png")));
    dialog.SelectTab(1);
    EXPECT_TRUE(dialog.grab().toImage().save(folder + QStringLiteral("/editor-after-web-fill-cast.png")));
    EXPECT_EQ(Settings().CurrentScraper, 0);

    dialog.OnOk();
    ASSERT_EQ(dialog.result(), 1);
    // The driver stores what the editor hands back; its pictures it stored itself.
    m.ControlsToRecord(slot);
    EXPECT_EQ(Store().title[slot], QStringLiteral("Alien"));
    // Picture files are named by movie id, padded to six digits: id 12 gives 000012.jpg.
    EXPECT_TRUE(QFile::exists(GetCoversFolder() + QString::asprintf("/%06d.jpg", m.MovieId())));
    EXPECT_TRUE(QFile::exists(GetBackdropsFolder() + QString::asprintf("/%06d.jpg", m.MovieId())));
    EXPECT_TRUE(QFile::exists(GetActorsFolder() + QStringLiteral("/tmdb-10205.jpg")));
    EXPECT_TRUE(QFile::exists(GetActorsFolder() + QStringLiteral("/tmdb-4139.jpg")));
    ResetTmdbTables();
}

// A new fill of a series runs the series window's import from the TheTVDB
// fixture site and takes its seasons back.
TEST_F(EditorWebSearchGuiTest, NewSeriesFillImportsItsSeasonsFromTheTvdbSite)
{
    WebTestEnvironment env;
    TvdbFixtureSite site(env);
    fields = AlienFields();
    fields.title = QStringLiteral("Breaking Bad");
    fields.imdbId = QStringLiteral("0903747");
    fields.tvSeries = 1;
    UpdateSettings([](AppSettings& s) {
        s.ImportTomatoMeter = 0;
        s.UseIMDbRatings = 0;
        s.ImportIMDbExclusives = 0;
    });
    // Has to come before Open, which would otherwise install the scripted series answer and the
    // real window would never run.
    fakeSeries = false;
    CAddDialog dialog;
    Open(dialog);
    // The real series window; the test closes it with OK once its import
    // has shown the seasons.
    int runs = 0;
    // Any other dialog runs as usual; only the series window gets the timer that closes it. The
    // timer is started before exec, because exec does not return until the window is closed.
    dialog.SetDialogRunner([&runs](QDialog& shown) {
        auto* series = dynamic_cast<CTVSeriesDialog*>(&shown);
        if (!series)
            return shown.exec();
        ++runs;
        series->SetImportClosingPause(0);
        // The series window owns the timer, so it cannot fire after the window is gone.
        auto* poll = new QTimer(series);
        QObject::connect(poll, &QTimer::timeout, series, [series, poll] {
            bool importing = false;
            for (QWidget* w : QApplication::topLevelWidgets())
                importing |= qobject_cast<ProgressWindow*>(w) && w->isVisible();
            // Both conditions are needed: no progress window is visible before the import starts
            // either, and a season may be selected while the import is still running.
            if (!importing && series->SelectedSeason() != nullptr) {
                poll->stop();
                series->OnOk();
            }
        });
        poll->start(50);
        return series->exec();
    });
    TypeInto(dialog, Title, QStringLiteral("Breaking Bad"));
    dialog.OnSearch();
    EXPECT_EQ(runs, 1);
    const MovieEditorModel& m = dialog.Model();
    // A leading @ would mean an empty episode text. The number after the second @, the 62 in
    // 01-05@2@62, has to be above zero as well, so the import brought back real content.
    EXPECT_FALSE(m.GetSeasonInfo().startsWith(QLatin1Char('@')));
    EXPECT_GT(m.GetSeasonInfo().section(QLatin1Char('@'), 2).toInt(), 0) << m.GetSeasonInfo().toStdString();
    EXPECT_FALSE(site.ApiTargets().empty());
}

// Covers two cases in which the IMDb extras must not be fetched: IMDb is itself the source, or the
// filled title has no IMDb id to fetch them with.
TEST_F(EditorWebSearchGuiTest, AnIdTitleIsLoadedAndExtrasNeedAnImdbId)
{
    // With IMDb as the source an IMDb id as the title is loaded without a
    // search and without a line before "Retrieving data...".
    loadAnswer = 1;
    fields.imdbId.clear();
    {
        CAddDialog dialog;
        Open(dialog);
        ChooseSource(dialog, 1);
        TypeInto(dialog, Title, QStringLiteral("tt0078748"));
        dialog.OnSearch();
        // An id typed as the title is passed on with its "tt", unlike one from the id edit, which
        // arrives as bare digits.
        EXPECT_EQ(scraper->calls.value(0), QStringLiteral("load tt0078748"));
        EXPECT_EQ(dialog.LastSearchLines().value(0), QStringLiteral("Retrieving data from IMDb..."));
        EXPECT_TRUE(extrasIds.isEmpty()) << "IMDb as the source has no extras";
    }
    // TheMovieDb without an IMDb id: no extras are fetched.
    loadAnswer = 0;
    CAddDialog dialog;
    Open(dialog);
    TypeInto(dialog, Title, QStringLiteral("Alien"));
    dialog.OnSearch();
    // Entry 0 is the search, so a parse at entry 1 shows that the title was really filled and the
    // extras were skipped for want of an id, not because the search failed.
    EXPECT_EQ(scraper->calls.value(1), QStringLiteral("parse"));
    EXPECT_TRUE(extrasIds.isEmpty());
    EXPECT_FALSE(dialog.LastSearchLines().contains(QStringLiteral("Getting TheMovieDb exclusive data...")));
}

// The Update buttons against the TheMovieDb fixture site: the record's id
// loads the title; cover and poster, then the backdrop, are replaced.
TEST_F(EditorWebSearchGuiTest, PictureUpdateFromTheMovieDbSite)
{
    WebTestEnvironment env;
    TmdbFixtureSite site(env);
    site.smallPictures = {"/poster.jpg", "/back.jpg"};
    ResetTmdbTables();
    CAddDialog dialog;
    PrepareEditing(dialog, 0);
    dialog.show();
    dialog.Model().SetTmdbId(QStringLiteral("348"));
    // Keeps the id a movie id, so the request goes to /3/movie/348 as checked below.
    dialog.Model().SetChecked(EditorId::TVSeries, false);
    dialog.ShowFields();
    EditorPictures& p = dialog.Session().Pictures();
    // Cleared so that the flag, once set, can only come from one of the two updates that follow.
    p.backdropChanged = false;
    dialog.UpdatePictureFromWeb(0);
    EXPECT_FALSE(p.coverIsDefault);
    EXPECT_TRUE(p.coverChanged);
    EXPECT_TRUE(p.poster.IsValid());
    EXPECT_FALSE(p.backdropChanged) << "the cover button leaves the backdrop";
    EXPECT_FALSE(site.RequestsTo("/3/movie/348").empty());
    dialog.UpdatePictureFromWeb(1);
    EXPECT_TRUE(p.backdropChanged);
    EXPECT_FALSE(p.noBackdrop);
    EXPECT_EQ(p.backdrop.GetWidth(), 100);
    ResetTmdbTables();
}

// A slow answer must not hold the editor. One round ends the search with the Abort button, the
// other with a one-second limit on the transfer, and both leave the editor enabled with its typed
// title. Only the limit is reported in a message box.
TEST_F(EditorWebSearchGuiTest, AbortOrTheTransferLimitEndsASearchThatDrips)
{
    WebTestEnvironment env;
    TmdbFixtureSite site(env);
    ResetTmdbTables();
    // The search answer comes a piece every half second, for seconds.
    CannedReply drip = CannedReply::Text(std::string(400, ' ') + "{}", "application/json");
    // The body of 402 bytes goes out in 11 pieces, so ten pauses of 500 ms stretch it to about
    // five seconds. That is longer than both time bounds below, so a search that simply waited for
    // the end would fail them.
    drip.pieceSize = 40;
    drip.pauseMs = 500;
    env.server().reply("/3/search/movie", drip);
    env.server().reply("/3/search/tv", drip);
    UpdateSettings([](AppSettings& s) {
        s.ImportTomatoMeter = 0;
        s.UseIMDbRatings = 0;
        s.ImportIMDbExclusives = 0;
    });
    // True once a request path starting with /3/search/ has reached the server; rfind with
    // position 0 matches only at the start.
    const auto searching = [&env] {
        for (const RecordedRequest& r : env.server().requests())
            if (r.target.rfind("/3/search/", 0) == 0)
                return true;
        return false;
    };
    for (const bool abort : {true, false}) {
        SCOPED_TRACE(abort ? "Abort" : "transfer limit");
        SetWebTransferLimitSeconds(abort ? 0 : 1);
        // Without this the requests of the first round would make searching() true before the
        // second round has asked anything.
        env.server().clearRequests();
        boxes.clear();
        CAddDialog dialog;
        PrepareSearch(dialog, QStringLiteral("drip"));
        // The progress window's Abort button, once the search is under way.
        bool clicked = false;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, &dialog, [&] {
            // The click is tried again on each tick until it succeeds, since the request may reach
            // the server before the button can be clicked.
            if (abort && !clicked && searching())
                clicked = ClickProgressAbort();
        });
        poll.start();
        QElapsedTimer clock;
        clock.start();
        // The timer above can fire only because the search keeps handling events while it waits;
        // it has to be running before this call, which returns when the search has ended.
        dialog.OnSearch();
        poll.stop();
        const qint64 elapsed = clock.elapsed();
        EXPECT_TRUE(searching());
        EXPECT_TRUE(dialog.isEnabled()) << "the editor is usable again";
        EXPECT_EQ(Shown(dialog, Title), QStringLiteral("drip"));
        if (abort) {
            EXPECT_TRUE(clicked);
            EXPECT_LT(elapsed, 2500) << "Abort ends the transfer at once";
            EXPECT_TRUE(boxes.isEmpty()) << "an aborted search is no failure to report";
        } else {
            EXPECT_LT(elapsed, 4000) << "the limit on the whole transfer ends it";
            EXPECT_EQ(boxes.size(), 1);
        }
    }
    ResetTmdbTables();
}
