// Fuzz target: the database loader. Built three times, once per form of
// file (DATABASE_FUZZ_FORM):
//   0  version 80 in the object form: the input, taken as UTF-8, is the text
//      after the version line "{" / "version": "80"; the file is written as
//      the program writes it (FF FE, UTF-16 little-endian);
//   1  older versions in the object form: the same, with the version (0 to
//      79) taken from the input's first byte;
//   2  the sectioned form: the input's first byte gives the header's version
//      (0 to 81, or no header at all) and whether the file is UTF-16 or
//      UTF-8; the rest is the text after the header line.
// The next byte chooses a normal load or a merge (with or without
// duplicates) and whether the last-known-good copy is asked for.
//
// Promises checked beside "no crash, no hang, no leak, no UB":
// - a load that is refused (unreadable, too new, damaged) leaves the store
//   exactly as it was, and a refused normal load leaves "kivo.dat" and
//   "lastknowngood.dat" as they were;
// - after a load the columns agree in size, the loading flag is down, the
//   rows of the view are slots in order, and no free slot ends the store;
// - a merge leaves the records and people that were there before unchanged;
// - a loaded store saves, the saved file loads back whole with the same
//   slots and lists, and once reloaded it saves again to the same text.
#include "app/AppSettings.h"
#include "app/FileHelpers.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "app/ProcessGlobals.h"
#include "collection/DatabaseFileText.h"
#include "collection/DatabaseKeptFiles.h"
#include "collection/DatabaseLoader.h"
#include "collection/DatabaseTextBuilder.h"
#include "collection/DatabaseWriter.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"
#include "collection/RecoveryCopies.h"
#include "fuzz/FuzzSupport.h"
#include "vocabulary/VocabularyTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstddef>
#include <cstdint>

#ifndef DATABASE_FUZZ_FORM
#error "DATABASE_FUZZ_FORM must be 0, 1 or 2"
#endif

namespace {

enum Mode : uint8_t {
    kMerge = 1,
    kAllowDuplicates = 2,
    kKeepGoodCopy = 4,
};

// The store that every input is loaded over: a few movies, people, tags
// and collections, written by the program.
const char16_t kBaseText[] =
    u"{\r\n"
    u"    \"version\": \"80\",\r\n"
    u"    \"custom-genres\": {\r\n        \"03\": \"Anime\"\r\n    },\r\n"
    u"    \"custom-languages\": {},\r\n"
    u"    \"custom-services\": {\r\n        \"00\": \"MyFlix\"\r\n    },\r\n"
    u"    \"custom-versions\": {},\r\n"
    u"    \"custom-theaters\": {},\r\n"
    u"    \"collections\": [{\r\n        \"name\": \"Bond\",\r\n        \"sort-string\": \"007\",\r\n"
    u"        \"id\": \"999999\"\r\n        }\r\n    ],\r\n"
    u"    \"tags\": [{\r\n        \"name\": \"Favourite\",\r\n        \"id\": \"1\",\r\n"
    u"        \"color\": \"255\"\r\n        }\r\n    ],\r\n"
    u"    \"movies\": [{\r\n"
    u"        \"title\": \"The Movie\x1e" u"Original\x1e" u"Studio\x1e" u"999999\",\r\n"
    u"        \"year\": \"2003\x1e" u"0\x1e" u"125\x1eUS\x1e\x1e\x1e@3\x1e\x1e-1\x1e" u"0\x1e" u"1\x1e" u"0\x1e" u"0\x1e"
    u"0\x1e" u"7\x1e" u"0\x1e" u"0\",\r\n"
    u"        \"genres\": \"DA\x1e" u"1234567|5\x1e" u"20230115\x1e\x1e\x1e\x1e" u"0\x1e\x1e\x1e\x1e\",\r\n"
    u"        \"audio\": \"\x1e\x1e\x1e\",\r\n"
    u"        \"cast\": \"0,10000001\x1eHero|Voice\",\r\n"
    u"        \"rating\": \"4B\x1e" u"50\x1e" u"7D3\x1e" u"00\x1e" u"00\x1e\x1e\x1e" u"0\x1e" u"0\x1e"
    u"999999000\x1e\"\r\n"
    u"    }, {\r\n"
    u"        \"title\": \"#\"\r\n"
    u"    }, {\r\n"
    u"        \"title\": \"Second\x1e\x1e\x1e-1\",\r\n"
    u"        \"year\": \"1999\x1e\x1e" u"0\x1e\x1e\x1e\x1e\x1e\x1e-1\x1e" u"0\x1e" u"1\x1e" u"0\x1e" u"0\x1e" u"0\x1e"
    u"9\x1e\x1e\",\r\n"
    u"        \"genres\": \"\x1e|0\x1e\x1e\x1e\x1e\x1e" u"0\x1e\x1e\x1e\x1e\",\r\n"
    u"        \"audio\": \"\x1e\x1e\x1e\",\r\n"
    u"        \"cast\": \"1\x1e\",\r\n"
    u"        \"rating\": \"00\x1e" u"00\x1e" u"00\x1e" u"00\x1e" u"00\x1e\x1e\x1e" u"0\x1e" u"0\x1e"
    u"999999000\x1e\"\r\n"
    u"    }],\r\n"
    u"    \"actors\": [{\r\n        \"name\": \"Actor A\",\r\n        \"id\": \"nm0000001\"\r\n"
    u"        }, {\r\n        \"name\": \"Actor B\"\r\n        }\r\n    ],\r\n"
    u"    \"directors\": [\r\n        {\"name\": \"Dir One\"}\r\n    ],\r\n"
    u"    \"writers\": [],\r\n"
    u"    \"composers\": [\r\n        {\"name\": \"Comp\"}\r\n    ]\r\n"
    u"}\r\n";

QString g_databaseFile;    // the current database's "kivo.dat"
QString g_goodCopy;        // its "lastknowngood.dat"
QString g_otherFile;       // a database in another folder, for merges
QString g_resaved;         // where a loaded store is saved
QString g_resavedAgain;    // where the reloaded store is saved
QByteArray g_baseBytes;    // the bytes of the base database
bool g_baseInStore = false;

QByteArray programFileBytes(const QString& text)
{
    QByteArray bytes("\xFF\xFE", 2);
    bytes.reserve(2 + text.size() * 2);
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool beginsWith(const TextArray& list, const TextArray& start)
{
    return list.size() >= start.size() && std::equal(start.begin(), start.end(), list.begin());
}

QString storeText()
{
    const MovieStore& s = Store();
    return BuildDatabaseText(s, WholeStoreSelection(s));
}

// The text of the given slots' movie objects.
QString moviesText(int slotCount)
{
    const MovieStore& s = Store();
    DatabaseMovieSelection selection;
    for (int i = 0; i < slotCount; ++i)
        selection.movies.push_back(i);
    const QString text = BuildDatabaseText(s, selection);
    const qsizetype from = text.indexOf(QStringLiteral("\"movies\": ["));
    const qsizetype to = text.indexOf(QStringLiteral("\"actors\": ["));
    return text.mid(from, to - from);
}

// A normal load of the base database into the store.
void loadBase()
{
    if (g_baseInStore)
        return;
    WriteFuzzFile(QStringLiteral("data/kivo.dat"), g_baseBytes);
    DatabaseLoadRequest request;
    request.path = g_databaseFile;
    const DatabaseLoadResult result = LoadDatabaseFile(request);
    FuzzCheck(result.status == DatabaseLoadStatus::Loaded, "the base database loads");
    g_baseInStore = true;
}

void checkStoreShape()
{
    const MovieStore& s = Store();
    FuzzCheck(LoadingDatabase == 0, "the loading flag is down after a load");
    FuzzCheck(s.ColumnSizesAgree(), "the columns agree in size after a load");
    FuzzCheck(s.actorKeys.size() == s.actorNames.size(), "actor keys stay parallel to the names");
    FuzzCheck(s.tagIds.size() == s.tagNames.size() && s.tagColors.size() == s.tagNames.size(),
              "tag lists stay parallel");
    FuzzCheck(s.collectionIds.size() == s.collectionNames.size()
                  && s.collectionSortNames.size() == s.collectionNames.size()
                  && s.collectionWatchedCache.size() == s.collectionNames.size(),
              "collection lists stay parallel");
    FuzzCheck(s.SlotCount() == 0 || !s.title.last().isEmpty(), "no free slot ends the store");
    int previous = -1;
    for (int row : Views().AllMovieRows) {
        FuzzCheck(row > previous && row < s.SlotCount(), "the view's rows are slots in order");
        previous = row;
    }
}

// Saves the store and loads the saved file back: it loads whole, with the
// same slots, people, tags and collections.
void saveAndReload(const QString& path)
{
    const MovieStore& s = Store();
    const int slotCount = s.SlotCount();
    const int actors = s.actorNames.size(), directors = s.directorNames.size(), writers = s.writerNames.size(),
              composers = s.composerNames.size(), tags = s.tagNames.size(), collections = s.collectionNames.size();
    FuzzCheck(WriteDatabase(path, false, false) == DatabaseSaveStatus::Saved, "a loaded store saves");
    DatabaseLoadRequest request;
    request.path = path;
    const DatabaseLoadResult result = LoadDatabaseFile(request);
    FuzzCheck(result.status == DatabaseLoadStatus::Loaded, "a saved database loads back");
    FuzzCheck(result.version == 80, "a saved database is version 80");
    checkStoreShape();
    FuzzCheck(s.SlotCount() == slotCount, "a saved database loads back with its slots");
    FuzzCheck(s.actorNames.size() == actors && s.directorNames.size() == directors
                  && s.writerNames.size() == writers && s.composerNames.size() == composers,
              "a saved database loads back with its people");
    FuzzCheck(s.tagNames.size() == tags && s.collectionNames.size() == collections,
              "a saved database loads back with its tags and collections");
}

// The program's own file loads whole, and after the normalisations of the
// first reload (such as an empty video format read as 0) loading and saving
// change nothing more.
void checkSaveAndReload()
{
    saveAndReload(g_resaved);
    saveAndReload(g_resavedAgain);
    FuzzCheck(WriteDatabase(g_resaved, false, false) == DatabaseSaveStatus::Saved, "a reloaded store saves");
    QString second, third;
    FuzzCheck(ReadDatabaseText(g_resavedAgain, second) && ReadDatabaseText(g_resaved, third),
              "the saved databases read");
    FuzzCheckEqual(third, second, "a reloaded database saves again unchanged");
}

struct Input
{
    QByteArray file;
    uint8_t mode = 0;
};

Input makeInput(const uint8_t* data, size_t size)
{
    Input input;
    size_t at = 0;
    auto next = [&]() -> uint8_t { return at < size ? data[at++] : 0; };
#if DATABASE_FUZZ_FORM == 0
    input.mode = next();
    const QString body = QString::fromUtf8(reinterpret_cast<const char*>(data + at), qsizetype(size - at));
    input.file = programFileBytes(QStringLiteral("{\r\n    \"version\": \"80\",\r\n") + body);
#elif DATABASE_FUZZ_FORM == 1
    const int version = next() % 80;
    input.mode = next();
    const QString body = QString::fromUtf8(reinterpret_cast<const char*>(data + at), qsizetype(size - at));
    input.file = programFileBytes(QStringLiteral("{\r\n    \"version\": \"%1\",\r\n").arg(version) + body);
#else
    const uint8_t header = next();
    input.mode = next();
    const int version = (header & 0x7F) % 83; // 82: no header
    const QString body = QString::fromUtf8(reinterpret_cast<const char*>(data + at), qsizetype(size - at));
    const QString text = (version == 82 ? QString() : QStringLiteral("[V%1]\r\n").arg(version)) + body;
    input.file = (header & 0x80) ? programFileBytes(text) : text.toUtf8();
#endif
    return input;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzProcess();
    // Every folder the program may touch lies inside the private folder.
    LanguageTable::SetVocabularyCopier(&CopyVocabularyTexts);
    PlaceProgramFoldersInFuzzFolder();

    g_databaseFile = CurrentDatabaseFile();
    g_goodCopy = QFileInfo(g_databaseFile).absolutePath() + QStringLiteral("/lastknowngood.dat");
    QDir().mkpath(FuzzFolder() + QStringLiteral("/other"));
    QDir().mkpath(FuzzFolder() + QStringLiteral("/saved"));
    g_otherFile = FuzzFolder() + QStringLiteral("/other/kivo.dat");
    g_resaved = FuzzFolder() + QStringLiteral("/saved/first.dat");
    g_resavedAgain = FuzzFolder() + QStringLiteral("/saved/second.dat");
    g_baseBytes = programFileBytes(QString::fromUtf16(kBaseText));
    loadBase();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Input input = makeInput(data, size);
    const bool merge = input.mode & kMerge;
    ForgetKeptDatabaseFiles();
    loadBase();
    WriteFuzzFile(QStringLiteral("data/lastknowngood.dat"), g_baseBytes);
    if (merge)
        WriteFuzzFile(QStringLiteral("other/kivo.dat"), input.file);
    else
        WriteFuzzFile(QStringLiteral("data/kivo.dat"), input.file);

    const QString before = storeText();
    const MovieStore& s = Store();
    const int slotsBefore = s.SlotCount();
    const TextArray actorsBefore = s.actorNames, directorsBefore = s.directorNames,
                    writersBefore = s.writerNames, composersBefore = s.composerNames;
    const QString moviesBefore = moviesText(slotsBefore);

    DatabaseLoadRequest request;
    request.path = merge ? g_otherFile : g_databaseFile;
    request.merge = merge;
    request.allowDuplicates = input.mode & kAllowDuplicates;
    request.keepGoodCopy = input.mode & kKeepGoodCopy;
    const DatabaseLoadResult result = LoadDatabaseFile(request);
    FuzzCheck(LoadingDatabase == 0, "the loading flag is down after a load");

    if (result.status != DatabaseLoadStatus::Loaded) {
        FuzzCheckEqual(storeText(), before, "a refused load leaves the store as it was");
        if (!merge) {
            FuzzCheck(readBytes(g_databaseFile) == input.file, "a refused load leaves kivo.dat as it was");
            FuzzCheck(readBytes(g_goodCopy) == g_baseBytes, "a refused load leaves the good copy as it was");
        }
        return 0;
    }

    g_baseInStore = false;
    checkStoreShape();
    if (merge) {
        FuzzCheck(s.SlotCount() >= slotsBefore, "a merge keeps the slots that were there");
        FuzzCheckEqual(moviesText(slotsBefore), moviesBefore, "a merge leaves the records that were there");
        FuzzCheck(beginsWith(s.actorNames, actorsBefore) && beginsWith(s.directorNames, directorsBefore)
                      && beginsWith(s.writerNames, writersBefore) && beginsWith(s.composerNames, composersBefore),
                  "a merge leaves the people that were there");
    } else if (request.keepGoodCopy) {
        FuzzCheck(readBytes(g_goodCopy) == input.file, "a whole load of kivo.dat is kept as the good copy");
    }
    checkSaveAndReload();
    return 0;
}
