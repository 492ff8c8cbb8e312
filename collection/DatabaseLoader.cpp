#include "collection/DatabaseLoader.h"

#include "app/AppMessageBox.h"
#include "app/AppSettings.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "app/StartupTimeline.h"
#include "collection/DatabaseFileText.h"
#include "collection/DatabaseFormat.h"
#include "collection/DatabaseIntegrity.h"
#include "collection/DatabaseKeptFiles.h"
#include "collection/DatabaseLoadState.h"
#include "collection/DatabaseObjectForm.h"
#include "collection/DatabaseReadAhead.h"
#include "collection/MergeFileCopies.h"
#include "collection/MergeNumbersNote.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"
#include "collection/RecoveryCopies.h"
#include "collection/SectionedDatabase.h"
#include "collection/VersionUpgradeStore.h"
#include "platform/UiThread.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

namespace {
bool SameFile(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

bool InCurrentDatabaseFolder(const QString& path)
{
    const QString folder = QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
    return !folder.isEmpty() && folder == QFileInfo(GetDatabaseFolder()).canonicalFilePath();
}

void SetUpFolders(DatabaseLoadState& state, const QString& path)
{
    state.coversFolder = GetCoversFolder();
    state.postersFolder = GetPostersFolder();
    state.backdropsFolder = GetBackdropsFolder();
    state.tvSeriesFolder = GetTVSeriesFolder();
    state.actorsFolder = GetActorsFolder(GetDatabaseFolder());
    CreateFolderTree(state.actorsFolder);
    state.fileCoversFolder = GetCoversFolder(path);
    state.filePostersFolder = GetPostersFolder(path);
    state.fileBackdropsFolder = GetBackdropsFolder(path);
    state.fileTVSeriesFolder = GetTVSeriesFolder(path);
    state.fileActorsFolder = GetActorsFolder(QFileInfo(path).absolutePath());
}

void BeginStore(DatabaseLoadState& state)
{
    MovieStore& s = Store();
    if (!state.merge) {
        ClearAllRecords();
        return;
    }
    state.actorsBefore = s.actorNames.size();
    state.directorsBefore = s.directorNames.size();
    state.writersBefore = s.writerNames.size();
    state.composersBefore = s.composerNames.size();
    state.mergeSlotStart = s.SlotCount();
    state.runningCounter = s.SlotCount() > 0 ? s.runningNumber.last() : 0;
    for (int i = 0; i < s.SlotCount(); ++i)
        if (!s.imdbId[i].isEmpty() && !state.imdbSlots.contains(s.imdbId[i]))
            state.imdbSlots.insert(s.imdbId[i], i);
}

// The entries of the service list name texts of the streaming services'
// user slots.
void PublishCustomServices()
{
    const MovieStore& s = Store();
    LanguageTable& texts = LanguageTable::Instance();
    for (int i = 0; i < 10; ++i)
        texts.SetEnglishText(i < 5 ? 2552 + i : 2570 + i, s.customServices[size_t(i)]);
}

void FinishStore(DatabaseLoadState& state)
{
    MovieStore& s = Store();
    UpgradeStoreBeforeRows(state);
    const int first = state.merge ? state.mergeSlotStart : 0;
    while (s.SlotCount() > first && s.title.last().isEmpty())
        RemoveRecordColumns(s.SlotCount() - 1);
    RowArray& rows = Views().AllMovieRows;
    const bool showReserved = Settings().ShowReservedPositions != 0;
    for (int i = first; i < s.SlotCount(); ++i)
        if (showReserved || !s.title[i].isEmpty())
            rows.append(i);
    ReserveSlotRoom();
}
} // namespace

QString DatabaseLoadMessage(DatabaseLoadStatus status)
{
    switch (status) {
    case DatabaseLoadStatus::TooNew:
        return LanguageTable::Instance().GetText(4021);
    case DatabaseLoadStatus::Damaged:
        return LanguageTable::Instance().GetText(4022);
    default:
        return QString();
    }
}

DatabaseLoadStatus ProbeDatabaseFile(const QString& path)
{
    // The text is read into memory of its own: the file is only looked at.
    JudgedDatabaseText judged;
    if (!ReadAndJudgeDatabaseText(path, false, judged))
        return DatabaseLoadStatus::Unreadable;
    if (judged.version > dbformat::kCurrentVersion)
        return DatabaseLoadStatus::TooNew;
    return judged.whole ? DatabaseLoadStatus::Loaded : DatabaseLoadStatus::Damaged;
}

ProcessOverride<std::function<void(const QString& path)>>& DatabaseJudgedHook()
{
    static ProcessOverride<std::function<void(const QString& path)>> hook;
    return hook;
}

DatabaseLoadResult LoadDatabaseFile(const DatabaseLoadRequest& request)
{
    DatabaseLoadResult result;
    result.pathRead = request.readInstead.isEmpty() ? request.path : request.readInstead;
    // What the start-up read ahead of this file is taken when it is still
    // the file; a merge cannot take back what it added, so it never reads
    // a file that could change under it.
    std::unique_ptr<JudgedDatabaseText> judged =
        request.merge ? nullptr : TakeDatabaseReadAhead(result.pathRead);
    if (!judged) {
        judged = std::make_unique<JudgedDatabaseText>();
        if (!ReadAndJudgeDatabaseText(result.pathRead, !request.merge, *judged)) {
            result.status = DatabaseLoadStatus::Unreadable;
            return result;
        }
    }
    DatabaseFileText& file = judged->file;
    const QStringView text = file.View();

    // Everything about the file is judged before the store is touched.
    const bool objectForm = judged->objectForm;
    result.version = judged->version;
    if (result.version > dbformat::kCurrentVersion) {
        KeepDatabaseFileUnchanged(result.pathRead);
        result.status = DatabaseLoadStatus::TooNew;
        return result;
    }
    const ObjectFormOutline& outline = judged->outline;
    const MovieObjectSpans& movies = judged->movies;
    if (!file.FileUnchanged()) {
        result.status = DatabaseLoadStatus::Unreadable;
        return result;
    }
    if (!judged->whole) {
        if (!request.merge && SameFile(result.pathRead, CurrentDatabaseFile()))
            SaveDamagedCopy(result.pathRead);
        result.status = DatabaseLoadStatus::Damaged;
        return result;
    }

    // The file is whole: its last-known-good copy is of the file as opened
    // now, written and put in place once the load has ended well.
    std::unique_ptr<LastKnownGoodCopyInBackground> goodCopy;
    if (request.keepGoodCopy && !request.merge && SameFile(result.pathRead, CurrentDatabaseFile())) {
        // One copy at a time is written under the passing name.
        WaitForLastKnownGoodCopy();
        goodCopy = std::make_unique<LastKnownGoodCopyInBackground>();
    }

    if (const auto judged = DatabaseJudgedHook().Get(); judged && *judged)
        (*judged)(result.pathRead);

    DatabaseLoadState state;
    state.version = result.version;
    state.merge = request.merge;
    state.allowDuplicates = request.allowDuplicates;
    state.escapedValues = objectForm;
    state.releaseDecodedMovies = true;
    if (state.version < 52) {
        state.titleSeparator = u'|';
        state.yearSeparator = u';';
    }
    if (state.version < 25) {
        // The question is a window: it is asked on the user-interface thread
        // while a loading worker waits for the answer.
        const RatingAnswer answer = request.askRatingQuestion
                                        ? RunOnUiThreadWithResult(request.askRatingQuestion)
                                        : RatingAnswer::PersonalRatings;
        // The live settings are the user-interface thread's.
        const int showRatings = answer == RatingAnswer::ImportedFromImdb ? 0 : 1;
        RunOnUiThread([showRatings] { Settings().ShowRatings = showRatings; });
        DatabaseModified = 1;
    }
    SetUpFolders(state, result.pathRead);

    // LoadingDatabase stays set while the store is filled, whatever way the
    // load ends.
    LoadingDatabaseHold loading;
    BeginStore(state);
    DatabaseVersion = state.version;
    if (state.version < dbformat::kCurrentVersion)
        DatabaseModified = 1;

    // Outside a merge, the tags and collections of a file whose records
    // name their collection by id are read beside the movies.
    const bool tagsBesideMovies = objectForm && !state.merge && state.version >= 68;
    if (objectForm && !tagsBesideMovies) {
        ReadObjectTags(state, text, outline);
        ReadObjectCollections(state, text, outline);
    } else if (!objectForm) {
        ReadSectionedCollections(state, text);
    }
    if (!state.merge) {
        if (objectForm)
            ReadObjectCustomLists(text, state.version, outline);
        else
            ReadSectionedCustomLists(text);
        PublishCustomServices();
    }
    if (objectForm && !state.merge) {
        // The people arrays are read beside the movies: nothing of a
        // record but its cast's check (against the number of actors) needs
        // them, and a merge maps the records' people to the store's.
        MarkStartupStep("load: side lists");
        WalkObjectMoviesBesidePeople(state, text, outline, movies, tagsBesideMovies);
    } else if (objectForm) {
        ReadObjectPeople(state, text, outline);
        // The photos go under the keys the merged actors were given.
        CopyMergedActorPhotos(state);
        ReleaseTextOutsideMovies(state, text, movies);
        MarkStartupStep("load: side lists");
        WalkObjectMovies(state, text, movies);
    } else {
        ReadSectionedPeople(state, text);
        if (state.merge)
            CopyMergedActorPhotos(state);
        WalkSectionedMovies(state, text);
    }
    // A file that another program cut short or wrote into while it was read
    // gave pages that are not the file: what was filled in is dropped.
    if (!file.FileUnchanged()) {
        ClearAllRecords();
        result.status = DatabaseLoadStatus::Unreadable;
        return result;
    }
    // The walk gave back the movie objects' memory: nothing reads the text
    // from here on.
    MarkStartupStep("load: movies decoded");
    file.Clear();
    FinishStore(state);
    if (UpgradeStoreAfterRows(state) && !state.merge)
        SaveDamagedCopy(result.pathRead);
    MarkStartupStep("load: rows and upgrades");
    // What a merge that was never saved copied in goes before a new record
    // can be given one of its numbers: after a load of the current
    // database's file or of its recovery copy beside it.
    if (!state.merge && InCurrentDatabaseFolder(request.path))
        TrashUnsavedMergeCopies();

    if (goodCopy && request.goodCopyLater)
        KeepLastKnownGoodCopyWhenDone(std::move(goodCopy));
    else if (goodCopy)
        goodCopy->Keep();
    MarkStartupStep("load: last-known-good copy");
    result.counts = state.counts;
    result.status = DatabaseLoadStatus::Loaded;
    return result;
}

bool LoadDatabase(const QString& path, bool keepGoodCopy, bool merge, bool allowDuplicates,
                  const std::function<RatingAnswer()>& askRatingQuestion)
{
    DatabaseLoadRequest request;
    request.path = path;
    request.keepGoodCopy = keepGoodCopy;
    request.merge = merge;
    request.allowDuplicates = allowDuplicates;
    request.askRatingQuestion = askRatingQuestion;
    const DatabaseLoadResult result = LoadDatabaseFile(request);
    const QString message = DatabaseLoadMessage(result.status);
    if (!message.isEmpty())
        ShowAppMessageBox(message, MessageStyleError);
    return result.status == DatabaseLoadStatus::Loaded;
}
