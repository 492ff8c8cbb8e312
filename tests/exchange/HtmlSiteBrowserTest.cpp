// The generated site in a real browser: headless Chromium opens the index
// page and a movie page from the file system; a picture or style sheet that
// does not load, a script error or a console error fails the test, and a
// site with a cover taken away proves that the check sees it. Screenshots of
// both pages are kept in the build folder's "screenshots".
#include "exchange/html/HtmlSiteGenerator.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "tests/collection/support/StoreTestSupport.h"
#include "tests/exchange/support/HtmlSiteFixture.h"
#include "tests/exchange/support/SiteLinkCheck.h"
#include "tests/support/ScreenshotFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// Runs first in the page: records every resource that fails to load, every
// script error and console error, and after the load every picture without
// pixels; writes the findings into the root element for --dump-dom.
const char kProbe[] = R"(<script>
(function () {
  var problems = [];
  window.addEventListener('error', function (e) {
    var t = e.target;
    if (t && t !== window && (t.src || t.href)) problems.push('not loaded: ' + (t.src || t.href));
    else problems.push('script error: ' + e.message);
  }, true);
  var error = console.error;
  console.error = function () { problems.push('console: ' + Array.prototype.join.call(arguments, ' ')); error.apply(console, arguments); };
  window.addEventListener('load', function () {
    Array.prototype.forEach.call(document.images, function (img) {
      if (!img.complete || img.naturalWidth === 0) problems.push('no picture: ' + img.src);
    });
    Array.prototype.forEach.call(document.styleSheets, function (sheet) {
      try { if (!sheet.cssRules.length) problems.push('empty style sheet: ' + sheet.href); } catch (x) {}
    });
    document.documentElement.setAttribute('data-probe', problems.length ? problems.join(' | ') : 'clean');
  });
})();
</script>)";

QString Chromium()
{
    for (const char* name : {"chromium", "chromium-browser"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty())
            return path;
    }
    return QString();
}

class HtmlSiteBrowserTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        BuildHtmlFixtureCollection();
        browser = Chromium();
        ASSERT_FALSE(browser.isEmpty()) << "chromium is not installed (kivo.sh installs it)";
        HtmlSiteOptions o;
        o.templateFolder = ShippedTemplatesFolder() + QStringLiteral("/default");
        o.outputFolder = site = tree->path(QStringLiteral("site/HTML"));
        o.coversFolder = GetCoversFolder();
        o.actorsFolder = GetActorsFolder(GetDatabaseFolder());
        o.createBackup = false;
        const HtmlSiteResult result = GenerateHtmlSite(o);
        ASSERT_TRUE(result.completed) << result.error.toStdString();
    }

    QStringList Arguments() const
    {
        return {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                QStringLiteral("--no-first-run"), QStringLiteral("--disable-extensions"),
                QStringLiteral("--user-data-dir=") + tree->path(QStringLiteral("chromium-profile")),
                QStringLiteral("--hide-scrollbars"), QStringLiteral("--window-size=1280,1100")};
    }

    // The page with the probe, as the browser finds it: a copy beside the
    // page, so every relative link resolves as in the page itself.
    QString Probe(const QString& relative)
    {
        QFile file(site + u'/' + relative);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QString page = QString::fromUtf8(file.readAll());
        page.replace(QLatin1String(" loading=\"lazy\""), QString());
        page.replace(QLatin1String("<head>"), QStringLiteral("<head>") + QString::fromUtf8(kProbe));
        const QString copy = QFileInfo(site + u'/' + relative).absolutePath() + QStringLiteral("/probe-page.html");
        QFile out(copy);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(page.toUtf8());
        out.close();

        QProcess process;
        StartIn(process);
        process.setProcessChannelMode(QProcess::SeparateChannels);
        process.start(browser, Arguments() << QStringLiteral("--virtual-time-budget=5000") << QStringLiteral("--dump-dom")
                                           << QUrl::fromLocalFile(copy).toString());
        EXPECT_TRUE(process.waitForFinished(120000));
        QFile::remove(copy);
        const QString dom = QString::fromUtf8(process.readAllStandardOutput());
        static const QRegularExpression probe(QStringLiteral("data-probe=\"([^\"]*)\""));
        const QRegularExpressionMatch match = probe.match(dom);
        return match.hasMatch() ? match.captured(1) : QStringLiteral("no result: ") + QString::fromUtf8(process.readAllStandardError()).left(2000);
    }

    void Screenshot(const QString& relative, const QString& name)
    {
        const QString folder = ScreenshotFolder();
        const QString target = folder + u'/' + name;
        QFile::remove(target);
        QProcess process;
        StartIn(process);
        process.start(browser, Arguments() << QStringLiteral("--screenshot=") + target
                                           << QUrl::fromLocalFile(site + u'/' + relative).toString());
        EXPECT_TRUE(process.waitForFinished(120000));
        EXPECT_GT(QFileInfo(target).size(), 10000) << target.toStdString();
    }

    // The browser's own temporary folder: its socket path must stay under
    // the system's limit, which a deep test folder would pass.
    void StartIn(QProcess& process) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), browserTemp.path());
        process.setProcessEnvironment(environment);
    }

    QString browser;
    QString site;
    QTemporaryDir browserTemp{QStringLiteral("/tmp/kivo-browser-XXXXXX")};
};

TEST_F(HtmlSiteBrowserTest, IndexAndMoviePageLoadEveryPictureWithoutErrors)
{
    EXPECT_TRUE(CheckSiteLinks(site).isEmpty()) << CheckSiteLinks(site).join(u'\n').toStdString();
    EXPECT_EQ(Probe(QStringLiteral("index.html")), QStringLiteral("clean"));
    EXPECT_EQ(Probe(QStringLiteral("movies/6.html")), QStringLiteral("clean"));
    EXPECT_EQ(Probe(QStringLiteral("genres/crime.html")), QStringLiteral("clean"));
    EXPECT_EQ(Probe(QStringLiteral("collections/collections.html")), QStringLiteral("clean"));
    Screenshot(QStringLiteral("index.html"), QStringLiteral("html-site-index.png"));
    Screenshot(QStringLiteral("movies/6.html"), QStringLiteral("html-site-movie.png"));
}

TEST_F(HtmlSiteBrowserTest, AMissingCoverIsSeen)
{
    ASSERT_TRUE(QFile::remove(site + QStringLiteral("/covers/000006.jpg")));
    EXPECT_TRUE(CheckSiteLinks(site).join(u'\n').contains(QLatin1String("missing ../covers/000006.jpg")));
    EXPECT_TRUE(Probe(QStringLiteral("movies/6.html")).contains(QLatin1String("000006.jpg")));
}

} // namespace
