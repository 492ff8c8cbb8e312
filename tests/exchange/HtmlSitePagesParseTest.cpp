// Every page of a generated site passes an HTML5 parser (html5lib, as the
// browsers parse) without a single parse error, with hostile values in
// every text the pages show: control characters C0 and C1, the
// non-characters, a lone surrogate, a trailer of another scheme and actors
// without a key. Skipped, with a line saying why, where python3-html5lib is
// not installed.
#include "exchange/html/HtmlSiteGenerator.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "collection/MovieStore.h"
#include "tests/collection/support/StoreTestSupport.h"
#include "tests/exchange/support/HtmlSiteFixture.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

using namespace HtmlFixture;

namespace {

// Everything an HTML page may not hold, between letters.
QString Hostile()
{
    QString text = QStringLiteral("x");
    for (const char16_t unit : {u'\0', u'\x01', u'\x08', u'\x0B', u'\x0C', u'\x1F', u'\x7F', u'\x80', u'\x8C',
                                u'\x9F', u'\uFDD0', u'\uFDEF', u'\uFFFE', u'\uFFFF', u'\xD800'})
        text += QChar(unit) + QStringLiteral("x");
    return text + QStringLiteral("\U0001FFFE\U0010FFFFx\xDC00");
}

void MakeHostile(MovieStore& s)
{
    const QString bad = Hostile();
    for (int movie = 0; movie < SlotCount; ++movie) {
        if (s.title[movie].isEmpty())
            continue;
        for (TextColumn* column : {&s.title, &s.alsoKnownAs, &s.studio, &s.country, &s.resolution, &s.location,
                                   &s.certification, &s.customNumber, &s.plot, &s.tagline, &s.comments,
                                   &s.spokenLanguages, &s.subtitleLanguages, &s.eanUpc, &s.customField1,
                                   &s.customField2, &s.tomatoesLink})
            (*column)[movie] += bad;
        s.characters[movie] = bad + u'|' + bad + u'|' + bad;
        s.loan[movie] = bad + QStringLiteral("/20240101");
        s.webLink[movie] = QStringLiteral("https://example.org/") + bad;
    }
    s.trailer[Zodiac] = QStringLiteral("javascript:alert(1)");
    s.trailer[Aliens] = QStringLiteral("data:text/html,<b>x</b>");
    for (TextArray* names : {&s.actorNames, &s.directorNames, &s.writerNames, &s.composerNames, &s.tagNames,
                             &s.collectionNames})
        for (int i = 0; i < names->size(); ++i)
            (*names)[i] += bad;
    // Actors without a key of their own, and with one no link can be made of.
    s.actorNames.append(QStringLiteral("No Key"));
    s.actorKeys.append(QString());
    s.actorNames.append(QStringLiteral("Odd Key"));
    s.actorKeys.append(QStringLiteral("x"));
    s.cast[Zodiac] += QStringLiteral(",%1,%2").arg(s.actorNames.size() - 2).arg(s.actorNames.size() - 1);
    s.characters[Zodiac] += QStringLiteral("|None|Odd");
}

class HtmlSitePagesParseTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        BuildHtmlFixtureCollection();
        MakeHostile(Store());
        AppSettings& st = Settings();
        st.ShowRatings = 2;
        st.CustomField1 = QStringLiteral("First") + Hostile();
        st.CustomField2 = QStringLiteral("Second");
    }

    // The parse errors of the pages, one a line; sets skipped where the
    // parser is missing.
    QString ParseErrors(const QStringList& pages, bool& skipped) const
    {
        // The system's Python, where the package puts html5lib.
        QProcess check;
        check.start(QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                          : QStringLiteral("python3"),
                    QStringList{QStringLiteral(KIVO_SOURCE_DIR "/tests/exchange/support/check-html5.py")} + pages);
        EXPECT_TRUE(check.waitForFinished(120000));
        skipped = check.exitCode() == 3 || check.error() == QProcess::FailedToStart;
        const QByteArray output = check.readAllStandardOutput() + check.readAllStandardError();
        if (!skipped) {
            EXPECT_EQ(check.exitCode(), output.isEmpty() ? 0 : 1) << output.toStdString();
        }
        return QString::fromUtf8(output);
    }
};

} // namespace

TEST_F(HtmlSitePagesParseTest, EveryPageOfBothTemplateSetsParsesWithoutAnError)
{
    for (const char* set : {"default", "plain"}) {
        SCOPED_TRACE(set);
        HtmlSiteOptions o;
        o.templateFolder = ShippedTemplatesFolder() + u'/' + QLatin1String(set);
        o.outputFolder = tree->path(QStringLiteral("site/") + QLatin1String(set));
        o.coversFolder = GetCoversFolder();
        o.actorsFolder = GetActorsFolder(GetDatabaseFolder());
        o.includeLatestAdditions = o.includeAllMovies = o.includeFavorites = o.includeGenres = o.include3D =
            o.includeYears = o.includeCollections = o.showCastPhotos = o.includePlayer = o.includeTomatometer =
                o.useThumbnails = o.addYearToTitle = true;
        o.numberOfLatestAdditions = 10;
        const HtmlSiteResult result = GenerateHtmlSite(o);
        ASSERT_TRUE(result.completed) << result.error.toStdString();

        QStringList pages;
        QDirIterator files(o.outputFolder, {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext())
            pages << files.next();
        ASSERT_GT(pages.size(), 8);
        bool skipped = false;
        const QString errors = ParseErrors(pages, skipped);
        if (skipped)
            GTEST_SKIP() << "no HTML5 parser here: " << errors.toStdString();
        EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();

        const QString zodiac = [&] {
            QFile page(o.outputFolder + QStringLiteral("/movies/6.html"));
            return page.open(QIODevice::ReadOnly) ? QString::fromUtf8(page.readAll()) : QString();
        }();
        EXPECT_FALSE(zodiac.contains(QLatin1String("javascript"), Qt::CaseInsensitive));
        EXPECT_FALSE(zodiac.contains(QLatin1String("href=\"\"")));
        EXPECT_TRUE(zodiac.contains(QLatin1String("No Key")));
    }
}
