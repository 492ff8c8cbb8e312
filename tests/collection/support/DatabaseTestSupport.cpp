/*
 * Turns the readable notation into the exact bytes of a database file and prepares store, folders
 * and message box for the tests that read or write such files. A golden text goes from
 * ReadGoldenNotation through DbTextFromNotation, and DbFileBytes encodes it for WriteBytes. The
 * kept database files and the message box handler are process-wide, so the fixture resets them
 * both before and after a test. BuildSmallStore works from the other side: it fills the store
 * directly, and its values and their order must agree with the golden file.
 */
#include "tests/collection/support/DatabaseTestSupport.h"

#include "app/AppMessageBox.h"
#include "app/Folders.h"
#include "collection/DatabaseKeptFiles.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>
#include <tuple>

QString DbTextFromNotation(const QString& notation)
{
    QString text = notation;
    text.replace(QChar(0x241E), QChar(30));
    // Each line feed gains a carriage return, so the notation must hold bare line feeds; a CR
    // already there would be doubled.
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

QByteArray DbFileBytes(const QString& text)
{
    // The length is given because these two bytes are the byte-order mark and not text.
    QByteArray bytes("\xFF\xFE", 2);
    for (QChar c : text) {
        // Low byte first on every host: U+00D7 becomes D7 00. A character beyond U+FFFF is already
        // two QChars and passes through as its pair.
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

QString ReadGoldenNotation(const QString& name)
{
    // The macro must expand to a quoted string, since the compiler joins it to the literal that
    // follows.
    QFile file(QStringLiteral(KIVO_SOURCE_DIR "/tests/collection/golden/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing golden file " + name.toStdString());
    return QString::fromUtf8(file.readAll());
}

void DatabaseTest::SetUp()
{
    // Comes first, because it sets up the private tree in which the database folder is then made.
    StoreTest::SetUp();
    ForgetKeptDatabaseFiles();
    GetDatabaseFolder(); // made when missing
    messages.clear();
    // The answer 1 is given to each box, so no test waits for a user. The handler holds this
    // fixture's address and must be removed in TearDown.
    SetAppMessageBoxHandler([this](const QString& text, unsigned) {
        messages.append(text);
        return 1;
    });
}

void DatabaseTest::TearDown()
{
    SetAppMessageBoxHandler({});
    ForgetKeptDatabaseFiles();
    StoreTest::TearDown();
}

QString DatabaseTest::DatabasePath() const
{
    return GetDatabaseFolder() + QStringLiteral("/kivo.dat");
}

void DatabaseTest::WriteBytes(const QString& path, const QByteArray& bytes) const
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

void DatabaseTest::WriteDatabaseNotation(const QString& path, const QString& notation) const
{
    WriteBytes(path, DbFileBytes(DbTextFromNotation(notation)));
}

QByteArray DatabaseTest::ReadBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened and an empty file both give an empty array.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void DatabaseTest::WritePicture(const QString& path) const
{
    // The bytes depend on the file name alone: pictures of the same name in two folders are equal,
    // those of different names differ.
    WriteBytes(path, "\xFF\xD8 picture " + QFileInfo(path).fileName().toUtf8());
}

void DatabaseTest::BuildSmallStore()
{
    MovieStore& s = Store();
    // Custom entries are set at chosen positions with gaps between them, so a writer that closed
    // the gaps would shift their numbers.
    s.customGenres[3] = QStringLiteral("Anime");
    s.customServices[0] = QStringLiteral("MyFlix");
    s.customServices[5] = QStringLiteral("Tape");
    AddCollection(QStringLiteral("Bond"), 999999, QStringLiteral("007"));
    AddCollection(QStringLiteral("Trilogy"), 999998);
    // Leaves the second collection without a sort name, beside a first one that has its own.
    s.collectionSortNames[1].clear();
    for (auto [name, id, color] : {std::tuple{QStringLiteral("Favourite"), 1u, 255u},
                                   std::tuple{QStringLiteral("To \"watch\""), 2u, 0u}}) {
        s.tagNames.append(name);
        s.tagIds.append(id);
        s.tagColors.append(color);
    }
    // One actor with an "nm" key, one without a key and one with an "x" key. The order matters, as
    // cast lists refer to these positions.
    for (auto [name, key] : {std::pair{QStringLiteral("Actor A"), QStringLiteral("nm0000001")},
                             std::pair{QStringLiteral("Actor B"), QString()},
                             std::pair{QStringLiteral("Voice C"), QStringLiteral("x000003")}}) {
        s.actorNames.append(name);
        s.actorKeys.append(key);
    }
    s.directorNames.append(QStringLiteral("Dir One"));
    s.directorNames.append(QString());
    s.composerNames.append(QStringLiteral("Comp"));

    const int m = AddMovie(QStringLiteral("The Movie"));
    s.alsoKnownAs[m] = QStringLiteral("#LOriginal");
    s.studio[m] = QStringLiteral("Studio X");
    // The collection is named by its id, that of "Bond", while directors, composers and cast name
    // people by list index.
    s.collectionId[m] = 999999;
    s.year[m] = QStringLiteral("2003");
    s.directors[m] = QStringLiteral("0");
    s.runningTime[m] = 125;
    s.country[m] = QStringLiteral("US");
    s.videoFormat[m] = 20103;
    s.aspectRatio[m] = 5;
    s.resolution[m] = QStringLiteral("1920×1080 (BLURAY)");
    s.location[m] = QStringLiteral("C:\\Movies\\x.mkv");
    s.version[m] = 17;
    s.flags[m] = 772;
    s.discCount[m] = 2;
    s.colorAndFrameRate[m] = 301;
    s.videoSystem[m] = 1;
    s.region[m] = 2;
    s.movieId[m] = 17;
    s.composers[m] = QStringLiteral("0");
    s.genres[m] = QStringLiteral("DA");
    s.imdbId[m] = QStringLiteral("1234567");
    s.top250[m] = 5;
    s.dateAdded[m] = QStringLiteral("20230115");
    s.certification[m] = QStringLiteral("PG-13");
    s.season[m] = QStringLiteral("1");
    s.price[m] = 1999;
    s.trailer[m] = QStringLiteral("https://t.example/v");
    s.lastPlayed[m] = QStringLiteral("20230201");
    s.tmdbId[m] = QStringLiteral("550");
    s.audioFormats[m] = QStringLiteral("cL");
    s.audioLanguages[m] = QStringLiteral("EG");
    s.customNumber[m] = QStringLiteral("A-7");
    s.awards[m] = QStringLiteral("O0305G01B00");
    // Actor 0 in person and actor 2 as a voice: 10000001 less the voice offset 9999999 is 2. The
    // characters below follow the same order.
    s.cast[m] = QStringLiteral("0,10000001");
    s.characters[m] = QStringLiteral("Hero|Voice");
    s.plot[m] = QStringLiteral("Line one\r\nLine two");
    s.tagline[m] = QStringLiteral("Big [fun]");
    s.tags[m] = QStringLiteral("1,2");
    s.loan[m] = QStringLiteral("Bob/20230301");
    s.imdbRating[m] = 75;
    s.userRating[m] = 80;
    s.medium[m] = 3;
    s.caseType[m] = 2;
    s.source[m] = 100013;
    s.features[m] = 0x108;
    s.spokenLanguages[m] = QStringLiteral("E");
    s.subtitleLanguages[m] = QStringLiteral("EG");
    s.imdbVotes[m] = 12345;
    s.fileSize[m] = 4096;
    s.scores[m] = 85072081;
    s.eanUpc[m] = QStringLiteral("012345678905");
    s.customField1[m] = QStringLiteral("Shelf 3");
    s.extraText[m] = QStringLiteral("never saved");

    // A slot without title and with id 0 stands between used ones, so a slot number cannot be
    // derived from the movie id.
    const int free = AddMovie(QString());
    s.movieId[free] = 0;

    // Adds a record and overwrites the fields that a new record may have filled, so that these
    // records differ in little but title, id and resolution.
    const auto plain = [&s, this](const QString& title, quint32 id, const QString& resolution) {
        const int i = AddMovie(title);
        s.movieId[i] = id;
        s.resolution[i] = resolution;
        s.dateAdded[i] = QStringLiteral("20240101");
        s.videoFormat[i] = kNotSet;
        s.aspectRatio[i] = kNotSet;
        s.medium[i] = 0;
        s.caseType[i] = 0;
        s.source[i] = 0;
        s.features[i] = 0;
        s.flags[i] = 0;
        s.region[i] = 0;
        s.videoSystem[i] = 0;
        s.audioFormats[i].clear();
        s.audioLanguages[i].clear();
        s.spokenLanguages[i].clear();
        s.subtitleLanguages[i].clear();
        s.cast[i] = QStringLiteral("-1");
        return i;
    };
    // Quotes, braces and brackets are also the signs of the file's own structure, so this title
    // shows whether they are kept apart.
    plain(QStringLiteral("He said \"Hi\" {x} [y]"), 18, QStringLiteral("1080P"));
    // The resolution differs from that of the record before only in the case of its last letter.
    const int hash = plain(QStringLiteral("#"), 19, QStringLiteral("1080p"));
    s.medium[hash] = 40;
    s.caseType[hash] = 2;
}
