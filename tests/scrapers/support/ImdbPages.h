#pragma once
// Small IMDb-like pages written by the tests: each holds the markers the
// page readers look for, spelled exactly, and nothing copied from the site.
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace imdbpages {

// The items as a list of texts (UTF-8), for expected name lists.
inline QStringList List(std::initializer_list<const char*> items)
{
    QStringList list;
    for (const char* item : items)
        list.append(QString::fromUtf8(item));
    return list;
}

// One row of a find page.
QString SearchRow(const QString& id, const QString& title, const QString& metadata, const QString& image,
                  bool person = false);
// A find page whose results section holds the rows.
QString SearchPage(const QStringList& rows);

// A title page in the newer layout. jsonLd false leaves out the JSON-LD block.
struct TitlePageParts {
    bool jsonLd = true;
    QString type = QStringLiteral("Movie");
    QString name = QStringLiteral("Der L&#228;ufer");
    QString alternateName = QStringLiteral("The Runner");
    bool trailer = true;            // a trailer video object with its own duration
    QString duration = QStringLiteral("PT1H45M");  // the title's; empty leaves it out
    QString genres = QStringLiteral("{\"id\":\"Action\"},{\"id\":\"Drama\"}");
    QString countryCode = QStringLiteral("DE");
    bool olderLinks = false;
};
QString TitlePage(const TitlePageParts& parts);

QString NewerCredits();   // four cast members, member one without a photo
QString OlderCredits();
QString ChartPage();      // rank data and list
QString AwardsPage(bool withBafta, bool withJson);
QString PersonPage();
QString PlotSummaryPage();
QString TaglinePage();
QString ParentalGuidePage();
QString CompanyCreditsPage();

} // namespace imdbpages
