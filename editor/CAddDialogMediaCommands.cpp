// The movie editor's media, link, date and spin commands: choosing the media
// file or folder, MediaInfo (run on a worker while the editor waits),
// playing with the watch count, the file's folder, the playlist, the trailer
// file, the four link buttons, the two date pickers and the two spins.
#include "editor/CAddDialog.h"

#include "editor/model/EditorControlIds.h"
#include "editor/model/EditorFieldCommands.h"
#include "editor/model/EditorMediaCommands.h"

#include "app/AppSettings.h"
#include "app/FileHelpers.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "media/CMediaInfo.h"
#include "media/PlayMedia.h"
#include "media/widgets/CPlayListEditor.h"
#include "media/widgets/TrailerLink.h"
#include "ui/CDatePickerButton.h"
#include "ui/CSpinArrows.h"
#include "ui/FancyMessageBox.h"
#include "ui/FileChoosers.h"
#include "ui/MovieWebAddresses.h"
#include "ui/WebLinks.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <thread>

using namespace EditorId;

namespace {

constexpr int kChooseMedia = 5, kMediaInfo = 1179, kPlaylist = 1178, kChooseTrailer = 1249;
constexpr int kDateAddedPicker = 1424, kLastPlayedPicker = 1423, kPlayCountSpin = 1172, kDiscSpin = 1164;

const char* const kVideoPatterns = "*.avi *.mpg *.mov *.flv *.ifo *.mkv *.wmv *.vob *.mp4 *.m4v *.iso *.ogv *.ogm "
                                   "*.ogg *.m3u *.mpls *.pls *.m2ts *.divx *.rm *.rmvb *.ts *.webm";

QString VideoFilter()
{
    return GetText(SharedText::AllSupportedFiles) + QStringLiteral(" (") + QString::fromLatin1(kVideoPatterns)
           + QStringLiteral(")");
}

QString AllFilesFilter()
{
    return GetText(SharedText::AllFiles) + QStringLiteral(" (*)");
}

QDate DateOfText(const QString& text)
{
    return QDate(text.left(4).toInt(), text.mid(4, 2).toInt(), text.mid(6, 2).toInt());
}

// Runs the analysis on a worker; the caller's window waits in an event loop
// (repainting, taking no input) until it ends.
bool AnalyseOffTheUiThread(QWidget& window, CMediaInfo& info, const QString& path)
{
    window.setEnabled(false);
    QEventLoop loop;
    bool analysed = false;
    PublishSettings(); // the worker reads the settings as they are now
    std::thread worker([&] {
        analysed = info.Analyse(path);
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    window.setEnabled(true);
    return analysed;
}

} // namespace

QWidget* CAddDialog::WithPicker(QWidget* page, int editId)
{
    QWidget* edit = GetDlgItem(editId);
    QWidget* attached = nullptr;
    if (editId == DateAdded || editId == LastPlayed) {
        auto* picker = new CDatePickerButton(page);
        attached = Add(editId == DateAdded ? kDateAddedPicker : kLastPlayedPicker, picker);
        connect(picker, &CDatePickerButton::aboutToOpen, this, [this, picker, editId] {
            ReadControls();
            const QString date = editId == DateAdded ? m_model.GetDateAdded() : m_model.GetLastPlayed();
            picker->SetDate(date.isEmpty() ? QDate() : DateOfText(date));
        });
        connect(picker, &CDatePickerButton::datePicked, this,
                [this, editId](const QDate& date) { OnDatePicked(editId, date); });
    } else if (editId == PlayCount || editId == DiscCount) {
        auto* spin = new CSpinArrows(page);
        attached = Add(editId == PlayCount ? kPlayCountSpin : kDiscSpin, spin);
        connect(spin, &CSpinArrows::stepped, this, [this, editId](bool up) { OnSpin(editId, up); });
    } else if (editId == Trailer || editId == Location) {
        auto* browse = new QPushButton(QStringLiteral("..."), page);
        browse->setFixedWidth(30);
        attached = Add(editId == Trailer ? kChooseTrailer : kChooseMedia, browse);
        connect(browse, &QPushButton::clicked, this,
                editId == Trailer ? &CAddDialog::OnChooseTrailer : &CAddDialog::OnChooseMedia);
    }
    if (!attached)
        return edit;
    auto* row = new QWidget(page);
    auto* box = new QHBoxLayout(row);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(edit, 1);
    box->addWidget(attached);
    return row;
}

void CAddDialog::BuildMediaButtons(QWidget* page, QFormLayout* form)
{
    auto* row = new QHBoxLayout;
    for (auto [id, english, handler] : {std::tuple{kMediaInfo, "MediaInfo", &CAddDialog::OnMediaInfo},
                                        std::tuple{kPlaylist, "Playlist", &CAddDialog::OnPlaylist}}) {
        auto* b = new QPushButton(QString::fromUtf8(english), page);
        Add(id, b);
        row->addWidget(b);
        connect(b, &QPushButton::clicked, this, handler);
    }
    row->addStretch(1);
    form->addRow(QString(), row);
}

QString CAddDialog::ChoosePath(const QString& start, const QString& filter)
{
    if (m_choosePath)
        return m_choosePath(this, start, filter);
    if (filter.isEmpty())
        return ChooseFolderToRead(this, QString(), start);
    return ChooseFileToRead(this, QString(), start, filter);
}

void CAddDialog::OnChooseMedia()
{
    ReadControls();
    const QString location = m_model.GetLocation();
    const QString chosen = m_model.Checked(TVSeries)
                               ? ChoosePath(location, QString())
                               : ChoosePath(location, VideoFilter() + QStringLiteral(";;") + AllFilesFilter());
    if (chosen.isEmpty())
        return;
    MediaChosen(m_model, chosen);
    ShowFields();
    if (!CMediaInfo::ProgramPath().isEmpty())
        OnMediaInfo();
}

void CAddDialog::OnMediaInfo()
{
    ReadControls();
    const QString path = MediaFileToAnalyse(m_model.GetLocation());
    CMediaInfo info;
    if (!path.isEmpty() && AnalyseOffTheUiThread(*this, info, path))
        ApplyMediaAnalysis(m_model, info);
    else
        ShowFancyMessageBox(QStringLiteral("MediaInfo returned ERROR %1: %2")
                                .arg(info.GetStatus())
                                .arg(FormatSystemErrorText(info.GetStatus())),
                            FancyIconError);
    TakeMediaSize(m_model, path);
    ShowFields();
}

void CAddDialog::OnPlay()
{
    ReadControls();
    QString path = m_model.GetLocation();
    path.replace(QStringLiteral("&&"), QStringLiteral("&"));
    if (PlayMovieFile(path) > 32 && Settings().MarkAsSeenWhenPlaying)
        RunFieldCommand(PlayStarted);
}

void CAddDialog::OnOpenLocation()
{
    ReadControls();
    ShowInExplorer(m_model.GetLocation());
}

void CAddDialog::OnPlaylist()
{
    ReadControls();
    const QString location = m_model.GetLocation();
    QString playlist;
    if (m_runPlaylist) {
        playlist = m_runPlaylist(this, location);
    } else {
        CPlayListEditor editor(location, this);
        editor.exec();
        playlist = editor.MediaPath();
    }
    m_model.SetLocation(playlist);
    TakeMediaSize(m_model, playlist);
    ShowFields();
}

void CAddDialog::OnChooseTrailer()
{
    ReadControls();
    const QString chosen = ChoosePath(Settings().BrowseHD, AllFilesFilter() + QStringLiteral(";;") + VideoFilter());
    if (chosen.isEmpty())
        return;
    m_model.SetTrailer(Settings().UseRelativePathsForPlayingMovies ? ToPortablePath(chosen) : chosen);
    ShowFields();
}

void CAddDialog::OnMoviePage()
{
    ReadControls();
    const QUrl url = TitlePageUrl(Settings(), m_model.GetTmdbId(), m_model.GetImdbId(), m_model.Checked(TVSeries));
    if (!url.isEmpty())
        OpenWebAddress(url.toString(QUrl::FullyEncoded));
}

void CAddDialog::OnTrailerLink()
{
    ReadControls();
    OpenTrailer(m_model.GetTrailer());
}

void CAddDialog::OnWebLink()
{
    ReadControls();
    if (!m_model.GetWebLink().isEmpty())
        OpenWebAddress(m_model.GetWebLink());
}

void CAddDialog::OnReviewSite()
{
    ReadControls();
    const QUrl url = ReviewPageUrl(Settings(), m_model.GetTomatoesLink());
    if (!m_model.GetTomatoesLink().isEmpty() && !url.isEmpty())
        OpenWebAddress(url.toString(QUrl::FullyEncoded));
}

void CAddDialog::OnDatePicked(int editId, const QDate& date)
{
    ReadControls();
    if (editId == DateAdded)
        DateAddedPicked(m_model, date);
    else
        LastPlayedPicked(m_model, date);
    ShowFields();
}

void CAddDialog::OnSpin(int editId, bool up)
{
    ReadControls();
    if (editId == PlayCount)
        PlayCountSpun(m_model, up);
    else if (!DiscCountSpun(m_model, up))
        QApplication::beep();
    ShowFields();
}
