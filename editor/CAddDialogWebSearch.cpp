// The movie editor's web search and fill, its pictures' Update buttons and
// the series import after a new fill. Every web request runs on a worker
// while this thread keeps handling events; the fields, the store's side
// lists and the pictures change only here.
#include "editor/CAddDialog.h"
#include "editor/CTVSeriesDialog.h"
#include "editor/model/EditorControlIds.h"
#include "editor/model/EditorFieldCommands.h"
#include "editor/model/EditorPictureCommands.h"

#include "app/AppSettings.h"
#include "app/FileHelpers.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "collection/MovieStore.h"
#include "platform/picture/CoverPicture.h"
#include "scraperviews/DialogResultPicker.h"
#include "scraperviews/SearchFailureNotice.h"
#include "scrapers/barcode/UpcLookup.h"
#include "scrapers/core/CBaseScraper.h"
#include "scrapers/core/ScraperFailureMessage.h"
#include "scrapers/http/FileDownloads.h"
#include "scrapers/http/WebIds.h"
#include "scrapers/imdb/CIMDbScraper.h"
#include "scrapers/reviews/TomatoLookup.h"
#include "scrapers/tmdb/CTheMovieDbScraper.h"
#include "ui/CImportingProgressDialog.h"
#include "ui/ProgressWindow.h"
#include "ui/FancyMessageBox.h"
#include "ui/MessagePump.h"

#include <QComboBox>
#include <QDir>
#include <QGuiApplication>

using namespace EditorId;

namespace {

constexpr int kSourceCombo = 1193, kCoverSourceCombo = 1191;
constexpr int kSearchChosen = 1, kNoMatch = 0, kConnectionError = -1, kSeveral = 2;

// The wait cursor while it lives; the arrow in between when asked.
class WaitCursor
{
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor()
    {
        if (m_shown)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    void Arrow()
    {
        if (m_shown)
            QGuiApplication::restoreOverrideCursor();
        m_shown = false;
    }
    void Wait()
    {
        if (!m_shown)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_shown = true;
    }

private:
    bool m_shown = true;
};

// A progress line in the wording of the source.
QString Worded(QString text, bool theMovieDb)
{
    if (theMovieDb)
        ImdbToTmdbWording(text, true);
    return text;
}

QString PictureFile(const QString& folder, const char* format, int number)
{
    return folder + QString::asprintf(format, number);
}

bool Download(Picture& picture, const QString& url, const std::atomic<bool>* stop)
{
    return !url.isEmpty() && DownloadImage(picture, url, stop) == 1 && picture.IsValid();
}

bool IsSet(const std::atomic<bool>* flag)
{
    return flag != nullptr && flag->load();
}

// While it lives, the stop flag of a wait goes to the scraper and to the
// editor's default web services.
class WebStopScope
{
public:
    WebStopScope(const std::atomic<bool>*& slot, CBaseScraper& scraper, const std::atomic<bool>* stop)
        : m_slot(slot), m_scraper(scraper)
    {
        m_slot = stop;
        m_scraper.SetStopFlag(stop);
    }
    ~WebStopScope()
    {
        m_slot = nullptr;
        m_scraper.SetStopFlag(nullptr);
    }
    WebStopScope(const WebStopScope&) = delete;
    WebStopScope& operator=(const WebStopScope&) = delete;

private:
    const std::atomic<bool>*& m_slot;
    CBaseScraper& m_scraper;
};

// What the picture downloads of one title brought.
struct TitlePictures {
    bool coverLoaded = false;
    Picture cover, large, backdrop;
};

} // namespace

CAddDialog::~CAddDialog() = default;

void CAddDialog::SetDefaultWebServices()
{
    m_web.makeScraper = [](int source) -> std::unique_ptr<CBaseScraper> {
        std::unique_ptr<CBaseScraper> scraper;
        if (source == 1)
            scraper = std::make_unique<CIMDbScraper>();
        else
            scraper = std::make_unique<CTheMovieDbScraper>();
        scraper->SetResultPicker(std::make_shared<DialogResultPicker>());
        return scraper;
    };
    m_web.lookupBarcode = [this](const QString& code, QString& title, int& remaining) {
        UpcLookup lookup;
        lookup.SetStopFlag(m_webStop);
        const bool found = lookup.Lookup(code) == 1;
        title = lookup.GetTitle();
        remaining = lookup.GetRemainingRequests();
        return found;
    };
    m_web.reviewScores = [this](const QString& title, const QString& year, QString& page) {
        TomatoLookup lookup;
        lookup.SetStopFlag(m_webStop);
        if (lookup.Search(title, year) != 1)
            return NoScores;
        lookup.FetchScores(lookup.GetPageUrl());
        page = lookup.GetPageUrl();
        return lookup.PackScores();
    };
    m_web.imdbExtras = [this](const QString& imdbId, ScraperFields& fields) {
        CIMDbScraper imdb;
        imdb.SetStopFlag(m_webStop);
        if (imdb.LoadTitle(imdbId) != 1)
            return false;
        imdb.LoadRatings(0);
        fields = imdb.Fields();
        return true;
    };
    m_web.retrieveSeries = [this](const SeriesRetrievalRequest& r) {
        CTVSeriesDialog dialog(this);
        PrepareSeriesDialog(dialog, r);
        dialog.SetAutoRun(3);
        RunDialog(dialog);
        return SeriesRetrievalResult{dialog.GetStatus(), dialog.GetEpisodeCount(), dialog.GetOwnedSeasons(),
                                     dialog.GetTotalRuntime()};
    };
    m_web.waitForNotice = [](CImportingProgressDialog& progress) { progress.WaitUntilAborted(); };
}

CBaseScraper& CAddDialog::Scraper(int source)
{
    std::unique_ptr<CBaseScraper>& scraper = m_scrapers[source == 1 ? 1 : 0];
    if (!scraper)
        scraper = m_web.makeScraper(source);
    return *scraper;
}

void CAddDialog::OnSearch()
{
    ReadControls();
    if (m_model.ReadOnly() || m_model.Checked(Locked))
        return;
    m_searchLines.clear();
    WaitCursor cursor;
    setEnabled(false);
    const int source = static_cast<QComboBox*>(GetDlgItem(kSourceCombo))->currentIndex() == 1 ? 1 : 0;
    const bool tmdb = source == 0;
    ApplyTypedSearchId(m_model, tmdb);
    CBaseScraper& scraper = Scraper(source);
    CImportingProgressDialog progress;
    progress.KeepAbortButton();
    progress.Open(this);
    const WebStopScope stopScope(m_webStop, scraper, progress.AbortFlag());
    RunWorkerWhilePumping([&scraper] { scraper.Initialise(); });

    QString title = m_model.GetTitle();
    const bool barcode = IsBarcodeSearch(title, m_model.Text(SearchId));
    if (barcode && title != BarcodeLookupCode(title)) {
        title = BarcodeLookupCode(title);
        m_model.SetTitle(title);
        ShowFields();
    }
    const auto line = [&](const QString& text) {
        const QString worded = Worded(text, tmdb);
        m_searchLines.append(worded);
        progress.AddLine(worded);
    };

    QString barcodeTitle;
    if (barcode) {
        line(FormatText(4320, QStringLiteral("%s"), title));
        QString answer;
        int remaining = 0;
        bool found = false;
        RunWorkerWhilePumping([&] { found = m_web.lookupBarcode(title, answer, remaining); });
        if (!found) {
            progress.DestroyWindow();
            cursor.Arrow();
            if (!progress.IsAborted())
                ShowFancyMessageBoxById(4321, FancyButtonsOk | FancyIconExclamation);
            setEnabled(true);
            return;
        }
        m_model.SetEanUpc(title);
        barcodeTitle = answer;
        title = BarcodeSearchTitle(answer);
        m_model.SetTitle(title);
        line(FormatText(4322, QStringLiteral("%s"), title));
        line(FormatText(4323, QStringLiteral("%d"), remaining));
    }

    const WebSearchStart start = ChooseSearchId(m_model, tmdb);
    if (!start.titleIsId) {
        if (!start.searchId.isEmpty())
            line(FormatText(4325, QStringLiteral("%s%s"), title, start.searchId));
        else
            line(FormatText(4324, QStringLiteral("%s"), title));
    }

    int result = kNoMatch;
    if (!start.searchId.isEmpty()) {
        line(GetText(SharedText::RetrievingImdbData));
        const QString id = LoadIdForSource(start.searchId, tmdb, m_model.Checked(EditorId::TVSeries));
        RunWorkerWhilePumping([&] { result = scraper.LoadTitle(id); });
    }
    if (result == kNoMatch && !title.isEmpty()) {
        const QString imdbId = m_model.GetImdbId();
        const int kind = SearchKindFor(tmdb, imdbId, m_model.Checked(EditorId::TVSeries));
        RunWorkerWhilePumping([&] {
            scraper.SetImdbId(imdbId);
            result = scraper.Search(title, kind);
        });
    }

    bool loaded = result == kSearchChosen;
    if (progress.IsAborted()) {
        // Aborted: whatever the search gave, nothing more is asked or shown.
        loaded = false;
    } else if (result == kConnectionError) {
        progress.DestroyWindow();
        cursor.Arrow();
        // A source asked without its key says so instead of "could not connect".
        const QString why = scraper.GetErrorText();
        ShowSearchFailureNotice(why.isEmpty() ? ScraperFailureMessage(scraper, tmdb) : why, FancyButtonsOk | FancyIconError);
    } else if (result == kNoMatch) {
        line(QString());
        line(GetText(SharedText::NoMatchesFound));
        cursor.Arrow();
        progress.ShowErrorState(GetText(SharedText::Cancel));
        m_web.waitForNotice(progress);
        if (!barcodeTitle.isEmpty())
            m_model.SetTitle(barcodeTitle);
    } else if (result == kSeveral) {
        cursor.Arrow();
        if (scraper.ChooseResult(title, 0, 0, 0, QString()) == kSearchChosen) {
            cursor.Wait();
            line(FormatText(4326, QStringLiteral("%s%s"), scraper.GetCurrentResultTitle(),
                            scraper.GetCurrentResultId()));
            line(GetText(SharedText::RetrievingImdbData));
            RunWorkerWhilePumping([&scraper] { scraper.LoadCurrentResult(); });
            loaded = true;
        }
    }

    bool parsed = false;
    if (loaded && !progress.IsAborted()) {
        cursor.Wait();
        line(GetText(1149));
        parsed = scraper.ParseTitle(1) != 0;
        if (parsed)
            WebFill(scraper, start.update, tmdb, progress);
    }

    // End steps.
    progress.DestroyWindow();
    setEnabled(true);
    raise();
    ShowFields();
    cursor.Arrow();
    if (parsed && ShouldRetrieveSeries(m_model, SettingsSnapshot(), start.update))
        RetrieveSeries();
}

void CAddDialog::WebFill(CBaseScraper& scraper, bool update, bool theMovieDb, CImportingProgressDialog& progress)
{
    const AppSettings set = SettingsSnapshot();
    const ScraperFields& f = scraper.Fields();
    const auto line = [&](const QString& text) {
        const QString worded = Worded(text, theMovieDb);
        m_searchLines.append(worded);
        progress.AddLine(worded);
    };
    if (set.ImportTomatoMeter != 0) {
        line(GetText(4356));
        const QString query = f.englishTitle.isEmpty() ? f.title : f.englishTitle;
        const QString year = f.year;
        QString page;
        int packed = NoScores;
        RunWorkerWhilePumping([&] { packed = m_web.reviewScores(query, year, page); });
        FillReviewScores(m_model, packed, page);
    }
    FillEditorFields(m_model, f, set, update);
    line(GetText(1160));
    FillPictures(scraper, update, progress);

    if (!update || set.UpdateCast != 0) {
        const CastMergeResult merged = FillEditorCast(m_model, f, set, GetActorsFolder());
        for (qsizetype k = 0; k < merged.downloads.size(); ++k) {
            const QString text = FormatText(SharedText::DownloadingCastPhotos, QStringLiteral("%d%d"),
                                            merged.downloads[k].member + 1, scraper.GetCastCount());
            if (k == 0) {
                line(text);
            } else {
                m_searchLines.last() = text;
                progress.ReplaceLastLine(text);
            }
            scraper.DownloadActorPhoto(merged.downloads[k].member, 0);
        }
    }
    FillEditorTags(m_model, f.tags, set);

    const QString imdbId = m_model.GetImdbId();
    if (theMovieDb && (set.UseIMDbRatings != 0 || set.ImportIMDbExclusives != 0) && !imdbId.isEmpty()) {
        line(GetText(SharedText::GettingImdbExclusiveData));
        ScraperFields imdb;
        bool found = false;
        RunWorkerWhilePumping([&] { found = m_web.imdbExtras(imdbId, imdb); });
        if (found)
            FillImdbExtras(m_model, imdb, set);
    }
    ShowFields();
}

void CAddDialog::FillPictures(CBaseScraper& scraper, bool update, CImportingProgressDialog&)
{
    const AppSettings set = SettingsSnapshot();
    EditorPictures& p = m_session.Pictures();
    const int movieId = m_model.MovieId();
    const bool keepStored = update && set.UpdateThumbnails == 0;
    const bool keepCover = keepStored && FileExists(PictureFile(GetCoversFolder(), "/%06d.jpg", movieId));
    const bool wantBackdrop =
        set.ImportBackdrops != 0 && !(keepStored && FileExists(PictureFile(GetBackdropsFolder(), "/%06d.jpg", movieId)));
    const bool wantCollection = set.ImportCollections != 0 && (m_model.GetCollectionId() == -1 || !update);

    TitlePictures got;
    Picture collectionCover, collectionBackdrop;
    const std::atomic<bool>* stop = m_webStop;
    RunWorkerWhilePumping([&] {
        scraper.GetImageUrls();
        if (!keepCover) {
            CoverPicture cover;
            const QString url = scraper.GetCoverUrl();
            got.coverLoaded =
                !url.isEmpty() && DownloadCoverImage(cover, url, stop) == 1 && cover.GetImage().IsValid();
            if (got.coverLoaded) {
                got.cover = cover.GetImage();
                Download(got.large, scraper.GetLargeCoverUrl(), stop);
            }
        }
        if (wantCollection) {
            scraper.GetCollection();
            if (scraper.HasCollection() != 0) {
                const int id = scraper.GetCollectionId();
                if (!FileExists(PictureFile(GetCoversFolder(), "/c%06d.jpg", id)))
                    Download(collectionCover, scraper.GetCollectionCoverUrl(), stop);
                if (!FileExists(PictureFile(GetBackdropsFolder(), "/c%06d.jpg", id)))
                    Download(collectionBackdrop, scraper.GetCollectionBackdropUrl(), stop);
            }
        }
        if (wantBackdrop)
            Download(got.backdrop, scraper.GetBackdropUrl(), stop);
    });
    // An aborted wait leaves the pictures as they were.
    if (IsSet(stop))
        return;

    if (!keepCover) {
        if (got.coverLoaded) {
            TakeCover(p, got.cover, set.ThumbnailQuality);
            if (got.large.IsValid())
                p.poster = got.large;
        } else {
            p.cover.Clear();
            p.poster.Clear();
            p.coverChanged = false;
            p.coverIsDefault = true;
        }
    }
    p.collectionPicturesChanged = false;
    if (wantCollection && scraper.HasCollection() != 0) {
        FillEditorCollection(m_model, scraper.GetCollectionId(), scraper.GetCollectionName());
        if (collectionCover.IsValid()) {
            p.collectionPoster = collectionCover;
            p.collectionPicturesChanged = true;
        }
        if (collectionBackdrop.IsValid()) {
            p.collectionBackdrop = collectionBackdrop;
            p.collectionPicturesChanged = true;
        }
    }
    // A pending backdrop change is kept unless a new backdrop arrived.
    if (got.backdrop.IsValid())
        TakeBackdrop(p, got.backdrop);
}

void CAddDialog::RetrieveSeries()
{
    const SeriesRetrievalRequest request = MakeSeriesRequest(m_model);
    const SeriesRetrievalResult result = m_web.retrieveSeries(request);
    TakeSeriesResult(m_model, request, result);
    const AppSettings set = SettingsSnapshot();
    const QString cover = PictureFile(GetCoversFolder(), "/%06d.jpg", m_model.MovieId());
    EditorPictures& p = m_session.Pictures();
    if (set.UseTVDbThumbnailAsMain != 0 && FileExists(cover) && LoadCoverFile(p, cover, set.ThumbnailQuality)) {
        p.coverChanged = false;
        p.coverIsDefault = false;
    }
    ShowFields();
}

void CAddDialog::UpdatePictureFromWeb(int which)
{
    ReadControls();
    if (m_model.ReadOnly() || m_model.Checked(Locked))
        return;
    const int source = static_cast<QComboBox*>(GetDlgItem(kCoverSourceCombo))->currentIndex() != 0 ? 1 : 0;
    CBaseScraper& scraper = Scraper(source);
    WaitCursor cursor;
    CImportingProgressDialog progress;
    progress.KeepAbortButton();
    progress.Open(this);
    const WebStopScope stopScope(m_webStop, scraper, progress.AbortFlag());
    const QString imdbId = m_model.GetImdbId();
    const QString tmdbId = m_model.GetTmdbId();
    const QString title = m_model.GetTitle();
    const bool series = m_model.Checked(EditorId::TVSeries);
    int loaded = 0;
    int searched = kNoMatch;
    RunWorkerWhilePumping([&] {
        scraper.Initialise();
        if (source == 1 && !imdbId.isEmpty())
            loaded = scraper.LoadTitle(imdbId);
        else if (source == 0 && !tmdbId.isEmpty())
            loaded = scraper.LoadTitle(LoadIdForSource(tmdbId, true, series));
        else
            searched = scraper.Search(title, 0);
    });
    if (searched == kSearchChosen)
        loaded = 1;
    if (searched == kSeveral && !progress.IsAborted()) {
        cursor.Arrow();
        if (scraper.ChooseResult(title, 0, 0, 0, QString()) == kSearchChosen) {
            cursor.Wait();
            RunWorkerWhilePumping([&] { loaded = scraper.LoadCurrentResult(); });
            DatabaseModified = 1;
        }
    }
    if (loaded != 1 || progress.IsAborted()) {
        ShowFields();
        return;
    }
    TitlePictures got;
    const std::atomic<bool>* stop = progress.AbortFlag();
    const bool cover = which == 0 || which == 2;
    const bool backdrop = which == 1 || which == 2;
    RunWorkerWhilePumping([&] {
        scraper.GetImageUrls();
        if (cover) {
            CoverPicture downloaded;
            const QString url = scraper.GetCoverUrl();
            got.coverLoaded =
                !url.isEmpty() && DownloadCoverImage(downloaded, url, stop) == 1 && downloaded.GetImage().IsValid();
            if (got.coverLoaded) {
                got.cover = downloaded.GetImage();
                Download(got.large, scraper.GetLargeCoverUrl(), stop);
            }
        }
        if (backdrop)
            Download(got.backdrop, scraper.GetBackdropUrl(), stop);
    });
    progress.DestroyWindow();
    EditorPictures& p = m_session.Pictures();
    if (got.coverLoaded) {
        TakeCover(p, got.cover, Settings().ThumbnailQuality);
        if (got.large.IsValid())
            p.poster = got.large;
    }
    if (got.backdrop.IsValid())
        TakeBackdrop(p, got.backdrop);
    ShowFields();
}
