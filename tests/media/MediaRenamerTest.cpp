// The media renamer: the template's tags from a record, one-pass filling,
// the plain-name rules, part numbers, collisions, companions that follow
// and never replace, skipped entries, failures in the log, and the
// no-replace rename underneath.
#include "media/MediaRenamer.h"

#include "app/AppSettings.h"
#include "collection/MovieStore.h"
#include "platform/RenameNoReplace.h"
#include "tests/collection/support/StoreTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace {

// Empty values matter most here: the parentheses, the comma and the blanks before the last two
// tags each have to vanish when their value does.
const QString kDefaultFormat = QStringLiteral("%T (%C, %Y) %V %3");

// Fixture for the renamer tests. Records live in the shared store and files in the temporary tree,
// so a test checks a rename from both sides: what the folder holds and what the record says. Log
// lines from both rename helpers gather in one list.
class MediaRenamerTest : public StoreTest
{
protected:
    void TearDown() override
    {
        // The rename step is held outside the fixture, so one installed by a test would stay for
        // the next. One of them also captures this fixture and would then point at a destroyed
        // object.
        SetMediaRenameStep({});
        StoreTest::TearDown();
    }

    // A movie with a media file written into the tree (when file is set).
    int Movie(const QString& title, const QString& file, const QByteArray& bytes = "video")
    {
        // With an empty file name the record gets no location and nothing is written. Tests use
        // this when they set the location themselves or want a record without one.
        const int movie = AddMovie(title);
        if (!file.isEmpty()) {
            tree->writeFile(file, bytes);
            Store().location[movie] = tree->path(file);
        }
        return movie;
    }

    // Every field that a tag reads, filled.
    int FullMovie()
    {
        MovieStore& s = Store();
        s.directorNames = {QStringLiteral("Ridley Scott"), QStringLiteral("Jane Doe")};
        // The id has to equal the collectionId given to the movie below, since that is how %G
        // finds the collection's name.
        AddCollection(QStringLiteral("Alien Collection"), 8091);
        const int movie = Movie(QStringLiteral("Film"), QString());
        // Indexes into directorNames, not names: "0,1" comes out as "Ridley Scott, Jane Doe" for
        // %D.
        s.directors[movie] = QStringLiteral("0,1");
        s.alsoKnownAs[movie] = QStringLiteral("Other Title");
        s.year[movie] = QStringLiteral("2009");
        s.country[movie] = QStringLiteral("USA");
        // Zero is a real edition, shown as UNRATED by %V. No edition is kNone.
        s.version[movie] = 0;
        s.imdbId[movie] = QStringLiteral("0123456");
        s.tmdbId[movie] = QStringLiteral("603");
        s.resolution[movie] = QStringLiteral("1920x1080");
        s.certification[movie] = QStringLiteral("PG-13");
        // With this value %W gives "Seen"; with flags at 0 it gives nothing.
        s.flags[movie] = 256;
        s.features[movie] = 8;
        // Stored as a code; %A turns it into "Dolby Digital 5.1".
        s.audioFormats[movie] = QStringLiteral("cf");
        s.collectionId[movie] = 8091;
        s.source[movie] = 100009;
        Settings().NumberDisplayMode = 1;
        return movie;
    }

    // Renames one file from a freshly read record and returns its new full path, or an empty
    // string when the renamer refuses. Tests that check the record's location go through RenameAll
    // instead.
    QString Rename(int movie, const QString& format)
    {
        return RenameOneMediaFile(ReadMediaRenameInput(movie), format, [this](const QString& line) { log << line; });
    }
    // Returns how many movies were renamed. Companions don't count, nor do entries that were
    // skipped, failed or already had the right name.
    int RenameAll(const QVector<int>& movies, const QString& format)
    {
        return RenameMediaFiles(movies, format, [this](const QString& line) { log << line; });
    }

    // Sorted by name, so the expected lists have a fixed order: "Film (1).avi" comes before
    // "Film.avi" because a blank sorts before a dot. Folders are left out.
    QStringList Files(const QString& folder) const
    {
        return QDir(tree->path(folder)).entryList(QDir::Files, QDir::Name);
    }

    // Neither helper empties this, so a test that renames twice clears it in between before it
    // checks lines by index.
    QStringList log;
};

// Each row passes through both stages: FillRenameTemplate puts the values in, then PlainRenameName
// drops what a file name may not hold. "%T: %Y?" loses its colon and question mark and ends as
// "Film 2009". An unknown tag such as %X leaves its letter but not its percent sign.
TEST_F(MediaRenamerTest, TemplateResults)
{
    const int movie = FullMovie();
    const MediaRenameInput input = ReadMediaRenameInput(movie);
    const struct {
        const char* format;
        const char* name;
    } cases[] = {
        {"%T (%C, %Y) %V %3", "Film (United States, 2009) UNRATED 3D"},
        {"%t - %y", "Film - 2009"},
        {"%D", "Ridley Scott, Jane Doe"},
        {"%N. %L", "1. Other Title"},
        {"tt%I tmdb%M", "tt0123456 tmdb603"},
        {"%R %F", "1920x1080 PG-13"},
        {"%W %A", "Seen Dolby Digital 5.1"},
        {"%G [%S]", "Alien Collection [BluRay Disc]"},
        {"%O", "film.orig"},
        {"%T: %Y?", "Film 2009"},
        {"%X 100% %", "X 100"},
        {"%%T", "Film"},
        {"  %T  ", "Film"},
    };
    for (const auto& row : cases) {
        // The last argument is the text for %O, the original name. It is passed in separately
        // because it isn't among the tag values.
        const QString filled =
            FillRenameTemplate(QString::fromUtf8(row.format), input.tags, QStringLiteral("film.orig"));
        EXPECT_EQ(PlainRenameName(filled), QString::fromUtf8(row.name)) << row.format;
    }

    // Without the 3D feature, an edition, a source or an audio stream the
    // tags are empty and the trailing blanks go.
    MovieStore& s = Store();
    s.features[movie] = 0;
    // Must be kNone, as 0 would still give UNRATED. For the source below, 0 does mean none.
    s.version[movie] = kNone;
    s.source[movie] = 0;
    s.audioFormats[movie].clear();
    s.flags[movie] = 0;
    // Read again after the store was changed, so that the tags show the emptied fields.
    const RenameTagValues bare = ReadMediaRenameInput(movie).tags;
    EXPECT_EQ(PlainRenameName(FillRenameTemplate(kDefaultFormat, bare, {})), "Film (United States, 2009)");
    // Four tags with nothing between them: only the title has a value, so nothing else may appear
    // in the name.
    EXPECT_EQ(PlainRenameName(FillRenameTemplate(QStringLiteral("%T%S%A%W"), bare, {})), "Film");
}

// Separators belong to the values beside them. With no country, "(%C, %Y)" loses the comma but
// keeps its parentheses around 2008; with no year either, the parentheses go too. "%T%C%Y" has no
// separators, so none is invented and the result is "Dark Harbor2008".
TEST_F(MediaRenamerTest, AnEmptyValueTakesItsSeparatorsAlong)
{
    const struct {
        const char* format;
        const char* title;
        const char* country;
        const char* year;
        const char* name;
    } cases[] = {
        {"%T (%C, %Y) %V %3", "Dark Harbor", "", "2008", "Dark Harbor (2008)"},
        {"%T (%C, %Y) %V %3", "Dark Harbor", "Canada", "", "Dark Harbor (Canada)"},
        {"%T (%C, %Y) %V %3", "Dark Harbor", "", "", "Dark Harbor"},
        {"%T (%C, %Y) %V %3", "Dark Harbor", "Canada", "2008", "Dark Harbor (Canada, 2008)"},
        {"%T - %C - %Y", "Dark Harbor", "", "2008", "Dark Harbor - 2008"},
        {"%C - %T", "Dark Harbor", "", "2008", "Dark Harbor"},
        {"%T [%C] %Y", "Dark Harbor", "", "2008", "Dark Harbor 2008"},
        {"%T %C(%Y)", "Dark Harbor", "", "2008", "Dark Harbor (2008)"},
        {"%T%C%Y", "Dark Harbor", "", "2008", "Dark Harbor2008"},
        // Only the template's own separators go, never a value's.
        {"%T %C", "Dr. No -", "", "", "Dr. No -"},
        {"%C, %T.", "Dr. No", "", "", "Dr. No."},
    };
    for (const auto& c : cases) {
        // Built by hand without a record, so each row controls exactly which values are empty;
        // tags not set here stay empty.
        RenameTagValues tags;
        tags.title = QString::fromUtf8(c.title);
        tags.country = QString::fromUtf8(c.country);
        tags.year = QString::fromUtf8(c.year);
        EXPECT_EQ(PlainRenameName(FillRenameTemplate(QString::fromUtf8(c.format), tags, {})), QString::fromUtf8(c.name))
            << c.format << " / " << c.title << " / " << c.country << " / " << c.year;
    }
}

TEST_F(MediaRenamerTest, TheCoverBesideTheMediaIsRenamedWithItAndTheUsersFilesStay)
{
    // A movie without a country, in a real folder with its companions, a
    // file of the user's own and a link to a file outside.
    const int movie = Movie(QStringLiteral("Dark Harbor"), QStringLiteral("M/dark.harbor.mkv"));
    // Only the year is set. The missing country makes the default format give "Dark Harbor
    // (2008)".
    Store().year[movie] = QStringLiteral("2008");
    tree->writeFile(QStringLiteral("M/dark.harbor.jpg"), "cover");
    tree->writeFile(QStringLiteral("M/dark.harbor.nfo"), "nfo");
    // Starts with the media file's base name but isn't equal to it, so it must not be taken for a
    // companion.
    tree->writeFile(QStringLiteral("M/dark.harbor notes.txt"), "mine");
    tree->writeFile(QStringLiteral("outside/poster.jpg"), "outside");
    // An assertion, because the link checks at the end mean nothing if the link could not be made.
    ASSERT_TRUE(QFile::link(tree->path(QStringLiteral("outside/poster.jpg")), tree->path(QStringLiteral("M/poster.jpg"))));

    // One, although three files move: the cover and the .nfo follow the movie without being
    // counted.
    EXPECT_EQ(RenameAll({movie}, kDefaultFormat), 1);
    EXPECT_EQ(Store().location[movie], tree->path(QStringLiteral("M/Dark Harbor (2008).mkv")));
    // QDir::System also lists links whose target is gone, so a broken poster.jpg would still show
    // up here instead of silently dropping out.
    EXPECT_EQ(QDir(tree->path(QStringLiteral("M"))).entryList(QDir::Files | QDir::System, QDir::Name),
              QStringList({"Dark Harbor (2008).jpg", "Dark Harbor (2008).mkv", "Dark Harbor (2008).nfo",
                           "dark.harbor notes.txt", "poster.jpg"}));
    EXPECT_EQ(tree->readFile(QStringLiteral("M/Dark Harbor (2008).jpg")), "cover");
    EXPECT_EQ(tree->readFile(QStringLiteral("M/dark.harbor notes.txt")), "mine");
    EXPECT_TRUE(QFileInfo(tree->path(QStringLiteral("M/poster.jpg"))).isSymLink());
    EXPECT_EQ(tree->readFile(QStringLiteral("outside/poster.jpg")), "outside");
}

// Values may hold text that looks like a tag. The template is walked once, so the title's "%y"
// doesn't become 1968 and the country "%D" doesn't become Norman. Filling tag after tag over the
// whole string would fail here.
TEST_F(MediaRenamerTest, InsertedTextIsNeverFilledAgain)
{
    RenameTagValues tags;
    tags.title = QStringLiteral("The %y Affair %T");
    tags.year = QStringLiteral("1968");
    tags.country = QStringLiteral("%D");
    tags.directors = QStringLiteral("Norman");
    EXPECT_EQ(FillRenameTemplate(QStringLiteral("%T %Y %C"), tags, QStringLiteral("%t")), "The %y Affair %T 1968 %D");
    EXPECT_EQ(FillRenameTemplate(QStringLiteral("%O"), tags, QStringLiteral("a %t b")), "a %t b");
}

// Forbidden characters are dropped, not replaced, and a result that is empty, "." or ".." becomes
// empty, which callers treat as unusable. Without its slashes "../../etc/passwd" is the single
// name "....etcpasswd". Three dots are kept, as only one or two name a folder.
TEST_F(MediaRenamerTest, PlainNameRules)
{
    const struct {
        const char* filled;
        const char* name;
    } cases[] = {
        {"", ""},
        {".", ""},
        {"..", ""},
        {" .. ", ""},
        {"::", ""},
        {"../../etc/passwd", "....etcpasswd"},
        {"a\tb\nc\x7f", "abc"},
        {"Who? Me* \"Yes\" <1|2>", "Who Me Yes 12"},
        {"...", "..."},
        {".hidden", ".hidden"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(PlainRenameName(QString::fromUtf8(row.filled)), QString::fromUtf8(row.name)) << row.filled;

    // Cut at whole characters, never inside a pair of surrogates.
    const QString accents(200, QChar(0xE9));
    // Each of these letters takes two bytes in UTF-8, so 127 of them fit into 255 bytes and use
    // 254. The odd byte is left unused.
    EXPECT_EQ(CutToUtf8Bytes(accents, 255).toUtf8().size(), 254);
    const QString clefs = QString::fromUtf8("\xF0\x9D\x84\x9E").repeated(10);
    // Each clef is four bytes in UTF-8 and two QChars in the string. Ten bytes hold two whole
    // clefs, and the remaining two bytes stay free.
    EXPECT_EQ(CutToUtf8Bytes(clefs, 10), QString::fromUtf8("\xF0\x9D\x84\x9E").repeated(2));
    // Four bytes would be "abc " with its blank; the blank that the cut leaves at the end goes as
    // well.
    EXPECT_EQ(CutToUtf8Bytes(QStringLiteral("abc def"), 4), "abc");
}

// The part comes from "cd" or "disc" followed by a digit, in upper or lower case. Zero means no
// part, which is also the answer for "cd4".
TEST_F(MediaRenamerTest, PartNumbers)
{
    const struct {
        const char* file;
        int part;
    } cases[] = {
        {"film-cd2.avi", 2}, {"Disc1 part.avi", 1}, {"FILM.CD3.avi", 3}, {"film-disc2.mkv", 2},
        {"film.avi", 0},     {"film-cd4.avi", 0},
    };
    for (const auto& row : cases)
        EXPECT_EQ(MediaPartNumber(QString::fromUtf8(row.file)), row.part) << row.file;

    const int second = Movie(QStringLiteral("Film"), QStringLiteral("M/film-cd2.avi"));
    const int first = Movie(QStringLiteral("Film"), QStringLiteral("M/Disc1 part.avi"));
    // The second part is passed first on purpose: the number must come from the old file name, not
    // from the order of the list. Both have the same title, yet they don't collide, as the part is
    // added to the name before a free one is sought.
    EXPECT_EQ(RenameAll({second, first}, QStringLiteral("%T")), 2);
    EXPECT_EQ(Files(QStringLiteral("M")), QStringList({"Film - CD1.avi", "Film - CD2.avi"}));
}

TEST_F(MediaRenamerTest, RenamesTheFileAndTheRecord)
{
    const int movie = FullMovie();
    tree->writeFile(QStringLiteral("M/film.mkv"), "video");
    const QString old = tree->path(QStringLiteral("M/film.mkv"));
    // FullMovie gives the record no media file, so the test writes one and sets the location
    // itself.
    Store().location[movie] = old;

    EXPECT_EQ(RenameAll({movie}, kDefaultFormat), 1);
    const QString name = QStringLiteral("Film (United States, 2009) UNRATED 3D.mkv");
    EXPECT_EQ(Files(QStringLiteral("M")), QStringList({name}));
    EXPECT_EQ(tree->readFile(QStringLiteral("M/") + name), "video");
    EXPECT_EQ(Store().location[movie], tree->path(QStringLiteral("M/") + name));
    EXPECT_EQ(DatabaseModified, 1);
    // The line gives the old file with its full path but the new one by name only. Each entry that
    // is logged is followed by an empty line.
    EXPECT_EQ(log, QStringList({QStringLiteral("Renamed %1 to %2...").arg(old, name), QString()}));
}

TEST_F(MediaRenamerTest, CollisionsGetNumberedSuffixes)
{
    const int a = Movie(QStringLiteral("Film"), QStringLiteral("M/a.avi"), "a");
    const int b = Movie(QStringLiteral("Film"), QStringLiteral("M/b.avi"), "b");
    const int c = Movie(QStringLiteral("Film"), QStringLiteral("M/c.avi"), "c");
    // Names go out in list order: a takes "Film.avi", b finds it taken and gets " (1)", c gets "
    // (2)". Changing the order of the list would change who gets which name.
    EXPECT_EQ(RenameAll({a, b, c}, QStringLiteral("%T")), 3);
    EXPECT_EQ(Files(QStringLiteral("M")), QStringList({"Film (1).avi", "Film (2).avi", "Film.avi"}));
    EXPECT_EQ(tree->readFile(QStringLiteral("M/Film.avi")), "a");
    EXPECT_EQ(tree->readFile(QStringLiteral("M/Film (1).avi")), "b");
    EXPECT_EQ(Store().location[c], tree->path(QStringLiteral("M/Film (2).avi")));

    // Run again: each file already has a name of its own and stays.
    log.clear();
    // Cleared so that the check below shows what the second run did, not the first.
    DatabaseModified = 0;
    // A movie's own file doesn't count as a collision. For b, "Film.avi" is taken and "Film
    // (1).avi" is its own, so it stays; otherwise each run would push the numbers up.
    EXPECT_EQ(RenameAll({a, b, c}, QStringLiteral("%T")), 0);
    EXPECT_EQ(Files(QStringLiteral("M")), QStringList({"Film (1).avi", "Film (2).avi", "Film.avi"}));
    const QString fine = QStringLiteral(" is already fine: Skipping...");
    EXPECT_EQ(log.value(0), tree->path(QStringLiteral("M/Film.avi")) + fine);
    // Index 2, because the empty line after the first movie's message is at 1.
    EXPECT_EQ(log.value(2), tree->path(QStringLiteral("M/Film (1).avi")) + fine);
    EXPECT_EQ(DatabaseModified, 0);

    // A folder of the new name is not replaced either.
    QDir().mkpath(tree->path(QStringLiteral("N/Film.mkv")));
    const int d = Movie(QStringLiteral("Film"), QStringLiteral("N/d.mkv"));
    // The check for a free name has to look for anything at that path, not just files, or the
    // folder would be missed.
    EXPECT_EQ(Rename(d, QStringLiteral("%T")), tree->path(QStringLiteral("N/Film (1).mkv")));
}

// The suffix is chosen once for the movie and its companions together, so players can still match
// them by base name. "Film.avi" is taken, so all of them get " (1)". A .sub file is not among the
// companions and keeps its name.
TEST_F(MediaRenamerTest, CompanionsFollowWithTheSameSuffix)
{
    const int movie = Movie(QStringLiteral("Film"), QStringLiteral("M/old.avi"));
    tree->writeFile(QStringLiteral("M/old.nfo"), "nfo");
    tree->writeFile(QStringLiteral("M/old.srt"), "srt");
    tree->writeFile(QStringLiteral("M/old.ssa"), "ssa");
    tree->writeFile(QStringLiteral("M/old.sub"), "sub");
    tree->writeFile(QStringLiteral("M/Film.avi"), "other");

    EXPECT_EQ(Rename(movie, QStringLiteral("%T")), tree->path(QStringLiteral("M/Film (1).avi")));
    EXPECT_EQ(Files(QStringLiteral("M")),
              QStringList({"Film (1).avi", "Film (1).nfo", "Film (1).srt", "Film (1).ssa", "Film.avi", "old.sub"}));
    EXPECT_EQ(tree->readFile(QStringLiteral("M/Film (1).srt")), "srt");
    EXPECT_EQ(tree->readFile(QStringLiteral("M/Film.avi")), "other");
}

TEST_F(MediaRenamerTest, UnrelatedFileAtACompanionsTargetIsNeverReplaced)
{
    // "Film.srt" belongs to no movie here; the free "Film.avi" alone is not
    // enough, so the movie and its subtitles take " (1)".
    const int movie = Movie(QStringLiteral("Film"), QStringLiteral("M/old.avi"));
    tree->writeFile(QStringLiteral("M/old.srt"), "mine");
    tree->writeFile(QStringLiteral("M/Film.srt"), "unrelated");
    // Doesn't block " (1)": the movie has no .nfo of its own, so only the .avi and .srt names need
    // to be free.
    tree->writeFile(QStringLiteral("M/Film (1).nfo"), "unrelated nfo");

    EXPECT_EQ(Rename(movie, QStringLiteral("%T")), tree->path(QStringLiteral("M/Film (1).avi")));
    EXPECT_EQ(tree->readFile(QStringLiteral("M/Film.srt")), "unrelated");
    EXPECT_EQ(tree->readFile(QStringLiteral("M/Film (1).srt")), "mine");
    EXPECT_EQ(tree->readFile(QStringLiteral("M/Film (1).nfo")), "unrelated nfo");

    // A companion's target taken between the choice and the rename: the
    // rename refuses it and the log says so.
    const int other = Movie(QStringLiteral("Other"), QStringLiteral("P/x.avi"));
    tree->writeFile(QStringLiteral("P/x.nfo"), "mine");
    // Stands in for the real rename to create the conflict at the last moment, after the target
    // was judged free. It then calls the real function, so the refusal comes from the file system
    // and not from the test.
    SetMediaRenameStep([this](const QString& source, const QString& target) {
        if (target.endsWith(QLatin1String(".nfo")))
            tree->writeFile(QStringLiteral("P/Other.nfo"), "arrived");
        return RenameNoReplace(source, target);
    });
    log.clear();
    // The movie is still renamed and its new path returned; a companion that can't follow doesn't
    // undo or stop it.
    EXPECT_EQ(Rename(other, QStringLiteral("%T")), tree->path(QStringLiteral("P/Other.avi")));
    EXPECT_EQ(tree->readFile(QStringLiteral("P/Other.nfo")), "arrived");
    EXPECT_EQ(tree->readFile(QStringLiteral("P/x.nfo")), "mine");
    // The companion's error is logged before the movie's own "Renamed" line, hence index 0 here
    // and 1 below.
    EXPECT_TRUE(log.value(0).startsWith(QStringLiteral("ERROR: Unable to rename '%1'").arg(tree->path("P/x.nfo"))))
        << log.join('\n').toStdString();
    EXPECT_TRUE(log.value(1).startsWith(QStringLiteral("Renamed ")));
}

TEST_F(MediaRenamerTest, UnusableNamesAreRefused)
{
    MovieStore& s = Store();
    const int movie = Movie(QStringLiteral("Film"), QStringLiteral("M/film.avi"));
    // "%Y" and " %C " are in the list because this movie has no year and no country, so they fill
    // to nothing.
    for (const char* format : {"", ".", "..", "%Y", " %C ", "::", "%3.."}) {
        // Emptied for each format, so that index 0 is the message of this format and not of the
        // one before.
        log.clear();
        EXPECT_TRUE(Rename(movie, QString::fromUtf8(format)).isEmpty()) << format;
        EXPECT_EQ(log.value(0), QStringLiteral("ERROR: The format gives no usable file name for '%1': Skipping...")
                                    .arg(s.location[movie]))
            << format;
    }
    EXPECT_EQ(Files(QStringLiteral("M")), QStringList({"film.avi"}));
}

TEST_F(MediaRenamerTest, NamesStayPlainAndWithin255Bytes)
{
    const int escaping = Movie(QStringLiteral("../../x"), QStringLiteral("M/a/film.avi"));
    // The slashes are dropped from the title, so the file stays in M/a instead of moving two
    // folders up.
    EXPECT_EQ(Rename(escaping, QStringLiteral("%T")), tree->path(QStringLiteral("M/a/....x.avi")));

    // 300 letters of two bytes each make 600 bytes, far above the limit of 255 for one name.
    const QString longTitle(300, QChar(0xE9));
    const int movie = Movie(longTitle, QStringLiteral("L/film.mkv"));
    tree->writeFile(QStringLiteral("L/film.nfo"), "nfo");
    tree->writeFile(QStringLiteral("L/other.mkv"), "other");
    const int second = Movie(longTitle, QStringLiteral("L/other.mkv"));
    EXPECT_EQ(RenameAll({movie, second}, QStringLiteral("%T")), 2);
    const QStringList files = Files(QStringLiteral("L"));
    // Two movies and one .nfo. If the cut had removed the suffix, the two movies would have ended
    // up with the same name.
    ASSERT_EQ(files.size(), 3);
    for (const QString& file : files)
        EXPECT_LE(file.toUtf8().size(), 255) << file.toStdString();
    // The extension is kept and the title pays for it: 255 less 4 bytes for ".mkv" leaves 251,
    // which holds 125 letters. The name is 254 bytes long.
    EXPECT_TRUE(files.contains(QString(125, QChar(0xE9)) + QStringLiteral(".mkv")));
    EXPECT_TRUE(files.contains(QString(125, QChar(0xE9)) + QStringLiteral(".nfo")));
    // The suffix takes another 4 bytes: 247 are left, enough for 123 letters. The cut is therefore
    // made anew for each suffix.
    EXPECT_TRUE(files.contains(QString(123, QChar(0xE9)) + QStringLiteral(" (1).mkv")));
}

TEST_F(MediaRenamerTest, SkippedEntriesAreLogged)
{
    MovieStore& s = Store();
    const int missing = Movie(QStringLiteral("Gone"), QString());
    s.location[missing] = tree->path(QStringLiteral("M/gone.avi"));
    // This file and the one below do exist, so they are skipped because of their disc structure
    // and not as missing.
    const int dvd = Movie(QStringLiteral("Disc Film"), QStringLiteral("D/VIDEO_TS/VIDEO_TS.IFO"));
    const int bluray = Movie(QStringLiteral("Blu Film"), QStringLiteral("B/BDMV/index.bdmv"));
    const int folder = Movie(QStringLiteral("Series"), QString());
    QDir().mkpath(tree->path(QStringLiteral("S")));
    s.location[folder] = tree->path(QStringLiteral("S"));
    const int empty = Movie(QStringLiteral("Nowhere"), QString());
    const int windows = Movie(QStringLiteral("Drive"), QString());
    // A path with a drive letter and backslashes is reported as missing, exactly as stored.
    s.location[windows] = QStringLiteral("D:\\M\\film.mkv");

    EXPECT_EQ(RenameAll({missing, dvd, bluray, folder, empty, windows}, QStringLiteral("%T")), 0);
    // Six movies but only four messages: the folder and the empty location are passed over without
    // a line, not even an empty one.
    EXPECT_EQ(log, QStringList({
                       QStringLiteral("ERROR: File '%1' does not exist.").arg(s.location[missing]),
                       QString(),
                       QStringLiteral("INFO: Skipping DVD or BluRay file structure for movie 'Disc Film'."),
                       QString(),
                       QStringLiteral("INFO: Skipping DVD or BluRay file structure for movie 'Blu Film'."),
                       QString(),
                       QStringLiteral("ERROR: File 'D:\\M\\film.mkv' does not exist."),
                       QString(),
                   }));
    EXPECT_EQ(DatabaseModified, 0);
}

TEST_F(MediaRenamerTest, FailedRenamesAreLoggedAndKeepTheRecord)
{
    const int movie = Movie(QStringLiteral("Film"), QStringLiteral("M/old.avi"));
    const QString old = Store().location[movie];
    // Fails without touching the disk, so the test doesn't depend on folder permissions, which
    // would not stop a test run as root.
    SetMediaRenameStep([](const QString&, const QString&) { return EACCES; });
    EXPECT_EQ(RenameAll({movie}, QStringLiteral("%T")), 0);
    EXPECT_EQ(Store().location[movie], old);
    EXPECT_EQ(DatabaseModified, 0);
    // The message and its empty line. An assertion, since the checks below index into the list.
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log[0].startsWith(QStringLiteral("ERROR: Unable to rename '%1' to 'Film.avi': ").arg(old)));
    // Longer than the fixed part, so some reason follows the colon; its wording comes from the
    // system and is not compared.
    EXPECT_GT(log[0].size(), QStringLiteral("ERROR: Unable to rename '%1' to 'Film.avi': ").arg(old).size());
    EXPECT_EQ(Files(QStringLiteral("M")), QStringList({"old.avi"}));
}

// RenameNoReplace returns 0 or an errno value. A plain POSIX rename would replace "b" without a
// word, so EEXIST is the point here, and it is expected for a folder at the target as well.
TEST_F(MediaRenamerTest, NoReplaceRename)
{
    tree->writeFile(QStringLiteral("a"), "A");
    tree->writeFile(QStringLiteral("b"), "B");
    QDir().mkpath(tree->path(QStringLiteral("dir")));
    EXPECT_EQ(RenameNoReplace(tree->path("a"), tree->path("b")), EEXIST);
    EXPECT_EQ(RenameNoReplace(tree->path("a"), tree->path("dir")), EEXIST);
    EXPECT_EQ(tree->readFile(QStringLiteral("b")), "B");
    // Works only if the two refused calls left "a" in place; its content is checked under the new
    // name below.
    EXPECT_EQ(RenameNoReplace(tree->path("a"), tree->path("c")), 0);
    EXPECT_FALSE(QFile::exists(tree->path("a")));
    EXPECT_EQ(tree->readFile(QStringLiteral("c")), "A");
    EXPECT_EQ(RenameNoReplace(tree->path("missing"), tree->path("d")), ENOENT);
}

} // namespace
