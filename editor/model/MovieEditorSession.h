#pragma once
// The life of one movie-editor run without its window: opening, OK with the
// already-stored question, Cancel and closing, "Add and Continue", stepping
// through the current view with Next and Previous, the saving of changed
// pictures, and the end code that tells the main window what to do.
//
// End codes: 1 a new movie to add (3 after "Add and Continue" stored some),
// 2 nothing, 4 the record at GetMovieIndex changed, 6 only records stored
// while stepping, 11 cancelled or closed after the editor stored records;
// OK through an actor photo adds 1000.
#include "editor/model/MovieEditorModel.h"

#include "platform/picture/Picture.h"

#include <QString>
#include <functional>
#include <optional>

namespace EditorEnd {
inline constexpr int Added = 1;
inline constexpr int Nothing = 2;
inline constexpr int AddedAfterContinue = 3;
inline constexpr int Changed = 4;
inline constexpr int SteppedOnly = 6;
inline constexpr int CancelledAfterStoring = 11;
inline constexpr int ActorClicked = 1000;
} // namespace EditorEnd

// The editor's pictures and their flags.
struct EditorPictures
{
    Picture cover;    // the shrunk cover
    Picture poster;   // the cover at full size
    Picture backdrop;
    Picture collectionPoster;
    Picture collectionBackdrop;
    bool coverChanged = false;
    bool coverIsDefault = true;
    bool backdropChanged = false;
    bool noBackdrop = true;
    bool collectionPicturesChanged = false;

    bool AnyChanged() const { return coverChanged || backdropChanged || collectionPicturesChanged; }
};

class MovieEditorSession
{
public:
    explicit MovieEditorSession(MovieEditorModel& model);

    // Asks whether a movie that is already stored is to be added anyway
    // (text 3000); true for Yes. Without a question the answer is No.
    void SetStoreAnywayQuestion(std::function<bool()> question) { m_storeAnyway = std::move(question); }
    // Saves the cover beside the media (a disc folder or a file's folder).
    void SetCoverBesideMediaWriter(std::function<void(const Picture&, const QString& location)> writer)
    {
        m_coverBesideMedia = std::move(writer);
    }

    // The model side of opening: an existing movie (a title was handed in)
    // shows its pictures; a new one clears any series folder left under its
    // number and takes the Initial Values when the setting says so.
    void Open();

    // OK: the end code, or nothing when the user kept the dialog open at
    // the already-stored question.
    std::optional<int> Ok(bool actorClicked = false);
    // Cancel, Escape and the close box: 2, or 11 after records were stored.
    int Cancel();
    // Stores the shown movie as a new record and clears the fields for the
    // next; false when the user kept it at the already-stored question.
    bool AddAndContinue();
    // Stores the shown movie when it changed and shows the next or previous
    // row of the current view; false at the end of the view or outside
    // edit mode.
    bool Next();
    bool Previous();
    bool CanStep(int direction) const;
    // "Clear All fields": an empty record (with the Initial Values when the
    // setting says so) and the placeholder pictures; stepping stays off
    // until the editor is opened again, so the cleared record is never
    // written over the movie shown.
    void ClearAll();

    // 1 when the movie shown is already in the collection (by IMDb id, by
    // TheMovieDb id, else by title and year; a series only in the same
    // season).
    bool IsAlreadyStored() const;

    EditorPictures& Pictures() { return m_pictures; }
    const EditorPictures& Pictures() const { return m_pictures; }
    // Writes the changed pictures under the movie id and clears their flags.
    void SavePictures();
    // Deletes the movie's stored cover.
    void DeleteCoverFile();
    // Shows the stored cover and backdrop of the movie id.
    void LoadStoredPictures();

    bool RecordsStored() const { return m_recordsStored; }
    int LastStoredIndex() const { return m_lastStoredIndex; }

private:
    bool ConfirmNotStored() const;
    void StorePicturesOrDropCover();
    bool Step(int direction);

    MovieEditorModel& m_model;
    EditorPictures m_pictures;
    std::function<bool()> m_storeAnyway;
    std::function<void(const Picture&, const QString&)> m_coverBesideMedia;
    bool m_recordsStored = false;
    bool m_steppingBlocked = false;
    int m_lastStoredIndex = -1;
};

// The first video file in the folder or below it, in the order the file
// system lists them; empty when there is none.
QString FindFirstVideoFile(const QString& folder);
