/*
 * Builds one fixed collection in the global store and draws the pictures that belong to it. The
 * store keeps a movie as one entry in each of many parallel columns, so the slots are appended
 * first and then filled by their HtmlFixture index. Collections, tags and actors live in lists of
 * their own, which the movies refer to by id or by position. Ids are given out before the pictures
 * are written, because the cover file names are made from them.
 */
#include "tests/exchange/support/HtmlSiteFixture.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "collection/MovieFiles.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>

using namespace HtmlFixture;

namespace {

// Creates the missing folders, then saves a plain coloured picture with a white frame 10 pixels
// inside its edge. A new QImage holds undefined pixels until it is filled.
void WriteJpeg(const QString& path, int width, int height, QColor colour)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(colour);
    QPainter painter(&image);
    painter.setPen(Qt::white);
    painter.drawRect(10, 10, width - 20, height - 20);
    // Painting has to end before the image is saved, while nothing draws on it any more.
    painter.end();
    image.save(path, "JPG", 85);
}

// Names and keys are parallel lists, so both grow together. The returned position is what a
// movie's cast text refers to.
int AddActor(const QString& name, const QString& key)
{
    MovieStore& s = Store();
    s.actorNames.append(name);
    s.actorKeys.append(key);
    return s.actorNames.size() - 1;
}

} // namespace

void BuildHtmlFixtureCollection()
{
    ClearAllRecords();
    MovieStore& s = Store();
    // The slots must come out as 0 to 6, since the enum values index them below. Clearing the date
    // leaves only the three movies that get one further down with a date.
    for (int i = 0; i < SlotCount; ++i)
        s.dateAdded[AppendDefaultRecord()].clear();
    // The four collection lists are parallel too. Movies refer to the id 7 and not to the position
    // in the list.
    s.collectionNames.append(QStringLiteral("Crime & <Time>"));
    s.collectionSortNames.append(QStringLiteral("Crime & <Time>"));
    s.collectionIds.append(7);
    s.collectionWatchedCache.append(kNone);
    s.tagNames.append(QStringLiteral("Must <see>"));
    s.tagIds.append(3);
    s.tagColors.append(0);

    const int hanks = AddActor(QStringLiteral("Tom \"T\" Hanks"), QStringLiteral("nm0000158"));
    const int allen = AddActor(QStringLiteral("Tim Allen"), QStringLiteral("tmdb-12898"));
    // As a file name this key would climb out of the actors folder; no photo is written for it.
    const int evil = AddActor(QStringLiteral("Eve <Il>"), QStringLiteral("../evil"));

    s.title[TomJerry] = QStringLiteral("Tom & Jerry <b>\"Live\"</b>");
    s.year[TomJerry] = QStringLiteral("1999");
    s.genres[TomJerry] = QStringLiteral("KC");
    s.flags[TomJerry] = 32 | 4;
    s.comments[TomJerry] = QStringLiteral("<script>alert(1)</script>\r\nSecond line & more");
    // Words in the shape of template markers have to reach the page as plain text, without being
    // filled in.
    s.plot[TomJerry] = QStringLiteral("Cat & mouse #TITLE# #LOCATION#");
    s.dateAdded[TomJerry] = QStringLiteral("20240101");
    // Tag 3 exists, 99 has no entry in the tag list.
    s.tags[TomJerry] = QStringLiteral("3,99");

    s.title[Elan] = QStringLiteral("\u00C9lan \U0001F600 Vital");
    s.year[Elan] = QStringLiteral("2005");
    s.genres[Elan] = QStringLiteral("D");
    s.flags[Elan] = 32;
    s.dateAdded[Elan] = QStringLiteral("20240301");
    s.imdbRating[Elan] = 75;

    s.title[Monkeys] = QStringLiteral("12 Monkeys");
    s.year[Monkeys] = QStringLiteral("1995");
    s.genres[Monkeys] = QStringLiteral("ST");
    s.features[Monkeys] = 16;
    s.collectionId[Monkeys] = 7;
    s.dateAdded[Monkeys] = QStringLiteral("20240201");

    s.title[Untitled] = QStringLiteral("(Untitled)");
    s.genres[Untitled] = QStringLiteral("#D");
    s.season[Untitled] = QStringLiteral("1@2@10");

    s.title[Zodiac] = QStringLiteral("Zodiac");
    s.year[Zodiac] = QStringLiteral("2007");
    s.genres[Zodiac] = QStringLiteral("!T");
    s.collectionId[Zodiac] = 7;
    // The cast holds actor positions separated by commas; adding kVoiceRoleOffset to a position
    // marks a voice role.
    s.cast[Zodiac] = QStringLiteral("%1,%2,%3").arg(hanks).arg(quint32(allen) + kVoiceRoleOffset).arg(evil);
    // Roles are separated by "|" in the order of the cast, so "Woody" belongs to Tim Allen.
    s.characters[Zodiac] = QStringLiteral("Inspector <Toschi>|Woody|Nobody");
    s.imdbRating[Zodiac] = 1075;
    s.imdbVotes[Zodiac] = 1200;
    s.scores[Zodiac] = kUnknownScores;
    s.imdbId[Zodiac] = QStringLiteral("tt0443706");
    s.trailer[Zodiac] = QStringLiteral("www.youtube.com/watch?v=yNncHPl1UXg");
    s.tomatoesLink[Zodiac] = QStringLiteral("/m/zodiac");
    s.loan[Zodiac] = QStringLiteral("Carl Secret/20240101");
    s.location[Zodiac] = QStringLiteral("/media/private/zodiac.mkv");
    s.runningTime[Zodiac] = 157;

    s.title[Aliens] = QStringLiteral("Aliens");
    s.year[Aliens] = QStringLiteral("1986");
    s.genres[Aliens] = QStringLiteral("AS");
    s.imdbId[Aliens] = QStringLiteral("tt0090605");
    s.tmdbId[Aliens] = QStringLiteral("679");
    s.userRating[Aliens] = 100;
    // Three scores share one number, three decimal digits each: 155, 187 and 84 give 155187084.
    s.scores[Aliens] = 155u * 1000000u + 187u * 1000u + 84u;
    s.trailer[Aliens] = QStringLiteral("javascript:alert(1)");
    s.cast[Aliens] = QString::number(hanks);
    s.characters[Aliens] = QStringLiteral("Hicks");

    int number = 1;
    for (int movie = 0; movie < SlotCount; ++movie) {
        // The id is the slot plus one, so Zodiac in slot 5 gets the page movies/6.html. Running
        // numbers count only slots with a title.
        s.movieId[movie] = quint32(movie + 1);
        if (!s.title[movie].isEmpty())
            s.runningNumber[movie] = quint32(number++);
    }
    // An empty title makes the slot free, while the slot itself stays and the movies behind it
    // keep their indexes.
    s.title[Free] = QString();

    const QString covers = GetCoversFolder();
    WriteJpeg(covers + u'/' + MoviePictureName(qint32(s.movieId[TomJerry])), 300, 450, QColor(180, 40, 40));
    WriteJpeg(covers + u'/' + MoviePictureName(qint32(s.movieId[Elan])), 300, 440, QColor(40, 120, 60));
    WriteJpeg(covers + u'/' + MoviePictureName(qint32(s.movieId[Zodiac])), 280, 420, QColor(30, 60, 150));
    WriteJpeg(covers + u'/' + CollectionPictureName(7), 300, 450, QColor(120, 120, 30));
    const QString actors = GetActorsFolder(GetDatabaseFolder());
    WriteJpeg(actors + QStringLiteral("/nm0000158.jpg"), 140, 200, QColor(90, 60, 30));
    WriteJpeg(actors + QStringLiteral("/tmdb-12898.jpg"), 140, 200, QColor(30, 90, 60));
}

QString ShippedTemplatesFolder()
{
    // KIVO_SOURCE_DIR is a string literal joined at compile time, so the templates come from the
    // source tree and not from an installed copy.
    return QStringLiteral(KIVO_SOURCE_DIR "/share/kivo/templates");
}
