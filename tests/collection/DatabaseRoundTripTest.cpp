// Save, load and save again on generated collections whose texts hold
// everything the file form treats specially: the five tag escapes and the
// characters they stand for, backslash-u escapes, the sub-field separator,
// line breaks, "<br/>", the free-slot title "#", markers that the loader
// reads as something else ("#A", "@3", "0", "tt", "<"), and characters
// outside the basic plane. Every column must come back as it was.
#include "collection/DatabaseLoader.h"
#include "collection/DatabaseWriter.h"
#include "collection/MovieStore.h"
#include "collection/ParallelParts.h"
#include "collection/RecordOperations.h"
#include "tests/collection/support/DatabaseTestSupport.h"

#include <algorithm>
#include <random>

namespace {
class AwkwardStore
{
public:
    explicit AwkwardStore(unsigned seed) : m_rng(seed) {}

    void Build(int movies)
    {
        MovieStore& s = Store();
        for (auto* list : {&s.customGenres, &s.customLanguages, &s.customServices, &s.customTheaters,
                           &s.customVersions})
            for (QString& entry : *list)
                entry = Chance(2) ? Text() : QString();
        for (int i = 0; i < 12; ++i) {
            s.actorNames.append(NonEmptyText());
            s.actorKeys.append(Chance(3) ? QString() : Text());
        }
        for (TextArray* names : {&s.directorNames, &s.writerNames, &s.composerNames})
            for (int i = 0; i < 4; ++i)
                names->append(Text());
        for (int i = 0; i < 3; ++i) {
            s.tagNames.append(NonEmptyText());
            s.tagIds.append(Number());
            s.tagColors.append(1 + Below(0xFFFFFF));
            s.collectionNames.append(NonEmptyText());
            s.collectionSortNames.append(Text());
            s.collectionIds.append(Number());
            s.collectionWatchedCache.append(kNone);
        }
        for (int m = 0; m < movies; ++m) {
            const int i = AppendDefaultRecord();
            if (m + 1 < movies && Chance(8)) {
                s.title[i].clear(); // a free slot
                continue;
            }
            FillMovie(i);
        }
        for (int i = 0; i < s.SlotCount(); ++i)
            s.runningNumber[i] = quint32(i + 1);
    }

private:
    bool Chance(int oneIn) { return Below(quint32(oneIn)) == 0; }
    quint32 Below(quint32 n) { return std::uniform_int_distribution<quint32>(0, n - 1)(m_rng); }
    quint32 Number() { return std::uniform_int_distribution<quint32>()(m_rng); }

    QString Text()
    {
        static const QStringList pieces{
            QStringLiteral("\""),       QStringLiteral("{"),        QStringLiteral("}"),
            QStringLiteral("["),        QStringLiteral("]"),        QStringLiteral("\\"),
            QStringLiteral("\\u00E9"),  QStringLiteral("\\u0041"),  QStringLiteral("\\uZZ"),
            QStringLiteral("\\\\u0041"), QStringLiteral("<DQ>"),    QStringLiteral("<CB>"),
            QStringLiteral("<CCB>"),    QStringLiteral("<SC>"),     QStringLiteral("<SCB>"),
            QStringLiteral("<br/>"),    QStringLiteral("<"),        QStringLiteral(">"),
            QString(QChar(30)),         QString(QChar(29)),         QStringLiteral("\r\n"),
            QStringLiteral("\r"),       QStringLiteral("\n"),       QStringLiteral("#"),
            QStringLiteral("#A"),       QStringLiteral("@"),        QStringLiteral("@3"),
            QStringLiteral("|"),        QStringLiteral(","),        QStringLiteral(";"),
            QStringLiteral("tt"),       QStringLiteral("0"),        QStringLiteral("é"),
            QStringLiteral("😀"),       QStringLiteral(" "),        QStringLiteral("\t"),
            QStringLiteral("null"),     QStringLiteral("\": \""),   QStringLiteral("Word"),
            QStringLiteral("C:\\dir\\"), QStringLiteral("x"),       QStringLiteral("-"),
        };
        QString text;
        for (quint32 n = Below(5); n > 0; --n)
            text += pieces[qsizetype(Below(quint32(pieces.size())))];
        return text;
    }

    QString NonEmptyText()
    {
        QString text = Text();
        return text.isEmpty() ? QStringLiteral("n") : text;
    }

    // A whole text that the loader reads as a marker, now and then.
    QString MarkerOr(std::initializer_list<const char*> markers)
    {
        if (Chance(4)) {
            const auto it = markers.begin() + Below(quint32(markers.size()));
            return QString::fromUtf8(*it);
        }
        return Text();
    }

    void FillMovie(int i)
    {
        MovieStore& s = Store();
        for (TextColumn* column : s.TextColumns())
            (*column)[i] = Text();
        s.title[i] = Chance(4) ? MarkerOr({"#", "#A", "#\x1e", "tt"}) : NonEmptyText();
        if (s.title[i].isEmpty())
            s.title[i] = QStringLiteral("#");
        s.resolution[i] = MarkerOr({"@3", "@", "@12", "1080p"});
        s.season[i] = MarkerOr({"0", "00", "1@2@10"});
        s.imdbId[i] = MarkerOr({"tt0133093", "t", "12|5", "|"});
        s.directors[i] = MarkerOr({"<1", "0,1"});
        s.dateAdded[i] = MarkerOr({"<x", "20240101"});
        s.extraText[i] = QStringLiteral("not saved");

        QStringList cast;
        for (quint32 n = Below(4); n > 0; --n)
            cast.append(QString::number(Below(12) + (Chance(3) ? kVoiceRoleOffset : 0)));
        s.cast[i] = cast.join(u',');
        // One role per character of the cast text at least: the loader pads
        // shorter lists.
        QStringList roles;
        const qsizetype count = s.cast[i].size() + qsizetype(Below(3));
        for (qsizetype r = 0; r < count; ++r)
            roles.append(Text().remove(u'|'));
        s.characters[i] = roles.join(u'|');

        s.collectionId[i] = Number();
        s.runningTime[i] = Below(1000);
        s.videoFormat[i] = Below(999999);
        s.aspectRatio[i] = Below(19);
        s.version[i] = Chance(3) ? kNone : Below(27);
        s.flags[i] = Number();
        s.discCount[i] = Number();
        s.colorAndFrameRate[i] = Number();
        s.videoSystem[i] = Number();
        s.region[i] = Number();
        s.movieId[i] = Below(1000000);
        s.top250[i] = Number();
        s.price[i] = Number();
        s.imdbRating[i] = Chance(4) ? 1000 + Below(100000) : Below(101);
        s.userRating[i] = Below(101);
        s.medium[i] = Below(32);
        s.caseType[i] = Below(22);
        s.source[i] = Below(23) * 100000 + Below(32) * 100 + Below(17);
        // Hexadecimal values are read as the C library reads a signed 32-bit
        // long: a feature mask with its top bit set would come back clamped.
        s.features[i] = Below(0x80000000u);
        s.imdbVotes[i] = Number();
        s.fileSize[i] = Number();
        s.scores[i] = Number();
    }

    std::mt19937 m_rng;
};

// A copy of the store as the loader gives it back: what the file does not
// hold is reset.
MovieStore ExpectedAfterLoad()
{
    MovieStore expected = Store();
    for (int i = 0; i < expected.SlotCount(); ++i)
        expected.extraText[i].clear();
    return expected;
}
} // namespace

class DatabaseRoundTripTest : public DatabaseTest
{
protected:
    void ExpectSameStore(const MovieStore& want)
    {
        const MovieStore& got = Store();
        ASSERT_EQ(got.SlotCount(), want.SlotCount());
        const auto gotText = got.TextColumns();
        const auto wantText = want.TextColumns();
        const auto gotNumber = got.NumberColumns();
        const auto wantNumber = want.NumberColumns();
        for (int i = 0; i < want.SlotCount(); ++i) {
            if (want.title[i].isEmpty()) {
                EXPECT_TRUE(got.title[i].isEmpty()) << "slot " << i;
                continue;
            }
            for (size_t c = 0; c < wantText.size(); ++c)
                EXPECT_EQ((*gotText[c])[i], (*wantText[c])[i]) << "slot " << i << ", text column " << c;
            for (size_t c = 0; c < wantNumber.size(); ++c)
                EXPECT_EQ((*gotNumber[c])[i], (*wantNumber[c])[i]) << "slot " << i << ", number column " << c;
        }
        EXPECT_EQ(got.actorNames, want.actorNames);
        EXPECT_EQ(got.actorKeys, want.actorKeys);
        EXPECT_EQ(got.directorNames, want.directorNames);
        EXPECT_EQ(got.writerNames, want.writerNames);
        EXPECT_EQ(got.composerNames, want.composerNames);
        EXPECT_EQ(got.tagNames, want.tagNames);
        EXPECT_EQ(got.tagIds, want.tagIds);
        EXPECT_EQ(got.tagColors, want.tagColors);
        EXPECT_EQ(got.collectionNames, want.collectionNames);
        EXPECT_EQ(got.collectionSortNames, want.collectionSortNames);
        EXPECT_EQ(got.collectionIds, want.collectionIds);
        EXPECT_EQ(got.customGenres, want.customGenres);
        EXPECT_EQ(got.customLanguages, want.customLanguages);
        EXPECT_EQ(got.customServices, want.customServices);
        EXPECT_EQ(got.customTheaters, want.customTheaters);
        EXPECT_EQ(got.customVersions, want.customVersions);
    }

    DatabaseLoadStatus Reload()
    {
        DatabaseLoadRequest request;
        request.path = DatabasePath();
        return LoadDatabaseFile(request).status;
    }
};

// The records are decoded in one run, or split into parts on threads of
// their own (a pinned small part size makes 80 records take that way): the
// store, the last movie id and the file written again are the same.
TEST_F(DatabaseRoundTripTest, AwkwardTextsComeBackUnchanged)
{
    struct PartMinimumPin
    {
        explicit PartMinimumPin(qsizetype minimum) { ParallelPartMinimumOverride().Set(minimum); }
        ~PartMinimumPin() { ParallelPartMinimumOverride().Set(std::nullopt); }
    };
    for (const qsizetype partMinimum : {qsizetype(1000), qsizetype(7), qsizetype(1)}) {
        const PartMinimumPin pin(partMinimum);
        for (unsigned seed : {1u, 2u, 3u, 4u}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", parts of at least " << partMinimum);
            Store() = MovieStore();
            AwkwardStore(seed).Build(80);
            const MovieStore expected = ExpectedAfterLoad();
            qint32 highestId = 0;
            for (int i = 0; i < expected.SlotCount(); ++i)
                if (!expected.title[i].isEmpty())
                    highestId = std::max(highestId, qint32(expected.movieId[i]));
            ASSERT_EQ(WriteDatabase(DatabasePath(), false, false), DatabaseSaveStatus::Saved);
            const QByteArray first = ReadBytes(DatabasePath());
            LastMovieId = 0;
            ASSERT_EQ(Reload(), DatabaseLoadStatus::Loaded);
            EXPECT_EQ(DatabaseModified, 0);
            EXPECT_EQ(LastMovieId, highestId);
            ExpectSameStore(expected);
            if (HasFailure())
                return;

            ASSERT_EQ(WriteDatabase(DatabasePath(), false, false), DatabaseSaveStatus::Saved);
            EXPECT_EQ(ReadBytes(DatabasePath()), first);
        }
    }
}

// A long file is decoded in parts of several hundred records, and each part
// gives back the memory of the records it has decoded as it goes: nothing
// still to be read is lost, in the parts or at their seams. A file read in
// place would read a page given back from the file again; one whose line
// ends are mended is read from memory of its own, where a page given back
// too soon reads as zeros.
TEST_F(DatabaseRoundTripTest, ALongFileReadInPartsThatGiveTheirTextBackComesBackUnchanged)
{
    for (const qsizetype partMinimum : {qsizetype(300), qsizetype(1000000)})
    for (const bool lineFeedsOnly : {false, true}) {
        SCOPED_TRACE(testing::Message() << "parts of at least " << partMinimum
                                        << (lineFeedsOnly ? ", lines ended by LF alone" : ""));
        ParallelPartMinimumOverride().Set(partMinimum);
        Store() = MovieStore();
        AwkwardStore(7).Build(4000);
        // People lists of many pages: they are read before the movies, and
        // their text is given back before the movies are decoded.
        MovieStore& s = Store();
        for (int p = 0; p < 5000; ++p) {
            s.actorNames.append(QStringLiteral("Late Actor %1 \u00e9").arg(p));
            s.actorKeys.append(QStringLiteral("nm%1").arg(p, 7, 10, QLatin1Char('0')));
            s.directorNames.append(QStringLiteral("Late Director %1").arg(p));
            s.writerNames.append(QStringLiteral("Late Writer %1").arg(p));
            s.composerNames.append(QStringLiteral("Late Composer %1").arg(p));
        }
        const MovieStore expected = ExpectedAfterLoad();
        ASSERT_EQ(WriteDatabase(DatabasePath(), false, false), DatabaseSaveStatus::Saved);
        const QByteArray first = ReadBytes(DatabasePath());
        // The text is given back in steps of 1 MiB: a part that reads it
        // all takes more than one.
        ASSERT_GT(first.size(), 4 << 20);
        if (lineFeedsOnly) {
            QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(first.constData() + 2),
                                              (first.size() - 2) / 2);
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            WriteBytes(DatabasePath(), DbFileBytes(text));
        }
        const DatabaseLoadStatus status = Reload();
        ParallelPartMinimumOverride().Set(std::nullopt);
        ASSERT_EQ(status, DatabaseLoadStatus::Loaded);
        ExpectSameStore(expected);
        if (HasFailure())
            return;
        ASSERT_EQ(WriteDatabase(DatabasePath(), false, false), DatabaseSaveStatus::Saved);
        EXPECT_EQ(ReadBytes(DatabasePath()), first);
    }
}

TEST_F(DatabaseRoundTripTest, ChosenAwkwardTexts)
{
    // One movie per text, in the columns where the loader would read it as
    // something else if it were written as it stands.
    const QStringList texts{
        QStringLiteral("#"),           QStringLiteral("#A"),          QString(QChar(30)) + QStringLiteral("x"),
        QStringLiteral("\\u0041"),     QStringLiteral("<DQ>"),        QStringLiteral("a<br/>b"),
        QStringLiteral("one\rtwo\n"),  QStringLiteral("ends with \\"), QStringLiteral("tag <SCB> \"q\" {b}"),
    };
    MovieStore& s = Store();
    s.actorNames.append(QStringLiteral("A"));
    s.actorKeys.append(QString());
    for (const QString& text : texts) {
        const int i = AddMovie(text);
        s.plot[i] = text;
        s.loan[i] = text;
        s.customField2[i] = text;
        s.tagline[i] = text;
        s.location[i] = text;
        s.imdbId[i] = text;
        s.characters[i] = text;
        s.cast[i] = QStringLiteral("0");
    }
    const MovieStore expected = ExpectedAfterLoad();
    ASSERT_EQ(WriteDatabase(DatabasePath(), false, false), DatabaseSaveStatus::Saved);
    ASSERT_EQ(Reload(), DatabaseLoadStatus::Loaded);
    for (int i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i].toStdString());
        EXPECT_EQ(s.title[i], expected.title[i]);
        EXPECT_EQ(s.plot[i], expected.plot[i]);
        EXPECT_EQ(s.loan[i], expected.loan[i]);
        EXPECT_EQ(s.customField2[i], expected.customField2[i]);
        EXPECT_EQ(s.tagline[i], expected.tagline[i]);
        EXPECT_EQ(s.location[i], expected.location[i]);
        EXPECT_EQ(s.imdbId[i], expected.imdbId[i]);
    }
}
