// The TV-series window's editing commands: series and episode edits, seen
// marks, seasons, episodes, pictures, playing and the series page. The
// rules themselves are in TVSeriesCommands; these handlers read the
// controls, apply a rule and show the result.
#include "editor/CTVSeriesDialog.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "collection/DateTexts.h"
#include "collection/MovieFiles.h"
#include "collection/tvseries/TVSeries.h"
#include "editor/CAddSeasonDialog.h"
#include "editor/CTVSeriesDialogIds.h"
#include "editor/TVSeriesCommands.h"
#include "media/PlayMedia.h"
#include "scrapers/tvdb/TvdbLanguages.h"
#include "ui/CCover.h"
#include "ui/CExtendedFileDialog.h"
#include "ui/FancyMessageBox.h"
#include "ui/FileChoosers.h"
#include "ui/WebLinks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace TVSeriesDialogIds;

namespace {
constexpr int kPosterWidth = 173;
constexpr int kPosterHeight = 250;

QString ChooseFile(QWidget* parent, CTVSeriesDialog::FileKind kind, const QString& current)
{
    if (kind == CTVSeriesDialog::FileKind::Picture) {
        CExtendedFileDialog dialog(parent);
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    }
    const QString filters = QStringLiteral(
        "All supported movie files (*.avi *.mpg *.mov *.flv *.ifo *.mkv *.wmv *.vob *.mp4 *.m4v *.iso *.ogv *.ogm "
        "*.ogg *.m3u *.m2ts *.divx *.rm *.rmvb *.ts);;All Files (*)");
    return ChooseFileToRead(parent, QString(), current, filters);
}

// The row texts of the episode list: "  %02d" and the title.
QString EpisodeNumberText(int row) { return QStringLiteral("  %1").arg(row + 1, 2, 10, QLatin1Char('0')); }

// The plain text of a text edit changed by the user (not by the window
// showing a value).
bool EditedByUser(const QPlainTextEdit* edit) { return edit->document()->isModified(); }
} // namespace

void CTVSeriesDialog::ConnectCommands()
{
    m_chooseFile = ChooseFile;
    const auto onClick = [this](int id, void (CTVSeriesDialog::*handler)()) {
        connect(static_cast<QAbstractButton*>(GetDlgItem(id)), &QAbstractButton::clicked, this,
                [this, handler] { (this->*handler)(); });
    };
    onClick(IdSeenEpisode, &CTVSeriesDialog::OnSeenEpisode);
    onClick(IdSeenSeason, &CTVSeriesDialog::OnSeenSeason);
    onClick(IdSeenSeries, &CTVSeriesDialog::OnSeenSeries);
    onClick(IdAddSeason, &CTVSeriesDialog::OnAddSeason);
    onClick(IdRemoveSeason, &CTVSeriesDialog::OnRemoveSeason);
    onClick(IdSingleSeason, &CTVSeriesDialog::OnSingleSeason);
    onClick(IdAddEpisode, &CTVSeriesDialog::OnAddEpisode);
    onClick(IdRemoveEpisode, &CTVSeriesDialog::OnRemoveEpisode);
    onClick(IdBrowseMedia, &CTVSeriesDialog::OnBrowseMediaFile);
    onClick(IdPlayEpisode, &CTVSeriesDialog::OnPlayEpisode);
    onClick(IdPlaySeason, &CTVSeriesDialog::OnPlaySeason);
    onClick(IdChangeBanner, &CTVSeriesDialog::OnChangeBanner);
    onClick(IdSeasonPoster, &CTVSeriesDialog::OnChangeSeasonPoster);
    onClick(IdLogo, &CTVSeriesDialog::OnLogo);
    connect(m_episodes, &QTreeWidget::itemDoubleClicked, this, [this] { OnPlayEpisode(); });
    connect(m_seenDatePicker, &QDateEdit::dateChanged, this, [this](const QDate& date) { OnSeenDatePicked(date); });
    for (QLineEdit* edit : {m_episodeTitle, m_firstAired, m_mediaFile})
        connect(edit, &QLineEdit::textEdited, this, [this] { OnEpisodeEdited(); });
    connect(m_episodeOverview, &QPlainTextEdit::textChanged, this, [this] {
        if (EditedByUser(m_episodeOverview))
            OnEpisodeEdited();
    });
    for (QLineEdit* edit : {m_year, m_runtime})
        connect(edit, &QLineEdit::textEdited, this, [this] { OnSeriesEdited(); });
    connect(m_overview, &QPlainTextEdit::textChanged, this, [this] {
        if (EditedByUser(m_overview))
            OnSeriesEdited();
    });
    // The language is taken when the user accepts a choice in the list.
    connect(m_language, &QComboBox::activated, this, [](int position) {
        const auto ids = TVDbLanguageIds();
        if (position >= 0 && position < ids.size())
            UpdateSettings([id = ids[position]](AppSettings& s) { s.TVDBLanguageId = id; });
    });
}

void CTVSeriesDialog::OnEpisodeEdited()
{
    TVSeason* season = SelectedSeason();
    const int row = SelectedEpisodeRow();
    TVEpisode* episode = season ? season->GetEpisode(row) : nullptr;
    if (!episode)
        return;
    const bool fileChanged = episode->mediaFile != m_mediaFile->text();
    episode->title = m_episodeTitle->text();
    episode->firstAired = m_firstAired->text();
    episode->overview = ToStoredLines(m_episodeOverview->toPlainText());
    episode->mediaFile = m_mediaFile->text();
    if (QTreeWidgetItem* item = m_episodes->topLevelItem(row)) {
        item->setText(1, QStringLiteral("  ") + episode->title);
        item->setToolTip(1, episode->title);
    }
    if (fileChanged)
        UpdateButtons();
}

void CTVSeriesDialog::OnSeriesEdited()
{
    TVSeries& series = Series();
    series.overview = ToStoredLines(m_overview->toPlainText());
    series.runtime = LeadingNumber(m_runtime->text());
    if (m_yearText != m_year->text()) {
        m_yearText = m_year->text();
        series.yearRange = m_yearText;
        UpdateCaption();
    }
}

void CTVSeriesDialog::ShowSeenChange(bool sync)
{
    m_seenSeries = Series().seen;
    m_seenSeriesBox->setChecked(m_seenSeries);
    if (const TVSeason* season = SelectedSeason())
        m_seenSeason->setChecked(season->seen);
    if (sync)
        SyncWatchedState();
    RefreshSeenColumn();
    OnEpisodeChanged();
}

void CTVSeriesDialog::OnSeenEpisode()
{
    TVSeason* season = SelectedSeason();
    const int row = SelectedEpisodeRow();
    if (!season || !season->GetEpisode(row)) {
        m_seenEpisode->setChecked(false);
        return;
    }
    MarkEpisodeSeen(Series(), *season, row, m_seenEpisode->isChecked(), GetTodayText(false));
    ShowSeenChange(true);
}

void CTVSeriesDialog::OnSeenSeason()
{
    TVSeason* season = SelectedSeason();
    if (!season) {
        m_seenSeason->setChecked(false);
        return;
    }
    MarkSeasonSeen(Series(), *season, m_seenSeason->isChecked(), GetTodayText(false));
    ShowSeenChange(true);
}

void CTVSeriesDialog::OnSeenSeries()
{
    if (!SelectedSeason()) {
        m_seenSeriesBox->setChecked(m_seenSeries);
        return;
    }
    MarkSeriesSeen(Series(), m_seenSeriesBox->isChecked(), GetTodayText(false));
    ShowSeenChange(true);
}

void CTVSeriesDialog::OnSeenDatePicked(const QDate& date)
{
    TVSeason* season = SelectedSeason();
    TVEpisode* episode = season ? season->GetEpisode(SelectedEpisodeRow()) : nullptr;
    if (!episode || !date.isValid())
        return;
    DateEpisodeSeen(*episode, date);
    RefreshSeenColumn();
    OnEpisodeChanged();
}

void CTVSeriesDialog::RefreshSeenColumn()
{
    const TVSeason* season = SelectedSeason();
    if (!season)
        return;
    for (int row = 0; row < m_episodes->topLevelItemCount(); ++row)
        if (const TVEpisode* episode = season->GetEpisode(row))
            m_episodes->topLevelItem(row)->setText(2, QStringLiteral("  ") + FormatDateText(episode->seenDate, false));
}

void CTVSeriesDialog::ChooseSeasonItem(int position)
{
    {
        const QSignalBlocker block(m_seasonBox);
        m_seasonBox->setCurrentIndex(position);
    }
    OnSeasonChanged();
}

void CTVSeriesDialog::OnAddSeason()
{
    TVSeries& series = Series();
    CAddSeasonDialog picker(this);
    picker.SetSeason(ProposedSeasonNumber(series));
    if (picker.exec() != QDialog::Accepted)
        return;
    const int number = picker.GetSeasonNumber();
    if (number < 0) {
        ShowFancyMessageBox(FormatText(7203, QStringLiteral("%s"), picker.GetSeasonText()),
                            FancyButtonsOk | FancyIconError);
        return;
    }
    const int existing = SeasonIndexOfNumber(series, number);
    if (existing >= 0) {
        ShowFancyMessageBox(FormatText(7202, QStringLiteral("%s"), picker.GetSeasonText()),
                            FancyButtonsOk | FancyIconInformation);
        ChooseSeasonItem(m_seasonBox->findData(existing));
    } else {
        const TVSeason* added = series.FindOrAddSeason(number, false);
        int position = 0;
        {
            const QSignalBlocker block(m_seasonBox);
            position = InsertSeasonItem(added->name, series.GetSeasonCount() - 1);
        }
        series.seen = false;
        ChooseSeasonItem(position);
        ShowSeenChange(true);
    }
    UpdateSeasonsText();
}

void CTVSeriesDialog::OnRemoveSeason()
{
    if (!SelectedSeason())
        return;
    const int removed = m_seasonBox->currentData().toInt();
    // The poster file goes only when OK saves the series.
    Series().DeleteSeason(removed);
    LoadFromSeries();
    if (m_seasonBox->count() > 0)
        ChooseSeasonItem(std::min(removed, m_seasonBox->count() - 1));
    UpdateSeasonsText();
    m_episodeCount->setText(QString::number(Series().GetEpisodeTotal()));
}

void CTVSeriesDialog::OnSingleSeason()
{
    TVSeries& series = Series();
    series.singleSeason = m_singleSeason->isChecked();
    if (series.singleSeason && SelectedSeason() &&
        ShowFancyMessageBoxById(6138, FancyButtonsYesNo | FancyIconExclamation) == FancyResultYes) {
        KeepSingleSeason(series, m_seasonBox->currentData().toInt());
        const TVSeason* kept = series.GetSeason(0);
        if (Settings().UseTVDbThumbnailAsMain && m_movieNumber >= 0 && kept && kept->Poster().IsValid()) {
            Picture cover = kept->Poster();
            cover.SaveJpeg(GetCoversFolder() + QLatin1Char('/') + MoviePictureName(m_movieNumber));
        }
        LoadFromSeries();
        m_completeSeries = false;
        m_complete->setChecked(false);
        ChooseSeasonItem(0);
        m_episodeCount->setText(QString::number(series.GetEpisodeTotal()));
        UpdateButtons();
        UpdateSeasonsText();
        return;
    }
    if (series.singleSeason) {
        // Answered No: nothing is removed and the box returns.
        series.singleSeason = false;
        m_singleSeason->setChecked(false);
    }
    ApplyEnabledStates();
}

void CTVSeriesDialog::OnAddEpisode()
{
    TVSeries& series = Series();
    TVSeason* season = SelectedSeason();
    if (!season)
        return;
    const int index = season->AddEpisode();
    m_listUpdating = true;
    auto* item = new QTreeWidgetItem;
    item->setText(0, EpisodeNumberText(index));
    m_episodes->insertTopLevelItem(index, item);
    m_listUpdating = false;
    m_episodes->setCurrentItem(item);
    m_episodes->scrollToItem(item);
    m_episodeCount->setText(QString::number(series.GetEpisodeTotal()));
    UpdateSeasonsText();
    SetColumnWidths();
    season->seen = false;
    series.seen = false;
    ShowSeenChange(true);
}

void CTVSeriesDialog::OnRemoveEpisode()
{
    TVSeason* season = SelectedSeason();
    const int row = SelectedEpisodeRow();
    if (!season || !season->GetEpisode(row))
        return;
    if (RemoveEpisodeAt(*season, row)) {
        m_listUpdating = true;
        delete m_episodes->takeTopLevelItem(row);
        m_listUpdating = false;
        if (QTreeWidgetItem* before = m_episodes->topLevelItem(row - 1)) {
            m_episodes->setCurrentItem(before);
            m_episodes->scrollToItem(before);
        }
    } else if (QTreeWidgetItem* item = m_episodes->topLevelItem(row)) {
        item->setText(1, QString());
        item->setText(2, QString());
    }
    OnEpisodeChanged();
    m_episodeCount->setText(QString::number(Series().GetEpisodeTotal()));
    UpdateSeasonsText();
    SetColumnWidths();
}

void CTVSeriesDialog::OnBrowseMediaFile()
{
    TVSeason* season = SelectedSeason();
    TVEpisode* episode = season ? season->GetEpisode(SelectedEpisodeRow()) : nullptr;
    if (!episode || !m_chooseFile)
        return;
    QString path = m_chooseFile(this, FileKind::MediaFile, m_mediaFile->text());
    if (path.isEmpty())
        return;
    if (Settings().UseRelativePathsForPlayingMovies)
        path = ToPortablePath(path);
    m_mediaFile->setText(path);
    episode->mediaFile = path;
    UpdateButtons();
}

void CTVSeriesDialog::OnPlayEpisode()
{
    const TVSeason* season = SelectedSeason();
    const TVEpisode* episode = season ? season->GetEpisode(SelectedEpisodeRow()) : nullptr;
    if (!episode)
        return;
    if (PlayMovieFile(episode->mediaFile) > 32 && Settings().MarkAsSeenWhenPlaying) {
        m_seenEpisode->setChecked(true);
        OnSeenEpisode();
    }
}

void CTVSeriesDialog::OnPlaySeason()
{
    const TVSeason* season = SelectedSeason();
    if (!season)
        return;
    bool writeFailed = false;
    const QString playlist = WriteSeasonPlaylist(m_movieNumber, *season, &writeFailed);
    if (writeFailed) {
        ShowFancyMessageBox(QStringLiteral("The playlist could not be written:|") + TVSeries::SeriesFolder(m_movieNumber),
                            FancyButtonsOk | FancyIconError);
        return;
    }
    if (playlist.isEmpty()) {
        ShowFancyMessageBox(QStringLiteral("No playable mediafiles found."), FancyButtonsOk | FancyIconInformation);
        return;
    }
    PlayMovieFile(playlist);
}

void CTVSeriesDialog::OnChangeBanner()
{
    const QString file = m_chooseFile ? m_chooseFile(this, FileKind::Picture, QString()) : QString();
    Picture banner;
    // A file that cannot be read keeps the banner there was.
    if (file.isEmpty() || !banner.Load(file))
        return;
    Series().SetBanner(banner);
    m_banner->SetImage(banner);
}

void CTVSeriesDialog::OnChangeSeasonPoster()
{
    TVSeason* season = SelectedSeason();
    if (!season || SelectedEpisodeRow() < 0)
        return;
    const QString file = m_chooseFile ? m_chooseFile(this, FileKind::Picture, QString()) : QString();
    Picture poster;
    if (file.isEmpty() || !poster.Load(file) || !poster.Resample(kPosterWidth, kPosterHeight))
        return;
    season->SetPoster(poster);
    m_seasonPoster->SetImage(poster);
}

void CTVSeriesDialog::OnLogo()
{
    QUrl page = TvdbSeriesPageUrl(Settings().TvdbSite, Series().tvdbId);
    if (page.isEmpty())
        page = WebUrlOf(Settings().TvdbSite);
    if (!OpenWebAddress(page.toString()))
        ShowFancyMessageBox(QStringLiteral("The web page could not be opened:|") + page.toString(),
                            FancyButtonsOk | FancyIconError);
}
