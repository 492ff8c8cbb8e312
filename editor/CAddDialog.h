#pragma once
// The movie editor window: one record of the collection on four tabs
// (Movie Details, Cast, Additional Info, Images) in Qt layouts, its fields
// held by a MovieEditorModel and its run by a MovieEditorSession. Every
// control that holds a field or that other code reaches carries its control
// number (translation, locking, look-ups by number); the window shows the
// model and the display state and reads the user's edits back into the
// model before every command.
//
// The end code of exec() is the session's: 1, 2, 3, 4, 6 or 11 (+1000 when
// an actor photo closed it). Escape and the close box end like Cancel.
#include "editor/model/CastStripMoves.h"
#include "editor/model/EditorDisplayState.h"
#include "editor/model/MovieEditorModel.h"
#include "editor/model/MovieEditorSession.h"
#include "editor/model/WebFillRules.h"
#include "scrapers/core/ScraperFields.h"
#include "ui/CTabbedDialog.h"

#include <QDate>
#include <array>
#include <atomic>
#include <functional>
#include <memory>

class CBaseScraper;
class CImportingProgressDialog;
class CCover;
class CFancyTab;
class CRatingBar;
class QStackedWidget;

class CAddDialog : public CTabbedDialog
{
    Q_OBJECT
public:
    explicit CAddDialog(QWidget* parent = nullptr);
    ~CAddDialog() override;

    MovieEditorModel& Model() { return m_model; }
    MovieEditorSession& Session() { return m_session; }

    // Builds the state of opening (after the driver's setters): opening
    // rules, the selected tab, every control shown from the model.
    void Prepare();

    // Commands (the buttons' handlers).
    void OnOk();
    void OnCancelCommand();
    void OnAddAndContinue();
    void OnNext();
    void OnPrevious();
    void OnClearAll();
    void SelectTab(int tab);
    // Ctrl+Tab and Ctrl+Shift+Tab: the next and the previous tab, round.
    void NextTab();
    void PreviousTab();
    // Enter: runs the search when the focus is on a non-empty title or id
    // edit of an editable record; true when it did (the key is consumed).
    bool SearchFromFocusedField();
    void SetSearchCommand(std::function<void()> search) { m_search = std::move(search); }

    // The web search (Search button, Enter): the source of combo 1193, a
    // barcode first, the record's id loaded or the title searched and
    // chosen, the parsed title copied into the fields and pictures; for a
    // new series the series window imports its seasons. Workers fetch and
    // parse; the fields, the store's side lists and the pictures change on
    // this thread. A locked or read-only record is not searched. The
    // process-wide source setting is never changed.
    void OnSearch();
    // The pictures' Update buttons (which: 0 cover, 1 backdrop, 2 both), from
    // the source of combo 1191. Nothing changes unless a title loaded; the
    // backdrop's pending change stays unless a new backdrop arrived.
    void UpdatePictureFromWeb(int which);
    // What the web search talks to. Workers call the first four; tests put
    // in their own. Every wait on them shows the progress window with its
    // Abort button: it ends the transfers, and the editor is usable again.
    struct WebServices {
        // The scraper of a source (0 TheMovieDb, 1 IMDb), made once per editor.
        std::function<std::unique_ptr<CBaseScraper>(int source)> makeScraper;
        // A barcode's product title and the remaining look-ups; false: unresolved.
        std::function<bool(const QString& code, QString& title, int& remaining)> lookupBarcode;
        // The review part of the scores (999999: no page) and the page found.
        std::function<int(const QString& title, const QString& year, QString& page)> reviewScores;
        // The IMDb page of a TheMovieDb title with its ratings; false: not loaded.
        std::function<bool(const QString& imdbId, ScraperFields& fields)> imdbExtras;
        // The series window importing from TheTVDB (this thread).
        std::function<SeriesRetrievalResult(const SeriesRetrievalRequest&)> retrieveSeries;
        // Waits until the user closes the "No matches found." notice.
        std::function<void(CImportingProgressDialog&)> waitForNotice;
    };
    WebServices& Web() { return m_web; }
    // The search's progress lines of the last search.
    QStringList LastSearchLines() const { return m_searchLines; }

    // Media and link commands.
    void OnChooseMedia();
    void OnMediaInfo();
    void OnPlay();
    void OnOpenLocation();
    void OnPlaylist();
    // Details of a TV series: the series window on this title; its values
    // come back only when it ended with OK.
    void OnSeriesDetails();
    void OnChooseTrailer();
    void OnMoviePage();
    void OnTrailerLink();
    void OnWebLink();
    void OnReviewSite();
    // The review-site page of the movie (button 1554): the page dialog opens
    // on the site's address followed by the record's link and on the review
    // scores; after OK the record takes the page's path ("/m/..." or
    // "/tv/...", empty for any other address) and the review scores, and
    // keeps its Metascore. Cancel changes nothing.
    void OnReviewScore();
    // The small pickers: genres, awards, collection, audio streams, spoken
    // and subtitle languages. Each runs its dialog through the picker runner
    // and takes its value into the model as the dialog's rules say.
    void OnGenres();
    void OnAwards();
    void OnCollection();
    void OnAudioStreams();
    void OnLanguages(bool spoken);
    // The date pickers (DateAdded or LastPlayed) and the spins (PlayCount or
    // DiscCount).
    void OnDatePicked(int editId, const QDate& date);
    void OnSpin(int editId, bool up);

    // How files and folders are chosen: the caption, the start path, the
    // filter (empty for a folder); the chosen path, empty when cancelled.
    // Tests put in their own.
    using PathChooser = std::function<QString(QWidget* parent, const QString& start, const QString& filter)>;
    void SetPathChooser(PathChooser chooser) { m_choosePath = std::move(chooser); }
    // Runs the playlist editor on the location and gives its playlist path.
    using PlaylistRunner = std::function<QString(QWidget* parent, const QString& location)>;
    void SetPlaylistRunner(PlaylistRunner runner) { m_runPlaylist = std::move(runner); }
    // The person pickers (buttons 1003, 1012, 1013, 1258) and the cast
    // editor (1176). The pickers' changes to the person lists are kept
    // whatever way they close; a cancelled cast editor that deleted persons
    // still hands back the opening cast renumbered.
    void OnEditPersons(int buttonId);
    void OnEditCast();
    // The web page of a person of the store's actors list (a voice role's
    // index, 9999999 higher, names the same person) opened in the browser:
    // TheMovieDb's for a "tmdb-" key, else IMDb's. Keys without a web id of
    // the known forms open nothing.
    void OpenPersonWebPage(qint64 personIndex);
    // The web button under cast slot k (0..5) of the strip.
    static constexpr std::array<int, 6> CastWebButtons = {129, 132, 133, 134, 135, 136};
    // The photo of cast slot k (0..5): a click on a cast member's photo
    // ends the editor with OK + 1000 and leaves "name|key" in
    // PersonSearchText for the main window's person search.
    static constexpr std::array<int, 6> CastPhotoButtons = {1033, 1045, 1046, 1047, 1048, 1049};
    // The cast position shown in the strip's first slot.
    int FirstVisibleCast() const { return m_firstVisibleCast; }
    // How the picker and person dialogs are run: modally, giving their end
    // code (tests answer in place of the user).
    using DialogRunner = std::function<int(class QDialog& dialog)>;
    void SetDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }
    int CurrentTab() const;

    // The model into the controls; the controls into the model.
    void ShowFields();
    void ReadControls();
    // Enabling, visibility and captions from the model.
    void Refresh();

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BuildDetailsPage(QWidget* page);
    void BuildCastPage(QWidget* page);
    void BuildInfoPage(QWidget* page);
    void BuildImagesPage(QWidget* page);
    QWidget* Add(int id, QWidget* control);
    void ConnectPictureButtons();
    void OnUserEdit();
    // Reads the controls, runs a field command on the model, shows the fields.
    void RunFieldCommand(void (*command)(MovieEditorModel&));
    void ShowPictures();
    void ShowCastStrip(const EditorDisplayState& state);
    // The strip's arrows (1180, 1181), scroll bar (1498) and photos.
    void ConnectCastStrip();
    void OnMoveCastStrip(CastStripMove move, int thumb = 0);
    void ShowCastScrollPosition();
    void OnCastPhotoClicked(int slot);
    void EndWithOk(bool actorClicked);
    // A year or running time edit holding no number of its range: it gets the
    // focus (on the first tab) and the step is refused with a beep.
    bool RefuseUnfinishedNumbers();
    void BuildMediaButtons(QWidget* page, class QFormLayout* form);
    QWidget* WithPicker(QWidget* page, int editId);
    // The scores row: the review-score label (1161), badge (137) and edit
    // button (1554), the Metascore label (1170) and box (131).
    void AddScoresRow(QWidget* page, class QFormLayout* form);
    void ShowScores();
    // A display text with its picker button ("...") beside it.
    QWidget* WithPickerButton(QWidget* page, QWidget* display, int buttonId);
    int RunDialog(class QDialog& dialog);
    QString ChoosePath(const QString& start, const QString& filter);
    void TranslateLabels();
    // A form label; registered by its number when the field has a label number.
    class QLabel* LabelFor(int fieldId, const char* english, QWidget* page);

    // The web search's steps.
    CBaseScraper& Scraper(int source);
    void WebFill(CBaseScraper& scraper, bool update, bool theMovieDb, CImportingProgressDialog& progress);
    void FillPictures(CBaseScraper& scraper, bool update, CImportingProgressDialog& progress);
    void RetrieveSeries();
    // The series window's setters from the record.
    static void PrepareSeriesDialog(class CTVSeriesDialog& dialog, const SeriesRetrievalRequest& request);
    void SetDefaultWebServices();

    MovieEditorModel m_model;
    MovieEditorSession m_session{m_model};
    WebServices m_web;
    // While a web wait runs: the stop flag of its progress window's Abort
    // button, which the scraper and the default web services test.
    const std::atomic<bool>* m_webStop = nullptr;
    std::array<std::unique_ptr<CBaseScraper>, 2> m_scrapers;
    QStringList m_searchLines;
    CFancyTab* m_tabs = nullptr;
    QStackedWidget* m_pages = nullptr;
    CRatingBar* m_imdbBar = nullptr;
    CRatingBar* m_userBar = nullptr;
    CCover* m_cover = nullptr;
    CCover* m_backdrop = nullptr;
    class CTomatoMeterControl* m_tomatoBadge = nullptr;
    class CMetaScoreControl* m_metascore = nullptr;
    QList<int> m_ids;      // every control of the dialog with a number
    bool m_showing = false; // ShowFields is writing the controls
    std::function<void()> m_search;
    PathChooser m_choosePath;
    PlaylistRunner m_runPlaylist;
    DialogRunner m_runDialog;
    std::array<QString, 6> m_shownPhotoKeys; // the photo each cast slot shows
    int m_firstVisibleCast = 0;              // the cast position in slot 0 of the strip
};
