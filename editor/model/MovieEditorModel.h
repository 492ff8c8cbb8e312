#pragma once
// The movie editor's record without its widgets: what every control shows
// (texts, check states and combo selections, kept by control number), the
// values that have no control of their own, and the exchange of a whole
// record with the collection store.
//
// Setters store a field and prepare what its controls show; getters read a
// field back from the controls' state, as the user may have changed it.
// A window binds its widgets to Text, Checked and ComboRowOf by the control
// numbers of EditorControlIds.h and copies them both ways around its
// commands.
//
// An index outside the store or outside one of the editor's lists throws
// std::invalid_argument (a programming error).
#include "editor/model/EditorComboTables.h"

#include "collection/CheckedArray.h"

#include <QHash>
#include <QString>
#include <functional>

class MovieEditorModel
{
public:
    // A cleared record (ClearFields) for no movie.
    MovieEditorModel();

    // --- Control state by control number ---
    QString Text(int id) const { return m_texts.value(id); }
    // True for the controls whose text the model keeps.
    bool HasText(int id) const { return m_texts.contains(id); }
    void SetText(int id, const QString& text) { m_texts.insert(id, text); }
    bool Checked(int id) const { return m_checks.value(id, false); }
    void SetChecked(int id, bool checked) { m_checks.insert(id, checked); }
    // The selected row of a combo, -1 for none.
    int ComboRowOf(EditorCombo combo) const { return m_comboRows[Slot(combo)]; }
    void SelectComboRow(EditorCombo combo, int row) { m_comboRows[Slot(combo)] = row; }
    const ComboRows& Rows(EditorCombo combo) const { return m_tables[Slot(combo)]; }
    // The rating bars: the shown values in tenths, and the IMDb bar's green
    // stars (a TheMovieDb rating).
    int ImdbBarValue() const { return m_imdbBarValue; }
    bool ImdbBarGreen() const { return m_imdbBarGreen; }
    int UserBarValue() const { return m_userBarValue; }
    // The user clicked the user-rating bar.
    void SetUserBarValue(int tenths) { m_userBarValue = tenths; }

    // --- What the user's edits change besides the control state ---
    // The also-known-as edit was changed by the user: its kind tag is dropped.
    void AlsoKnownAsEdited() { m_akaTag.clear(); }
    // The user typed into the id edit: the edit keeps the typed text (the
    // display no longer puts the record's id there) until the next search
    // takes it (ApplyTypedSearchId) or another record is shown.
    void SearchIdEdited() { m_searchIdTyped = true; }
    bool SearchIdTyped() const { return m_searchIdTyped; }
    void SearchIdTaken() { m_searchIdTyped = false; }
    bool HasAlsoKnownAsTag() const { return !m_akaTag.isEmpty(); }
    // The country edit was changed by the user: its text becomes the value,
    // a country's English or shown name (any case) "#" and its code.
    void CountryEdited();
    // Pickers of the editor.
    void SetDateAddedValue(const QString& date);
    void SetLastPlayedValue(const QString& date);

    // --- Identity and mode ---
    void SetMovieIndex(int movie);
    int GetMovieIndex() const { return m_movieIndex; }
    void SetEditMode(int editMode) { m_editMode = editMode; }
    int EditMode() const { return m_editMode; }
    void EnableAddAndContinue() { m_addAndContinueEnabled = true; }
    bool AddAndContinueEnabled() const { return m_addAndContinueEnabled; }
    void SetMovieId(int movieId) { m_movieId = movieId; }
    int MovieId() const { return m_movieId; }
    void SetReadOnly(int readOnly) { m_readOnly = readOnly != 0; }
    bool ReadOnly() const { return m_readOnly; }
    void SetStartOnSecondTab(int second) { m_startOnSecondTab = second != 0; }
    bool StartOnSecondTab() const { return m_startOnSecondTab; }
    int Row() const { return m_row; }
    int RowCount() const { return m_rowCount; }
    void SetRow(int row) { m_row = row; }
    // Shows another movie of the view (stepping) or a new slot.
    void MoveTo(int movie, int row)
    {
        m_movieIndex = movie;
        m_row = row;
    }
    bool EditingExisting() const { return m_editingExisting; }
    void SetEditingExisting(bool existing) { m_editingExisting = existing; }
    void SetPersonsDeleted() { m_personsDeleted = true; }
    qint32 InitialCollectionId() const { return m_initialCollectionId; }

    // The records the editor stored by itself.
    void NoteAddedMovie(int movie, bool reusedSlot);
    void NoteEditedMovie(int movie);
    int GetAddedMovieCount() const { return m_addedMovies.size(); }
    int GetAddedMovie(int i) const { return m_addedMovies[i]; }
    int GetAddedMovieReusedSlot(int i) const { return m_addedReusedSlot[i]; }
    int GetEditedMovieCount() const { return m_editedMovies.size(); }
    int GetEditedMovie(int i) const { return m_editedMovies[i]; }

    // --- Fields ---
    void SetTitle(const QString& text) { SetText(1022, text); }
    QString GetTitle() const { return Text(1022); }
    void SetAlsoKnownAs(const QString& text);
    QString GetAlsoKnownAs() const;
    void SetStudio(const QString& text) { SetText(1094, text); }
    QString GetStudio() const { return Text(1094); }
    void SetCollectionId(qint32 id);
    // The collection picker's choice.
    void ChangeCollectionId(qint32 id);
    qint32 GetCollectionId() const { return m_collectionId; }
    void SetYear(const QString& text) { SetText(1023, text); }
    QString GetYear() const { return Text(1023); }
    void SetDirectors(const QString& ids);
    QString GetDirectors() const { return m_directors; }
    void SetWriters(const QString& ids);
    QString GetWriters() const { return m_writers; }
    void SetComposers(const QString& ids);
    QString GetComposers() const { return m_composers; }
    void SetRunningTime(qint32 minutes);
    qint32 GetRunningTime() const;
    void SetCountry(const QString& country);
    QString GetCountry() const { return m_country; }
    void SetVideoFormat(qint32 value);
    qint32 GetVideoFormat() const;
    void SetAspectRatio(qint32 code);
    qint32 GetAspectRatio() const;
    void SetResolution(const QString& text) { SetText(1256, text); }
    QString GetResolution() const { return Text(1256); }
    void SetLocation(const QString& text) { SetText(1131, text); }
    QString GetLocation() const { return Text(1131); }
    void SetVersion(qint32 version);
    qint32 GetVersion() const;
    void SetCollectionFlags(quint32 flags);
    quint32 GetCollectionFlags() const;
    void SetDiscCount(qint32 count);
    qint32 GetDiscCount() const;
    void SetColorAndFrameRate(qint32 value);
    qint32 GetColorAndFrameRate() const;
    void SetVideoSystem(qint32 value) { ShowComboValue(EditorCombo::VideoSystem, value); }
    qint32 GetVideoSystem() const { return ComboValue(EditorCombo::VideoSystem); }
    void SetRegion(qint32 value) { ShowComboValue(EditorCombo::Region, value); }
    qint32 GetRegion() const { return ComboValue(EditorCombo::Region); }
    void SetGenres(const QString& codes);
    QString GetGenres() const;
    // The genre picker's choice (the TV-Series box is not changed).
    void ChangeGenres(const QString& codes);
    void SetImdbId(const QString& id) { m_imdbId = id; }
    QString GetImdbId() const { return m_imdbId; }
    void SetTop250(qint32 position);
    qint32 GetTop250() const { return m_top250; }
    void SetDateAdded(const QString& date) { SetDateAddedValue(date); }
    QString GetDateAdded() const { return m_dateAdded; }
    void SetCertification(const QString& text) { SetText(1111, text); }
    QString GetCertification() const { return Text(1111); }
    void SetSeasonInfo(const QString& season);
    QString GetSeasonInfo() const;
    void SetPrice(qint32 cents);
    qint32 GetPrice() const;
    void SetTrailer(const QString& text) { SetText(1099, text); }
    QString GetTrailer() const;
    void SetLastPlayed(const QString& date) { SetLastPlayedValue(date); }
    QString GetLastPlayed() const { return m_lastPlayed; }
    void SetTomatoesLink(const QString& link) { m_tomatoesLink = link; }
    QString GetTomatoesLink() const { return m_tomatoesLink; }
    void SetTmdbId(const QString& id) { m_tmdbId = id; }
    QString GetTmdbId() const { return m_tmdbId; }
    void SetAudioStreams(const QString& formats, const QString& languages);
    QString GetAudioFormats() const { return m_audioFormats; }
    QString GetAudioLanguages() const { return m_audioLanguages; }
    void SetCustomNumber(const QString& text) { SetText(1149, text); }
    QString GetCustomNumber() const { return Text(1149); }
    void SetAwardCode(const QString& code);
    QString GetAwardCode() const { return m_awardCode; }
    void SetExtraText(const QString& text) { m_extraText = text; }
    QString GetExtraText() const { return m_extraText; }
    void SetCast(const QString& cast);
    QString GetCast() const;
    void SetCharacters(const QString& characters);
    QString GetCharacters() const;
    const RowArray& CastIds() const { return m_castIds; }
    const TextArray& CharacterNames() const { return m_characterNames; }
    void SetPlot(const QString& text) { SetText(1063, text); }
    QString GetPlot() const;
    void SetTagline(const QString& text) { SetText(1052, text); }
    QString GetTagline() const;
    void SetTags(const QString& ids) { m_tags = ids; }
    QString GetTags() const { return m_tags; }
    void SetWebLink(const QString& text) { SetText(1103, text); }
    QString GetWebLink() const { return Text(1103); }
    void SetComments(const QString& text) { SetText(1066, text); }
    QString GetComments() const;
    void SetImdbRating(qint32 tenths);
    qint32 GetImdbRating() const { return m_imdbRating; }
    void SetUserRating(qint32 tenths);
    qint32 GetUserRating() const { return m_userBarValue; }
    void SetMedium(qint32 value) { ShowComboValue(EditorCombo::Medium, value); }
    qint32 GetMedium() const { return ComboValue(EditorCombo::Medium); }
    void SetCaseType(qint32 value) { ShowComboValue(EditorCombo::Case, value); }
    qint32 GetCaseType() const { return ComboValue(EditorCombo::Case); }
    void SetSource(qint32 value);
    qint32 GetSource() const;
    void SetFeatureFlags(quint32 features);
    quint32 GetFeatureFlags() const;
    void SetSpokenLanguages(const QString& codes);
    QString GetSpokenLanguages() const { return m_spokenLanguages; }
    void SetSubtitleLanguages(const QString& codes);
    QString GetSubtitleLanguages() const { return m_subtitleLanguages; }
    void SetImdbVotes(qint32 votes);
    qint32 GetImdbVotes() const { return m_imdbVotes; }
    void SetFileSize(qint32 megabytes);
    qint32 GetFileSize() const;
    void SetScores(quint32 scores) { m_scores = scores; }
    quint32 GetScores() const { return m_scores; }
    void SetEanUpc(const QString& text) { SetText(1162, text); }
    QString GetEanUpc() const { return Text(1162); }
    void SetCustomField1(const QString& text) { SetText(1154, text); }
    QString GetCustomField1() const { return Text(1154); }
    void SetCustomField2(const QString& text) { SetText(1153, text); }
    QString GetCustomField2() const { return Text(1153); }

    // --- Whole records ---
    // Every setter with the store's values at the movie; the movie id from
    // the store; the search-id edit from the ids.
    void RecordToControls(int movie);
    // Writes into the store at the movie every field whose getter differs
    // from the stored value read through its setter and getter (so an
    // unchanged field keeps its stored form), then: the running number, the
    // collections-changed notice, the collection's watched state, the NFO
    // file and DatabaseModified. Returns the number of fields written.
    int ControlsToRecord(int movie);
    // True when a field differs from the movie at GetMovieIndex() in the
    // same sense as ControlsToRecord, or a person was deleted meanwhile.
    bool IsRecordChanged() const;
    // The fields ControlsToRecord would write at the movie.
    QStringList ChangedFields(int movie) const;
    void ClearFields();
    // The Initial Values of the settings (section Defaults).
    void ApplyInitialValues();

    // The number of the combo slot.
    static std::size_t Slot(EditorCombo combo) { return static_cast<std::size_t>(combo); }

private:
    void ShowComboValue(EditorCombo combo, qint32 value);
    qint32 ComboValue(EditorCombo combo) const;
    void ShowRatingTexts();

    QHash<int, QString> m_texts;
    QHash<int, bool> m_checks;
    ComboTables m_tables;
    std::array<int, EditorComboCount> m_comboRows{};
    // The value shown by a combo that has no row for it, given back as is.
    std::array<qint32, EditorComboCount> m_unmatched{};

    // Identity and mode.
    int m_movieIndex = -1;
    int m_movieId = -1;
    int m_row = -1;
    int m_rowCount = 0;
    int m_editMode = 0;
    bool m_addAndContinueEnabled = false;
    bool m_readOnly = false;
    bool m_startOnSecondTab = false;
    bool m_editingExisting = false;
    bool m_personsDeleted = false;
    bool m_searchIdTyped = false;
    RowArray m_addedMovies;
    RowArray m_addedReusedSlot;
    RowArray m_editedMovies;

    // Values without a control of their own.
    QString m_akaTag;
    qint32 m_collectionId = -1;
    qint32 m_initialCollectionId = -1;
    QString m_directors, m_writers, m_composers;
    QString m_country;
    QString m_genres;
    QString m_imdbId, m_tmdbId, m_tomatoesLink;
    qint32 m_top250 = 0;
    QString m_dateAdded, m_lastPlayed;
    QString m_seasons;
    qint32 m_episodeCount = 0;
    QString m_audioFormats, m_audioLanguages;
    QString m_awardCode;
    QString m_extraText;
    RowArray m_castIds;
    TextArray m_characterNames;
    QString m_tags;
    qint32 m_imdbRating = 0;
    qint32 m_imdbVotes = 0;
    int m_imdbBarValue = 0;
    bool m_imdbBarGreen = false;
    int m_userBarValue = 0;
    QString m_spokenLanguages, m_subtitleLanguages;
    qint32 m_fileSize = 0;
    quint32 m_scores = 999999000;
};

// Writes the NFO file of a stored movie beside its media; set by the media
// subsystem at start-up. Storing a record calls it when the setting
// BrowseCreateNFO is on and the location exists.
void SetNfoFileWriter(std::function<void(int movie)> writer);
