// Every window and dialog of the program opened over the fixture collection,
// at its own size and, where it can be resized, at 1024 x 720: no text wider
// or taller than its control, no two controls on one another, no control
// outside its window (tests/support/LayoutFit). The fonts are the system's
// own, so the texts are measured as a user sees them. A screenshot of every
// window goes to screenshots/layout in the build folder.
#include "mainwindow/dialog/MainDialog.h"

#include "app/LanguageTable.h"
#include "app/SettingsStore.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/PersonRenumbering.h"
#include "editor/CAddDialog.h"
#include "editor/CAddPersonDialog.h"
#include "editor/CAddSeasonDialog.h"
#include "editor/CAwardsDialog.h"
#include "editor/CCastDialog.h"
#include "editor/CCollectionsDialog.h"
#include "editor/CDeleteMoviesDialog.h"
#include "editor/CDuplicatesDialog.h"
#include "editor/CEditActorDialog.h"
#include "editor/CEditAudioStreamsDialog.h"
#include "editor/CEditMultipleMoviesDialog.h"
#include "editor/CEditPersonsDialog.h"
#include "editor/CGenresDialog.h"
#include "editor/CSubtitleLanguagesDialog.h"
#include "editor/CTVSeriesDialog.h"
#include "collection/tvseries/TVSeries.h"
#include "exchange/widgets/CExportDialog.h"
#include "mainwindow/posters/CBackdropDialog.h"
#include "mainwindow/startup/CLoadingDialog.h"
#include "mainwindow/printing/CMyPrintDialog.h"
#include "scraperviews/CNewVersionDialog.h"
#include "mainwindow/startup/CNotificationDialog.h"
#include "mainwindow/posters/CPosterDialog.h"
#include "mainwindow/editing/CSwapDialog.h"
#include "mainwindow/details/CToolTipDialog.h"
#include "mainwindow/list/CollectionListView.h"
#include "mainwindow/editing/MovieEditorDriver.h"
#include "mainwindow/startup/RecoveryWindow.h"
#include "mainwindow/editing/TVSeriesDriver.h"
#include "media/widgets/CAddFromHardDiskDialog.h"
#include "media/widgets/CMediaInfoOptionsPage.h"
#include "media/widgets/CMediaRenameOptionsPage.h"
#include "media/widgets/CPlayListEditor.h"
#include "media/widgets/CPlayerOptionsPage.h"
#include "options/CLoanHistoryDialog.h"
#include "scraperviews/CBatchUpdateOptionsPage.h"
#include "scraperviews/CIMDBLogging.h"
#include "scraperviews/CIMDBResultsDialog.h"
#include "scraperviews/CRottenTomatoesMovieDialog.h"
#include "search/sheet/CSearchSheet.h"
#include "tests/collection/support/FixtureCollection.h"
#include "tests/mainwindow/support/MainWindowFixture.h"
#include "tests/support/LayoutFit.h"
#include "ui/CExtendedFileDialog.h"
#include "ui/CFancyMessageBox.h"
#include "ui/CFancyTab.h"
#include "ui/CImportingProgressDialog.h"
#include "ui/CRatingQuestionDialog.h"
#include "ui/ProgressWindow.h"
#include "vocabulary/AudioFormatTables.h"
#include "vocabulary/GenreTables.h"
#include "vocabulary/LanguageTables.h"
#include "vocabulary/VocabularyTexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using namespace Fixture;

namespace {

// Cases of the main window's own chrome (tool bar, list, loan box) that its
// layout work mends; each pattern matches reported lines. Remove a line as
// soon as its case no longer shows.
struct KnownCase
{
    // A regular expression searched for anywhere in a reported line, hence the leading ^: lines
    // start with the name of the shot, so "^main-window.*" also covers main-window-list,
    // main-window-series and their 1024x720 shots. A pattern that is too wide hides new cases, so
    // each one also names the control and its number.
    const char* pattern;
    const char* reason;
};
// Brackets and the like in the patterns are escaped because a reported control is written as
// "QDateEdit [1427]". The first two entries apply to every shot of the main window, the third only
// to those named main-window-list.
const KnownCase KnownMainWindowCases[] = {
    {R"(^main-window.*QToolButton#toolbar1062 \[1062\] "Options": overlaps)", "fixed in mainwindow separately"},
    {R"(^main-window.*QDateEdit \[1427\])", "fixed in mainwindow separately"},
    {R"(^main-window-list.*CollectionListView \[1002\])", "fixed in mainwindow separately"},
};

// Called for each screenshot. Creating the path again when it exists does no harm, so no test has
// to prepare the folder first.
QString LayoutScreenshotFolder()
{
    const QString folder = TestScreenshotFolder() + QStringLiteral("/layout");
    QDir().mkpath(folder);
    return folder;
}

// Handling one event can post the next, as when a resize asks for a new layout, so one round is
// not enough before measuring. The number of rounds is fixed, so a window that keeps posting
// events cannot hold the test here for good.
void Settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
    }
}

// A window counts as fixed when its smallest and largest sizes are equal or when its layout holds
// it at its size hint. A window fixed in one direction only still counts as resizable: one fixed
// at 400 wide is then tried at 400 x 720.
bool Resizable(const QWidget& window)
{
    return window.minimumSize() != window.maximumSize() &&
           !(window.layout() != nullptr && window.layout()->sizeConstraint() == QLayout::SetFixedSize);
}

// The size without the window frame, for example "1024x720".
QString SizeText(const QWidget& window)
{
    return QStringLiteral("%1x%2").arg(window.width()).arg(window.height());
}

// Collects the cases of every window the test opens.
class LayoutFitTest : public FixtureWindowTest
{
protected:
    void SetUp() override
    {
        FixtureWindowTest::SetUp();
        // Registered ahead of the load, so that the copier is already in place if loading the
        // texts calls for it.
        LanguageTable::SetVocabularyCopier(&CopyVocabularyTexts);
        LanguageTable::Instance().LoadBuiltInTexts();
    }

    // Checks the shown window as it is, then (when it can be resized) at
    // 1024 x 720, and keeps a screenshot of each.
    void Inspect(QWidget& window, const QString& name, bool everyTab = true)
    {
        // Some windows arrive here already shown: the editor, the cast dialog and a dialog inside
        // its own modal run.
        if (!window.isVisible())
            window.show();
        Settle();
        Look(window, name, everyTab);
        // A fixed window cannot be tried at the small size, so the only further question is
        // whether its own size fits. Either direction is enough for a case: 900 x 760 is reported
        // for its height.
        if (!Resizable(window)) {
            if (window.width() > 1024 || window.height() > 720)
                cases << QStringLiteral("%1: the window (%2) is larger than a 1024x720 screen").arg(name, SizeText(window));
            return;
        }
        // Kept so that the window can be handed back as it came, because callers go on using it
        // after this call.
        const QSize before = window.size();
        window.resize(1024, 720);
        Settle();
        // Qt keeps a resize within the window's minimum size. A window with a minimum width of
        // 1100 stays at 1100 x 720 and is reported, and it is still looked at below in the size it
        // took.
        if (window.width() > 1024 || window.height() > 720)
            cases << QStringLiteral("%1: the window cannot be made as small as 1024x720 (stays %2)")
                         .arg(name, SizeText(window));
        // The suffix keeps this screenshot from overwriting the one taken at the window's own
        // size.
        Look(window, name + QStringLiteral("-1024x720"), everyTab);
        // The editor tests depend on this: they inspect one tab after the other in the same
        // window, and the long-values test compares each tab's width with one taken before any
        // resizing.
        window.resize(before);
        Settle();
    }

    // Looks at the window as it shows, then (everyTab) on every further tab
    // of its tab strips.
    void Look(QWidget& window, const QString& name, bool everyTab = true)
    {
        // The starting tab of every strip is covered by this look, which is why the loops below
        // skip the tab that is already shown.
        LookAsShown(window, name);
        if (!everyTab)
            return;
        // Strips are walked one at a time while the others stay on their starting tab, so the
        // looks add up instead of multiplying: strips of 3 and 4 tabs give 1 + 2 + 3 = 6 looks,
        // not 12.
        for (QTabBar* bar : window.findChildren<QTabBar*>()) {
            // Asks whether the strip shows within this window. A strip on a page that is not the
            // current one is skipped.
            if (!bar->isVisibleTo(&window))
                continue;
            const int shown = bar->currentIndex();
            for (int tab = 0; tab < bar->count(); ++tab) {
                // A disabled or hidden tab is one the user cannot open, so its page is not
                // measured.
                if (tab == shown || !bar->isTabEnabled(tab) || !bar->isTabVisible(tab))
                    continue;
                bar->setCurrentIndex(tab);
                Settle();
                LookAsShown(window, TabShotName(name, bar->tabText(tab)));
            }
            // Put back before the next strip is walked, so that strip is seen with this one on its
            // starting tab, and the caller gets the window as it was.
            bar->setCurrentIndex(shown);
            Settle();
        }
        // The program's own strips: the owner hears a click and reads the
        // selected tab.
        for (CFancyTab* strip : window.findChildren<CFancyTab*>()) {
            if (!strip->isVisibleTo(&window))
                continue;
            const int shown = strip->GetCurSel();
            for (int tab = 0; tab < strip->GetTabCount(); ++tab) {
                if (tab == shown)
                    continue;
                // The order matters: the click makes the owner read the selection, so clicking
                // first would show the page of the previous tab.
                strip->SetCurSel(tab);
                strip->click();
                Settle();
                // These shots are numbered from 1 instead of carrying the tab's text: index 2 in
                // "main-window" gives "main-window-3".
                LookAsShown(window, TabShotName(name, QString::number(tab + 1)));
            }
            strip->SetCurSel(shown);
            // Setting the selection alone would mark the starting tab but leave the last page
            // showing, so the owner has to hear a click here too.
            strip->click();
            Settle();
        }
    }

    // Turns a tab's text into part of a file name: window "search" and tab " Cast  &Names " give
    // "search-cast-names". Runs of spaces are reduced to one before they become hyphens, so no
    // double hyphens arise. The text is taken by value because it is changed on the way.
    static QString TabShotName(const QString& window, QString tab)
    {
        return window + u'-' + tab.remove(u'&').simplified().replace(u' ', u'-').toLower();
    }

    // Measures and photographs the window exactly as it stands, without showing, resizing or
    // switching anything. The caller must have let the events settle first, or the old geometry is
    // measured.
    void LookAsShown(QWidget& window, const QString& name)
    {
        // The size goes into the report lines but not into the file name, so a line reads "awards
        // (400x300)" while the picture is awards.png. Two looks under one name therefore leave
        // only the later picture.
        const QString shown = QStringLiteral("%1 (%2)").arg(name, SizeText(window));
        // Cases are gathered, not failed on the spot, so one run reports every window. A control
        // at fault on several tabs is listed once for each look.
        for (const LayoutFitCase& one : CheckLayoutFit(window, shown))
            cases << one.Line();
        // The program's tab strips draw their texts themselves.
        for (const CFancyTab* strip : window.findChildren<CFancyTab*>()) {
            if (!strip->isVisibleTo(&window))
                continue;
            for (int tab = 0; tab < strip->GetTabCount(); ++tab) {
                const QString drawn = strip->ShownTabText(tab);
                // A strip that draws something other than the tab's full text has altered it, for
                // instance by cutting it short. The case is built by hand in the checker's own
                // type so that its line has the same form as the others and the known patterns can
                // match it. The tab number in it counts from 0, unlike in the names of the shots.
                if (drawn != strip->TabText(tab))
                    cases << LayoutFitCase{shown, QStringLiteral("CFancyTab"), strip->TabText(tab),
                                           QStringLiteral("tab %1 drawn as \"%2\"").arg(tab).arg(drawn)}
                                 .Line();
            }
        }
        // The window is drawn into a picture of its own, so other windows lying over it on the
        // screen do not matter. A picture that cannot be saved fails the test but does not stop
        // the remaining looks.
        EXPECT_TRUE(window.grab().save(LayoutScreenshotFolder() + u'/' + name + QStringLiteral(".png"), "PNG"))
            << name.toStdString();
    }

    // Fails with every case that no known case covers.
    void ExpectNoCases()
    {
        // Called last in each test: cases added afterwards would not be judged. A known case is
        // left out silently, and one matching pattern is enough for that.
        QStringList unknown;
        for (const QString& line : std::as_const(cases)) {
            const bool known = std::any_of(std::begin(KnownMainWindowCases), std::end(KnownMainWindowCases),
                                           [&](const KnownCase& one) {
                                               return QRegularExpression(QString::fromUtf8(one.pattern))
                                                   .match(line)
                                                   .hasMatch();
                                           });
            if (!known)
                unknown << line;
        }
        EXPECT_TRUE(unknown.isEmpty()) << unknown.size() << " layout case(s):\n"
                                       << unknown.join(u'\n').toStdString();
    }

    // The report lines in the order they were found. The test framework makes a new fixture object
    // for each test, so the cases of one test do not reach the next.
    QStringList cases;
};

// The texts are measured in the fonts that the system gives for the
// program's font names: real outline fonts of the installed families.
TEST(LayoutFitFonts, TheProgramsFontsResolveToInstalledFamilies)
{
    // Needs no window and no collection, so it is a plain test outside the fixture. When it fails,
    // the widths measured by the other tests come from other fonts than those expected.
    const QStringList installed = QFontDatabase::families();
    for (const QString& asked : {QStringLiteral("Tahoma"), QStringLiteral("Segoe UI"), QStringLiteral("Arial"),
                                 QStringLiteral("Verdana"), QApplication::font().family()}) {
        // A QFont only repeats the family that was asked for; QFontInfo tells which one the system
        // really matched.
        const QFontInfo info{QFont(asked)};
        EXPECT_TRUE(installed.contains(info.family())) << asked.toStdString() << " -> " << info.family().toStdString();
        // Only the beginning is compared, so "DejaVu Sans" and "Liberation Sans" both pass. On a
        // machine that has Tahoma itself installed, "Tahoma" resolves to itself and fails here,
        // because its text widths would differ from those of the expected families.
        EXPECT_TRUE(info.family().startsWith(QStringLiteral("DejaVu")) ||
                    info.family().startsWith(QStringLiteral("Liberation")))
            << asked.toStdString() << " resolves to " << info.family().toStdString()
            << ", not a family kivo.sh installs";
    }
}

TEST_F(LayoutFitTest, MainWindowWithBookshelfDetailsAndMovieCard)
{
    setSetting(QStringLiteral("ShowMovieDetails"), 1);
    // 0 goes with the bookshelf shots here, 1 with the list shots in the next test. Both settings
    // are made before the main window is handed to the test.
    setSetting(QStringLiteral("Bookshelf"), 0);
    run([&](MainDialog& dialog) {
        dialog.List()->SelectRow(GetRowOfMovie(Casablanca));
        Inspect(dialog, QStringLiteral("main-window"));
        dialog.List()->SelectRow(GetRowOfMovie(BreakingBad));
        Settle();
        // Only a look at the present size: the 1024x720 layout has been inspected with the first
        // movie already.
        Look(dialog, QStringLiteral("main-window-series"));

        // Both cards live on the stack within this function, so they are gone before the main
        // window that is their parent.
        CToolTipDialog card(&dialog, TheEnd, 100, 100);
        Inspect(card, QStringLiteral("movie-card"));
        // A cast of five with their roles, genres and languages of a web search.
        Store().cast[Heat] = QStringLiteral("0,1,2,3,4");
        // Roles are separated by "|" and belong to the persons above by position, so five persons
        // need five roles. The store is filled before the second card is made, while the first
        // card shows a movie that is not touched.
        Store().characters[Heat] = QStringLiteral("Hero|Sidekick|Stephen Hawking|Ellen Ripley|Rick Blaine");
        Store().genres[Heat] = Store().genres[Alien] + Store().genres[TheEnd] + Store().genres[Casablanca];
        CToolTipDialog fullCard(&dialog, Heat, 100, 100);
        Inspect(fullCard, QStringLiteral("movie-card-full"));
    });
    ExpectNoCases();
}

TEST_F(LayoutFitTest, MainWindowWithList)
{
    setSetting(QStringLiteral("ShowMovieDetails"), 1);
    setSetting(QStringLiteral("Bookshelf"), 1);
    run([&](MainDialog& dialog) { Inspect(dialog, QStringLiteral("main-window-list")); });
    ExpectNoCases();
}

// Opens the editor from the main window on the movie and shows each of its
// tabs in turn; the editor ends with Cancel.
void OnEveryEditorTab(MainDialog& dialog, int movie, const std::function<void(CAddDialog&, int tab)>& look)
{
    // The hook takes the place of running the editor modally: it gets the finished editor, walks
    // its tabs and returns the result that a modal run would have given.
    dialog.Editor().runEditor = [&](CAddDialog& editor) {
        editor.show();
        // 16 is only an upper limit. The walk ends at the first number the editor does not take:
        // if it has 9 tabs and stays on index 8 when asked for 9, the comparison below stops the
        // loop.
        for (int tab = 0; tab < 16; ++tab) {
            editor.SelectTab(tab);
            if (editor.CurrentTab() != tab)
                break;
            Settle();
            look(editor, tab);
        }
        // The number by which the editor is told that it was left with Cancel.
        return 2;
    };
    dialog.Editor().OpenMovieEditor(movie, EditorMode::Edit);
    // The hook refers to this function's arguments, which end with the call. Left in place, it
    // would use them after their end the next time an editor is opened.
    dialog.Editor().runEditor = {};
}

TEST_F(LayoutFitTest, EditorOnEveryTab)
{
    run([&](MainDialog& dialog) {
        // A movie and a series are both opened, and the names of their shots are kept apart, as in
        // "editor-movie-tab1" and "editor-series-tab1".
        for (const int movie : {Casablanca, BreakingBad}) {
            OnEveryEditorTab(dialog, movie, [&](CAddDialog& editor, int tab) {
                // Passes false for everyTab because the caller already goes through the editor's
                // tabs; otherwise each tab would start a walk over all the others.
                Inspect(editor,
                        QStringLiteral("editor-%1-tab%2")
                            .arg(movie == Casablanca ? QStringLiteral("movie") : QStringLiteral("series"))
                            .arg(tab + 1),
                        false);
            });
        }
    });
    ExpectNoCases();
}

// What a web search brings in (many genres, languages and streams, long
// names and roles) must not widen the editor: long values wrap or scroll.
TEST_F(LayoutFitTest, EditorKeepsItsWidthWithLongValues)
{
    run([&](MainDialog& dialog) {
        // One width for each tab, taken with the movie's ordinary values. The tabs come in order
        // from 0, so the position in the list is the tab number.
        QList<int> plainWidths;
        OnEveryEditorTab(dialog, Heat, [&](CAddDialog& editor, int) { plainWidths << editor.width(); });

        MovieStore& s = Store();
        QString languages, genres, streams;
        // The codes are joined without a separator, as the store's fields below take them.
        for (int i = 0; i < 14; ++i)
            languages += LanguageCodes[static_cast<std::size_t>(i)];
        for (int i = 0; i < 12; ++i)
            genres += GenreCodes[static_cast<std::size_t>(i)];
        for (int i = 0; i < 8; ++i)
            streams += AudioFormatCodes[static_cast<std::size_t>(i)];
        s.title[Heat] = QStringLiteral("Dr. Strangelove or: How I Learned to Stop Worrying and Love the Bomb");
        s.alsoKnownAs[Heat] = QStringLiteral("Docteur Folamour ou : comment j'ai appris à ne plus m'en faire et à "
                                             "aimer la bombe");
        s.genres[Heat] = genres;
        s.spokenLanguages[Heat] = languages;
        s.subtitleLanguages[Heat] = languages;
        s.audioFormats[Heat] = streams;
        // Cuts the languages to as many characters as the streams have. With codes of equal length
        // in both tables, 8 streams get exactly 8 of the 14 languages.
        s.audioLanguages[Heat] = languages.left(streams.size());
        s.country[Heat] = QStringLiteral("United Kingdom, United States, Federal Republic of Germany");
        s.studio[Heat] = QStringLiteral("Columbia Pictures, Hawk Films, Metro-Goldwyn-Mayer British Studios");
        s.cast[Heat] = QStringLiteral("0,1,2,3,4");
        // Five roles for the five persons of the cast, separated by "|". The first one holds three
        // names joined by " / ", which makes it the longest value in the list.
        s.characters[Heat] = QStringLiteral("Group Capt. Lionel Mandrake / President Merkin Muffley / Dr. "
                                            "Strangelove|Gen. 'Buck' Turgidson|Brig. Gen. Jack D. Ripper|Col. "
                                            "'Bat' Guano|Maj. T.J. 'King' Kong");
        s.tags[Heat] = QStringLiteral("1,2");
        s.awards[Heat] = QStringLiteral("O0104G0102B0307");
        OnEveryEditorTab(dialog, Heat, [&](CAddDialog& editor, int tab) {
            // Guards the index below in case the second pass reaches a tab that the first did not.
            // It leaves only this callback, so the walk itself goes on.
            ASSERT_LT(tab, plainWidths.size());
            // Must come before Inspect, which resizes the window. Becoming narrower is accepted;
            // only growth fails.
            EXPECT_LE(editor.width(), plainWidths[tab]) << "tab " << tab + 1;
            Inspect(editor, QStringLiteral("editor-long-values-tab%1").arg(tab + 1), false);
        });
    });
    ExpectNoCases();
}

TEST_F(LayoutFitTest, SeriesWindow)
{
    startUp();
    BuildFixtureCollection();
    // The current series is shared by the whole program. It is emptied before and after, so the
    // window does not start from a leftover and none is passed on to a later test.
    CurrentTVSeries().Clear();
    TVSeries series;
    // A series is saved under the movie's stored id, whereas the window below is opened by the
    // movie's index in the store. The two must not be mixed up.
    series.movieNumber = static_cast<int>(Store().movieId[BreakingBad]);
    series.runtime = 47;
    const QStringList titles = {QStringLiteral("Pilot"), QStringLiteral("Cat's in the Bag..."),
                                QStringLiteral("...And the Bag's in the River"), QStringLiteral("Cancer Man"),
                                QStringLiteral("Gray Matter"), QStringLiteral("Crazy Handful of Nothin'"),
                                QStringLiteral("A No-Rough-Stuff-Type Deal")};
    for (int e = 0; e < titles.size(); ++e) {
        TVEpisode* episode = series.GetOrCreateEpisode(0, e);
        episode->title = titles[e];
        // The first three episodes are marked as seen and the other four are not, so both kinds of
        // row are measured.
        episode->seen = e < 3;
        if (episode->seen)
            episode->seenDate = QStringLiteral("2024092%1").arg(e + 3);
    }
    // Stops the test if the series did not reach the disk, since the window would then be measured
    // without these episodes.
    ASSERT_TRUE(series.Save(series.movieNumber)) << series.LastError().toStdString();
    // The function passed in runs in place of the modal run, so the window has to be prepared,
    // fitted and shown by hand, in that order.
    OpenTVSeriesWindow(nullptr, BreakingBad, false, [&](CTVSeriesDialog& window) {
        window.Prepare();
        window.FitToScreenHeight(1080);
        window.show();
        Settle();
        // Fitted to a tall screen, the window is only looked at. The full inspection with resizing
        // follows once it is fitted to a height of 720.
        Look(window, QStringLiteral("series-window"));
        window.FitToScreenHeight(720);
        Inspect(window, QStringLiteral("series-window-720"));
        return 2;
    });
    CurrentTVSeries().Clear();
    ExpectNoCases();
}

// The program's dialogs, each made as its command makes it.
struct DialogCase
{
    // Names both the failure trace and the screenshots, so it has to be unique in the list or one
    // dialog's pictures replace another's.
    const char* name;
    // The result belongs to the caller although it also has a parent. It must be destroyed before
    // that parent, and Qt then takes it off the parent's list of children.
    std::function<std::unique_ptr<QWidget>(QWidget* parent)> make;
    // For a window that lays itself out only when run: runs it modally.
    std::function<void(QWidget& window)> run = {};
};

// An options page shown in a window of the options sheet's size.
std::unique_ptr<QWidget> PageWindow(QWidget* parent, QWidget* page)
{
    // The page arrives as a bare pointer and becomes a child of the new window, which deletes it.
    // Callers pass a fresh page and do not keep it.
    auto window = std::make_unique<QDialog>(parent);
    auto* layout = new QVBoxLayout(window.get());
    page->setParent(window.get());
    layout->addWidget(page);
    return window;
}

// For dialogs that can be measured without any data. T needs a constructor that takes just the
// parent.
template <typename T> std::unique_ptr<QWidget> Plain(QWidget* parent)
{
    return std::make_unique<T>(parent);
}

// The list is built once, at the first call, but it holds only functions. They read the store when
// a dialog is made, so the fixture collection must be built before that and not before this call.
const std::vector<DialogCase>& Dialogs()
{
    static const std::vector<DialogCase> all = {
        {"add-person", Plain<CAddPersonDialog>},
        {"awards", [](QWidget* p) {
             auto d = std::make_unique<CAwardsDialog>(p);
             d->SetAwardCode(Store().awards[Alien]);
             return std::unique_ptr<QWidget>(std::move(d));
         }},
        {"cast", [](QWidget* p) {
             auto d = std::make_unique<CCastDialog>(p);
             // Three persons and three roles, matched by position.
             d->SetCast({0, 1, 10000002}, {QStringLiteral("Group Capt. Lionel Mandrake / President Merkin Muffley"),
                                           QStringLiteral("Sidekick"), QStringLiteral("Narrator")});
             d->SetTitle(QStringLiteral("Edit Cast for The End"));
             d->show();
             // The list of every person fills on a worker.
             QElapsedTimer waited;
             // Events have to be handled while waiting so that the dialog can take in what the
             // worker delivers. The limit of 10 seconds turns a worker that hangs into a failure
             // instead of an endless test.
             waited.start();
             while (d->IsPopulating() && waited.elapsed() < 10000)
                 QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
             // An ASSERT cannot be used here, because it returns without a value and this function
             // has to return the dialog.
             EXPECT_FALSE(d->IsPopulating());
             return std::unique_ptr<QWidget>(std::move(d));
         }},
        {"delete-movies", [](QWidget* p) {
             auto d = std::make_unique<CDeleteMoviesDialog>(p);
             d->AddEntries({TheEnd, Theory, Alien, Casablanca, LoveActually});
             return std::unique_ptr<QWidget>(std::move(d));
         }},
        {"duplicates", [](QWidget* p) {
             // Casablanca stored twice, the second copy as a media file.
             Store().title[SayHi] = Store().title[Casablanca];
             Store().location[SayHi] = QStringLiteral("/media/films/Classics/Casablanca.1942.1080p.BluRay.x264.mkv");
             Store().resolution[SayHi] = QStringLiteral("1920x1080");
             Store().fileSize[SayHi] = 8452;
             auto d = std::make_unique<CDuplicatesDialog>(p);
             d->byTitles->setChecked(true);
             // The search starts with this click, so the changed title and the choice of titles
             // must be in place before it.
             d->findButton->click();
             return std::unique_ptr<QWidget>(std::move(d));
         }},
        {"edit-actor", Plain<CEditActorDialog>},
        {"edit-multiple", [](QWidget* p) {
             auto d = std::make_unique<CEditMultipleMoviesDialog>(p);
             d->SetSelection({TheEnd, Alien, Casablanca});
             return std::unique_ptr<QWidget>(std::move(d));
         }},
        {"edit-persons", [](QWidget* p) {
             auto d = std::make_unique<CEditPersonsDialog>(p);
             d->SetKind(PersonKind::Directors);
             d->SetSelection({0});
             d->SetTexts(QStringLiteral("Edit Directors for The Third Man"), QStringLiteral("New Director"),
                         QStringLiteral("Edit Director"));
             return std::unique_ptr<QWidget>(std::move(d));
         }},
        {"edit-tags", [](QWidget* p) {
             auto d = std::make_unique<CEditPersonsDialog>(p);
             d->SetKind(PersonKind::Tags);
             d->SetSelection({0, 1});
             d->SetTexts(QStringLiteral("Edit Tags for Alien"), QStringLiteral("New Tag"), QStringLiteral("Edit Tag"));
             return std::unique_ptr<QWidget>(std::move(d));
         }},
        {"genres", [](QWidget* p) {
             auto d = std::make_unique<CGenresDialog>(p);
             d->SetGenres(Store().genres[Alien]);
             return std::unique_ptr<QWidget>(std::move(d));
         }},
        {"collections", [](QWidget* p) {
             auto d = std::make_unique<CCollectionsDialog>(p);
             d->SetCollectionId(Store().collectionId.Signed(Alien));
             d->SetTitle(QStringLiteral("Collection for Alien"));
             return std::unique_ptr<QWidget>(std::move(d));
         }},
        {"audio-streams", [](QWidget* p) {
             auto d = std::make_unique<CEditAudioStreamsDialog>(p);
             QString formats, languages;
             for (int i = 0; i < 4; ++i) {
                 formats += AudioFormatCodes[static_cast<std::size_t>(i)];
                 languages += LanguageCodes[static_cast<std::size_t>(i)];
             }
             d->SetStreams(formats, languages);
             return std::unique_ptr<QWidget>(std::move(d));
         }},
        {"add-season", [](QWidget* p) {
             auto d = std::make_unique<CAddSeasonDialog>(p);
             d->SetSeason(3);
             return std::unique_ptr<QWidget>(std::move(d));
         }},
        {"subtitle-languages", [](QWidget* p) {
             auto d = std::make_unique<CSubtitleLanguagesDialog>(p);
             d->ShowSilentOption(true);
             d->Prepare();
             return std::unique_ptr<QWidget>(std::move(d));
         }},
        {"export", [](QWidget* p) { return std::unique_ptr<QWidget>(new CExportDialog(p, true, true)); }},
        {"backdrop", Plain<CBackdropDialog>},
        {"loading", Plain<CLoadingDialog>},
        {"print", [](QWidget* p) { return std::unique_ptr<QWidget>(new CMyPrintDialog(p, 18)); }},
        {"notification", Plain<CNotificationDialog>},
        {"poster", Plain<CPosterDialog>},
        {"swap", Plain<CSwapDialog>},
        {"new-version", [](QWidget* p) {
             auto d = std::make_unique<CNewVersionDialog>(p);
             d->SetVersion(541);
             d->SetWhatsNew({QStringLiteral(" \u2022 Faster search\r\n    and sorting"),
                             QStringLiteral("    Details of the new import"), QStringLiteral(" \u2022 Signed updates")},
                            541);
             return std::unique_ptr<QWidget>(std::move(d));
         }},
        {"recovery", Plain<CRecoveryDialog>},
        {"add-from-hard-disk", Plain<CAddFromHardDiskDialog>},
        {"playlist-editor", [](QWidget* p) { return std::unique_ptr<QWidget>(new CPlayListEditor(QString(), p)); }},
        {"media-info-options", [](QWidget* p) { return PageWindow(p, new CMediaInfoOptionsPage); }},
        {"media-rename-options", [](QWidget* p) { return PageWindow(p, new CMediaRenameOptionsPage); }},
        {"player-options", [](QWidget* p) { return PageWindow(p, new CPlayerOptionsPage); }},
        {"batch-update", [](QWidget* p) { return PageWindow(p, new CBatchUpdateOptionsPage); }},
        {"loan-history", [](QWidget* p) {
             auto d = std::make_unique<CLoanHistoryDialog>(p);
             d->SetMovieTitle(Store().title[Casablanca]);
             // Loans are separated by "|", each with a name, a slash and a date; a second date
             // follows a backslash. The first loan has only one date, so rows with and without the
             // second are both measured.
             d->SetHistory(QStringLiteral("Carl/20240111|Barbara Stanwyck/20230928\\20231112|bob/20220305\\20220406"));
             // Called by hand because this dialog is shown without a modal run. It comes after the
             // title and history are set, so that it finds them.
             d->OnInitDialog();
             return std::unique_ptr<QWidget>(std::move(d));
         }},
        {"batch-log", [](QWidget* p) {
             auto log = std::make_unique<CIMDBLogging>();
             log->Create(p);
             log->SetTotal(18);
             log->AddLine(QStringLiteral("Updating 'Casablanca' from TheMovieDb..."));
             // Longer than the first line, to show whether the log copes with a long title.
             log->AddLine(QStringLiteral("Updating 'Dr. Strangelove or: How I Learned to Stop Worrying and Love the "
                                         "Bomb' from TheMovieDb..."));
             log->SetPosition(2);
             return std::unique_ptr<QWidget>(std::move(log));
         }},
        {"web-results", [](QWidget* p) {
             auto d = std::make_unique<CIMDBResultsDialog>(p);
             d->SetQueryAndFile(QStringLiteral("alien"), QStringLiteral("/films/Alien.1979.Directors.Cut.mkv"));
             d->AddResult(QStringLiteral("Alien"), QString(), QStringLiteral("(1979)"),
                          QStringLiteral("After a space merchant vessel receives an unknown transmission as a "
                                         "distress call, one of the crew is attacked by a mysterious life form."),
                          QStringLiteral("Sigourney Weaver, Tom Skerritt"), QStringLiteral("Horror, Sci-Fi"));
             // This result has an empty cast, so a row with a gap is measured beside a full one.
             d->AddResult(QStringLiteral("Alien: Romulus"), QString(), QStringLiteral("(2024)"),
                          QStringLiteral("Young space colonizers come face to face with the most terrifying life "
                                         "form in the universe."),
                          QString(), QStringLiteral("Horror"));
             // Follows the last result, so both are there when the dialog is prepared.
             d->Prepare();
             return std::unique_ptr<QWidget>(std::move(d));
         }},
        {"rotten-tomatoes", [](QWidget* p) {
             auto d = std::make_unique<CRottenTomatoesMovieDialog>(p);
             d->SetPageUrl(QStringLiteral("https://www.rottentomatoes.com/m/casablanca"));
             d->SetScore(99095);
             return std::unique_ptr<QWidget>(std::move(d));
         }},
        {"search", Plain<CSearchSheet>},
        {"picture-open", [](QWidget* p) { return std::unique_ptr<QWidget>(new CExtendedFileDialog(p)); }},
        {"message-box",
         [](QWidget* p) {
             auto d = std::make_unique<CFancyMessageBox>(p);
             d->SetContent(QStringLiteral("Kivo"),
                           QStringLiteral("The database was changed by another program.|Do you want to load it again "
                                          "and lose the changes made here?"),
                           0x24);
             return std::unique_ptr<QWidget>(std::move(d));
         },
         [](QWidget& w) { static_cast<CFancyMessageBox&>(w).Run(); }},
        {"rating-question", Plain<CRatingQuestionDialog>},
    };
    return all;
}

TEST_F(LayoutFitTest, EveryDialog)
{
    startUp();
    BuildFixtureCollection();
    // The picture dialog opens in a folder of cover files.
    QDir().mkpath(tree.path(QStringLiteral("covers")));
    // The files only have to be readable pictures with these names: each is 32 x 48, whatever its
    // name says, and the ending decides the format it is saved in.
    for (const char* name : {"casablanca-cover.jpg", "casablanca-backdrop-1920x1080.jpg", "the-third-man.png"}) {
        QImage picture(32, 48, QImage::Format_RGB32);
        picture.fill(Qt::darkGray);
        ASSERT_TRUE(picture.save(tree.path(QStringLiteral("covers/") + QLatin1String(name))));
    }
    // Set before any dialog is made, so that the picture dialog finds the folder when its turn
    // comes.
    SetSettingString(QStringLiteral("Paths"), QStringLiteral("LastUsed"), tree.path(QStringLiteral("covers")));
    // Serves only as the parent and is not shown itself. Being declared before the loop, it
    // outlives every dialog made in it.
    QWidget owner;
    owner.resize(1024, 720);
    for (const DialogCase& dialog : Dialogs()) {
        SCOPED_TRACE(dialog.name);
        std::unique_ptr<QWidget> window = dialog.make(&owner);
        ASSERT_NE(window, nullptr);
        const QString name = QString::fromLatin1(dialog.name);
        if (!dialog.run) {
            Inspect(*window, name);
            // Hidden before the next one opens, and destroyed at the end of this round.
            window->hide();
            continue;
        }
        bool inspected = false;
        // The timer is started before the modal run but fires only once that run handles events,
        // when the box has laid itself out. The function uses local variables, which is possible
        // because the run ends before they do.
        QTimer::singleShot(0, window.get(), [&] {
            Inspect(*window, name);
            inspected = true;
            // Ends the modal loop; without it the run below would wait for a click that does not
            // come. An entry with its own run must therefore be a QDialog.
            static_cast<QDialog&>(*window).reject();
        });
        dialog.run(*window);
        // If the run returned without handling events, nothing would have been measured and the
        // test would otherwise pass unnoticed.
        EXPECT_TRUE(inspected);
    }
    ExpectNoCases();
}

// The search window on each of its pages, chosen in its page list.
TEST_F(LayoutFitTest, SearchWindowOnEveryPage)
{
    startUp();
    BuildFixtureCollection();
    CSearchSheet sheet;
    sheet.show();
    Settle();
    // Takes the first tree found in the window as the page list, without asking for a name.
    // Another tree placed before it would be walked instead.
    auto* pages = sheet.findChild<QTreeWidget*>();
    ASSERT_NE(pages, nullptr);
    for (int page = 0; page < pages->topLevelItemCount(); ++page) {
        // Choosing the entry is what turns the page, so the window has to settle before it is
        // measured.
        pages->setCurrentItem(pages->topLevelItem(page));
        Settle();
        // Two digits keep the files in page order: the first page gives "search-page01", the tenth
        // "search-page10". The sheet is not resized here; its small size is tried by the "search"
        // entry of EveryDialog.
        LookAsShown(sheet, QStringLiteral("search-page%1").arg(page + 1, 2, 10, QLatin1Char('0')));
    }
    ExpectNoCases();
}

// The progress window of a web search: its lines in the row font, its bar
// and its Abort button.
TEST_F(LayoutFitTest, ProgressWindowWithLines)
{
    startUp();
    QWidget owner;
    owner.resize(1024, 720);
    CImportingProgressDialog progress;
    // Called before the window is opened, so that the button is part of the layout measured here.
    progress.KeepAbortButton();
    progress.Open(&owner, QStringLiteral("Searching TheMovieDb for 'Casablanca'..."));
    progress.AddLine(QStringLiteral("Found 3 possible matches."));
    progress.AddLine(QStringLiteral("Downloading the cover of Casablanca (1942)..."));
    progress.AddLine(QStringLiteral("Downloading the cast photos: 12 of 16"));
    progress.SetProgress(60);
    // The window is asked for after Open, and a null pointer must stop the test because the next
    // line uses it.
    ASSERT_NE(progress.Window(), nullptr);
    Inspect(*progress.Window(), QStringLiteral("progress"));
    // Only after the inspection, since the window fetched above is not to be used once it is
    // destroyed.
    progress.DestroyWindow();
    ExpectNoCases();
}

} // namespace
