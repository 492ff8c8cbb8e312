#include "editor/model/MovieEditorSession.h"

#include "editor/model/EditorControlIds.h"

#include "app/AppSettings.h"
#include "app/FileHelpers.h"
#include "app/Folders.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"
#include "collection/TextUtilities.h"
#include "platform/picture/ThumbnailShrink.h"
#include "vocabulary/OtherTables.h"

#include <QDir>
#include <QFile>

namespace {
QString PictureName(int movieId)
{
    return QString::asprintf("/%06d.jpg", movieId);
}

QString SeasonsPart(const QString& season)
{
    return GetDelimitedField(season, 0, QChar('@')).trimmed().toUpper();
}

void SavePicture(Picture& picture, const QString& folder, const QString& name)
{
    CreateFolderTree(folder);
    picture.SaveJpeg(folder + name);
}
} // namespace

MovieEditorSession::MovieEditorSession(MovieEditorModel& model)
    : m_model(model)
{
}

void MovieEditorSession::Open()
{
    if (!m_model.GetTitle().isEmpty()) {
        m_model.SetEditingExisting(true);
        LoadStoredPictures();
        return;
    }
    m_model.SetEditingExisting(false);
    // Series data left under this number by an earlier movie must not attach
    // to the new one: only the number's own folder directly inside TVSeries
    // is removed.
    if (m_model.MovieId() >= 0) {
        const QString folder = GetTVSeriesFolder() + QString::asprintf("/%06d", m_model.MovieId());
        if (IsDirectory(folder))
            SafeDeleteFolder(folder);
    }
    if (Settings().UseAddMovieDefaults)
        m_model.ApplyInitialValues();
}

bool MovieEditorSession::IsAlreadyStored() const
{
    const MovieStore& s = Store();
    const QString imdbId = m_model.GetImdbId();
    const QString tmdbId = m_model.GetTmdbId();
    int match = -1;
    for (int i = 0; i < s.SlotCount() && match < 0; ++i)
        if ((!imdbId.isEmpty() && imdbId == s.imdbId[i]) || (!tmdbId.isEmpty() && tmdbId == s.tmdbId[i]))
            match = i;
    const QString title = m_model.GetTitle();
    const QString year = m_model.GetYear();
    for (int i = 0; i < s.SlotCount() && match < 0; ++i)
        if (!title.isEmpty() && s.title[i] == title && (year.isEmpty() || s.year[i] == year))
            match = i;
    if (match < 0)
        return false;
    if (m_model.Checked(EditorId::TVSeries) && IsTVSeries(match))
        return SeasonsPart(s.season[match]) == SeasonsPart(m_model.GetSeasonInfo());
    return true;
}

bool MovieEditorSession::ConfirmNotStored() const
{
    return !IsAlreadyStored() || (m_storeAnyway && m_storeAnyway());
}

void MovieEditorSession::StorePicturesOrDropCover()
{
    if (m_pictures.AnyChanged())
        SavePictures();
    else if (m_pictures.coverIsDefault)
        DeleteCoverFile();
}

std::optional<int> MovieEditorSession::Ok(bool actorClicked)
{
    const bool adding = !m_model.EditingExisting();
    // The question comes before anything is written, so that No leaves no
    // pictures behind.
    if (adding && !ConfirmNotStored())
        return std::nullopt;
    const bool picturesChanged = m_pictures.AnyChanged();
    StorePicturesOrDropCover();
    int code;
    if (adding)
        code = m_recordsStored ? EditorEnd::AddedAfterContinue : EditorEnd::Added;
    else if (picturesChanged || m_model.IsRecordChanged())
        code = EditorEnd::Changed;
    else
        code = m_recordsStored ? EditorEnd::SteppedOnly : EditorEnd::Nothing;
    return actorClicked ? code + EditorEnd::ActorClicked : code;
}

int MovieEditorSession::Cancel()
{
    if (!m_recordsStored)
        return EditorEnd::Nothing;
    if (m_lastStoredIndex >= 0)
        m_model.MoveTo(m_lastStoredIndex, m_model.Row());
    return EditorEnd::CancelledAfterStoring;
}

bool MovieEditorSession::AddAndContinue()
{
    if (!ConfirmNotStored())
        return false;
    const int slotsBefore = Store().SlotCount();
    const int movie = AddMovieRecord();
    m_model.NoteAddedMovie(movie, Store().SlotCount() == slotsBefore);
    m_model.ControlsToRecord(movie);
    m_recordsStored = true;
    // The pictures are named by the number the new record got.
    m_model.SetMovieId(Store().movieId.Signed(movie));
    StorePicturesOrDropCover();

    m_lastStoredIndex = movie;
    m_model.MoveTo(FindFreeMovieSlot(), m_model.Row());
    m_model.SetMovieId(LastMovieId + 1);
    m_model.ClearFields();
    if (Settings().UseAddMovieDefaults)
        m_model.ApplyInitialValues();
    m_pictures = EditorPictures();
    return true;
}

void MovieEditorSession::ClearAll()
{
    m_model.ClearFields();
    if (Settings().UseAddMovieDefaults)
        m_model.ApplyInitialValues();
    m_pictures = EditorPictures();
    m_steppingBlocked = true;
}

bool MovieEditorSession::CanStep(int direction) const
{
    if (m_model.EditMode() != 1 || m_steppingBlocked)
        return false;
    return direction > 0 ? m_model.Row() < m_model.RowCount() - 1 : m_model.Row() > 0;
}

bool MovieEditorSession::Next()
{
    return Step(1);
}

bool MovieEditorSession::Previous()
{
    return Step(-1);
}

bool MovieEditorSession::Step(int direction)
{
    if (!CanStep(direction))
        return false;
    if (m_pictures.AnyChanged()) {
        SavePictures();
        m_recordsStored = true;
    } else if (m_pictures.coverIsDefault) {
        DeleteCoverFile();
    }
    if (m_model.IsRecordChanged()) {
        m_model.ControlsToRecord(m_model.GetMovieIndex());
        m_model.NoteEditedMovie(m_model.GetMovieIndex());
        m_recordsStored = true;
    }
    const int row = m_model.Row() + direction;
    m_model.MoveTo(GetMovieOfRow(row), row);
    m_model.RecordToControls(m_model.GetMovieIndex());
    LoadStoredPictures();
    return true;
}

void MovieEditorSession::LoadStoredPictures()
{
    m_pictures = EditorPictures();
    const QString name = PictureName(m_model.MovieId());
    if (m_model.MovieId() >= 0 && m_pictures.cover.Load(GetCoversFolder() + name))
        m_pictures.coverIsDefault = false;
    else
        m_pictures.cover.Clear();
    m_pictures.noBackdrop = !(m_model.MovieId() >= 0 && m_pictures.backdrop.Load(GetBackdropsFolder() + name));
    if (m_pictures.noBackdrop)
        m_pictures.backdrop.Clear();
}

void MovieEditorSession::SavePictures()
{
    const AppSettings& set = Settings();
    const QString name = PictureName(m_model.MovieId());
    if (m_pictures.coverChanged && !m_pictures.coverIsDefault) {
        SavePicture(m_pictures.cover, GetCoversFolder(), name);
        const QString location = m_model.GetLocation();
        if (set.SaveThumbnailToMediaFolder && !location.isEmpty() && FileExists(location) && m_coverBesideMedia)
            m_coverBesideMedia(m_pictures.cover, location);
        if (set.ImportPosters && m_pictures.poster.IsValid())
            SavePicture(m_pictures.poster, GetPostersFolder(), name);
    } else if (m_pictures.coverChanged) {
        // The cover was removed: its file goes now that the record is stored.
        DeleteCoverFile();
    }
    m_pictures.coverChanged = false;
    if (m_pictures.backdropChanged) {
        if (m_pictures.noBackdrop)
            QFile::remove(GetBackdropsFolder() + name);
        else
            SavePicture(m_pictures.backdrop, GetBackdropsFolder(), name);
    }
    m_pictures.backdropChanged = false;
    if (m_pictures.collectionPicturesChanged && m_model.GetCollectionId() >= 0) {
        const QString collectionName = QString::asprintf("/c%06d.jpg", m_model.GetCollectionId());
        SavePicture(m_pictures.collectionPoster, GetPostersFolder(), collectionName);
        Picture thumbnail = m_pictures.collectionPoster;
        ShrinkImageToThumbnail(thumbnail, set.ThumbnailQuality);
        SavePicture(thumbnail, GetCoversFolder(), collectionName);
        SavePicture(m_pictures.collectionBackdrop, GetBackdropsFolder(), collectionName);
    }
    m_pictures.collectionPicturesChanged = false;
}

void MovieEditorSession::DeleteCoverFile()
{
    if (m_model.MovieId() >= 0)
        QFile::remove(GetCoversFolder() + PictureName(m_model.MovieId()));
}

QString FindFirstVideoFile(const QString& folder)
{
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir() && !entry.isSymLink()) {
            const QString found = FindFirstVideoFile(entry.filePath());
            if (!found.isEmpty())
                return found;
        } else if (entry.isFile() && IsVideoFile(entry.fileName())) {
            return entry.filePath();
        }
    }
    return {};
}
