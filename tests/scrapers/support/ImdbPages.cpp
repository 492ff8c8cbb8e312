#include "tests/scrapers/support/ImdbPages.h"

namespace imdbpages {

QString SearchRow(const QString& id, const QString& title, const QString& metadata, const QString& image,
                  bool person)
{
    const QString link = person ? QStringLiteral("/name/nm") : QStringLiteral("/title/tt");
    return QStringLiteral("<li class=\"ipc-metadata-list-summary-item ipc-metadata-list-summary-item--click\">"
                          "<div class=\"ipc-image-media\"><img alt=\"x\" class=\"ipc-image\" src=\"")
           + image + QStringLiteral("\"></div><a href=\"") + link + id + QStringLiteral("/?ref_=fn_t_1\">")
           + QStringLiteral("<h3 class=\"ipc-title__text\">") + title
           + QStringLiteral("</h3></a><ul class=\"cli-title-metadata\"><li class=\"cli-title-metadata-item\">")
           + metadata + QStringLiteral("</li></ul></li>\n");
}

QString SearchPage(const QStringList& rows)
{
    return QStringLiteral("<html><body><section data-testid=\"find-results-section-name\"><ul>"
                          "<li class=\"ipc-metadata-list-summary-item\"><a href=\"/title/tt9999999/\">"
                          "not a title result</a></li></ul></section>\n"
                          "<section data-testid=\"find-results-section-title\"><ul class=\"ipc-metadata-list\">\n")
           + rows.join(QString()) + QStringLiteral("</ul></section>\n<footer>Actor</footer></body></html>");
}

QString TitlePage(const TitlePageParts& parts)
{
    QString page = QStringLiteral("<html><head>\n");
    if (parts.jsonLd) {
        page += QStringLiteral("<script type=\"application/ld+json\">{\"@context\":\"https://schema.org\",\"@type\":\"")
                + parts.type + QStringLiteral("\",\"url\":\"/title/tt0133093/\",\"name\":\"") + parts.name
                + QStringLiteral("\",\"alternateName\":\"") + parts.alternateName
                + QStringLiteral("\",\"image\":\"http://imdb.localhost/poster._V1_.jpg\",\"description\":"
                                 "\"A runner &amp; a\tchase.\",")
                + (parts.trailer ? QStringLiteral("\"trailer\":{\"@type\":\"VideoObject\",\"duration\":\"PT2M10S\"},")
                                 : QString())
                + (parts.duration.isEmpty() ? QString() : QStringLiteral("\"duration\":\"%1\",").arg(parts.duration))
                + QStringLiteral("\"aggregateRating\":{\"@type\":\"AggregateRating\",\"ratingCount\":1234567,"
                                 "\"bestRating\":10,\"worstRating\":1,\"ratingValue\":8.7},\"contentRating\":"
                                 "\"R\",\"director\":[{\"@type\":\"Person\",\"url\":\"/name/nm0000001/\",\"name\":"
                                 "\"Lana One\"},{\"@type\":\"Person\",\"url\":\"/name/nm0000002/\",\"name\":"
                                 "\"Lilly Two\"}]}</script>\n");
    }
    page += QStringLiteral("</head><body>\n<a data-testid=\"videos-slate-overlay-1\" href=\"/video/vi123/"
                           "?ref_=tt_vids_vi_1\">trailer</a>\n"
                           "<div class=\"ipc-chip-list__scroller\"><a><span class=\"ipc-chip__text\">Cyberpunk"
                           "</span></a><a><span class=\"ipc-chip__text\">Rock &amp; Roll</span></a></div>"
                           "<button class=\"ipc-chip-list__arrow\"></button>"
                           "<span class=\"ipc-chip__text\">outside the chips</span>\n"
                           "<a href=\"/title/tt0133093/releaseinfo?ref_=tt_ov_rdat\">1999 &ndash;</a>\n"
                           "<a href=\"/search/title/?country_of_origin=")
            + parts.countryCode
            + QStringLiteral("&amp;ref_=tt_dt_cn\">country</a>\n"
                             "<li data-testid=\"title-details-languages\"><ul class=\"langs\">"
                             "<li><a href=\"/search/title?title_type=feature&primary_language=en&sort=x\">English</a>"
                             "</li><li><a href=\"?primary_language=xx&sort=x\">Unknown</a></li>"
                             "<li><a href=\"?primary_language=de&sort=x\">German</a></li></ul>"
                             "<a href=\"?primary_language=fr&sort=x\">after the list</a>\n"
                             "<a href=\"/search/title/?colors=color&ref_=tt_spec_att\">Color</a>\n"
                             "{\"metascore\":{\"score\":73,\"reviewCount\":4}}\n"
                             "<script id=\"__NEXT_DATA__\" type=\"application/json\">{\"props\":{\"genres\":{"
                             "\"genres\":[")
            + parts.genres + QStringLiteral("]}}}</script>\n");
    if (parts.olderLinks) {
        page += QStringLiteral("<div class=\"slate\"><a href=\"/video/old/?a=1&amp;b=2\">old trailer</a></div>"
                               "{\"detailsExternalLinks\":{\"url\":\"https://runner.example/home\"}}\n");
    }
    return page + QStringLiteral("</body></html>");
}

namespace {

QString NewerCastItem(const QString& id, const QString& name, const QString& character, bool photo,
                      bool voice = false)
{
    QString item = QStringLiteral("<li class=\"ipc-metadata-list-summary-item\"><a href=\"/name/nm") + id
                   + QStringLiteral("/?ref_=ttfc_img\">");
    if (photo)
        item += QStringLiteral("<img class=\"ipc-image\" src=\"http://imdb.localhost/p") + id
                + QStringLiteral("._V1_UX67_.jpg\">");
    item += QStringLiteral("</a><a href=\"/name/nm") + id + QStringLiteral("/?ref_=ttfc_nm\">") + name
            + QStringLiteral("</a><a href=\"/title/tt1/characters/nm") + id + QStringLiteral("/?ref_=c\">")
            + character + QStringLiteral("</a>");
    if (voice)
        item += QStringLiteral("<span>(voice)</span>");
    return item + QStringLiteral("</li>");
}

QString NewerPeople(const QString& heading, const QStringList& names)
{
    QString list = QStringLiteral("<h3><span>") + heading + QStringLiteral("</span></h3><ul>");
    int id = 100;
    for (const QString& name : names) {
        list += QStringLiteral("<li><a href=\"/name/nm%1/?ref_=ttfc\">").arg(++id) + name
                + QStringLiteral("</a><span>(role)</span></li>");
    }
    return list + QStringLiteral("</ul>\n");
}

} // namespace

QString NewerCredits()
{
    return QStringLiteral("<html><body>\n")
           + NewerPeople(QStringLiteral("Directors"), {QStringLiteral("Lana One"), QStringLiteral("Lilly Two"),
                                                       QStringLiteral("Third &amp; Co")})
           + NewerPeople(QStringLiteral("Writers"),
                         {QStringLiteral("Ann Writer"), QStringLiteral("Bob Writer"), QStringLiteral("Ann Writer")})
           + NewerPeople(QStringLiteral("Composer"), {QStringLiteral("Don Music"), QStringLiteral("Eve Music")})
           + QStringLiteral("<h3><span>Cast</span></h3><ul>")
           + NewerCastItem(QStringLiteral("0000011"), QStringLiteral("One Actor"), QStringLiteral("Neo"), false)
           + NewerCastItem(QStringLiteral("0000012"), QStringLiteral("Two Actor"), QStringLiteral("Trinity"), true)
           + NewerCastItem(QStringLiteral("0000013"), QStringLiteral("Three &amp; Actor"), QStringLiteral("Mor&amp;"),
                           true, true)
           + QStringLiteral("</ul>\n<h4>Rest of cast listed alphabetically</h4><ul>")
           + NewerCastItem(QStringLiteral("0000014"), QStringLiteral("Four Actor"), QStringLiteral("Agent"), true)
           + NewerCastItem(QStringLiteral("../../x"), QStringLiteral("Bad Id"), QStringLiteral("Ghost"), true)
           + QStringLiteral("</ul>\n</body></html>");
}

QString OlderCredits()
{
    return QStringLiteral(
        "<html><body>\n<h4 class=\"dataHeaderWithBorder\">Directed by</h4><table><tr><td>"
        "<a href=\"/name/nm0000001/?ref_=d\"> Lana One</a></td></tr><tr><td><a href=\"/name/nm0000002/\">Lilly Two"
        "</a></td></tr></table>\n"
        "<h4 class=\"dataHeaderWithBorder\">Writing Credits</h4><table><tr><td><a href=\"/name/nm0000003/\">"
        "Ann Writer\n</a></td><td>(screenplay)</td></tr><tr><td><a href=\"/name/nm0000003/\">Ann Writer\n</a></td>"
        "<td>(story)</td></tr><tr><td><table><tr><td>nested</td></tr></table><a href=\"/name/nm0000004/\">"
        "Bob &amp; Writer</a></td></tr></table>\n"
        "<h4 class=\"dataHeaderWithBorder\">Music by</h4><table><tr><td><a href=\"/name/nm0000005/\">Don Music</a>"
        "</td></tr><tr><td><a href=\"/name/nm0000006/\">Eve Music</a></td></tr></table>\n"
        "<table class=\"cast_list\">"
        "<tr class=\"odd\"><td class=\"primary_photo\"><a href=\"/name/nm0000011/?ref_=t\"><img src=\"x.gif\"></a></td>"
        "<td><a href=\"/name/nm0000011/?ref_=t\"> One Actor\n</a></td><td class=\"character\">"
        "<a href=\"/title/tt1/characters/nm0000011\">Neo</a> / Thomas (voice)</td></tr>"
        "<tr class=\"even\"><td class=\"primary_photo\"><a href=\"/name/nm0000012/?ref_=t\"><img "
        "loadlate=\"http://imdb.localhost/p12._V1_UY44_.jpg\"></a></td>"
        "<td><a href=\"/name/nm0000012/?ref_=t\"> Two Actor\n</a></td><td class=\"character\">"
        "<a href=\"/title/tt1/characters/nm0000012\">Trinity #2</a> (uncredited)"
        "<a href=\"#\" class=\"toggle\"> 5 episodes, 2001 </a>#2</td></tr>"
        "</table>\n</body></html>");
}

QString ChartPage()
{
    QString page = QStringLiteral("<html><body><ul class=\"ipc-metadata-list ipc-metadata-list--dividers\">");
    const QStringList ids = {QStringLiteral("0111161"), QStringLiteral("0068646"), QStringLiteral("0133093")};
    for (int i = 0; i < ids.size(); ++i) {
        const int rank = i == 2 ? 16 : i + 1;
        page += QStringLiteral("<li class=\"ipc-metadata-list-summary-item\"><a href=\"/title/tt%1/?ref_=chttp\">"
                               "<h3 class=\"ipc-title__text\">%2. Title &amp; %2</h3></a></li>")
                    .arg(ids[i])
                    .arg(rank);
    }
    page += QStringLiteral("<li class=\"ipc-metadata-list-summary-item\"><h3 class=\"ipc-title__text\">no id</h3>"
                           "</li></ul>\n<script id=\"__NEXT_DATA__\" type=\"application/json\">{\"edges\":["
                           "{\"currentRank\":1,\"node\":{\"id\":\"tt0111161\"}},"
                           "{\"currentRank\":2,\"node\":{\"id\":\"tt0068646\"}},"
                           "{\"currentRank\":16,\"node\":{\"id\":\"tt0133093\"}}]}</script></body></html>");
    return page;
}

QString AwardsPage(bool withBafta, bool withJson)
{
    auto entries = [](const QStringList& words) {
        QString text;
        for (const QString& word : words)
            text += QStringLiteral("{\"awardMetaData\":{\"x\":1},\"status\":\"") + word + QStringLiteral("\"},");
        return text;
    };
    QString page = QStringLiteral("<html><body><script id=\"__NEXT_DATA__\" ")
                   + (withJson ? QStringLiteral("type=\"application/json\">") : QStringLiteral("type=\"text\">"));
    page += QStringLiteral("{\"events\":[{\"id\":\"ev0000003\",\"name\":\"Academy Awards, USA\",\"awards\":[")
            + entries({QStringLiteral("Winner"), QStringLiteral("Nominee"), QStringLiteral("Winner"),
                       QStringLiteral("Nominee"), QStringLiteral("Nominee"), QStringLiteral("Nominee"),
                       QStringLiteral("Nominee")})
            + QStringLiteral("]},{\"id\":\"ev0000292\",\"name\":\"Golden Globes, USA\",\"awards\":[")
            + entries({QStringLiteral("Nominee"), QStringLiteral("Winner")}) + QStringLiteral("]}");
    if (withBafta) {
        page += QStringLiteral(",{\"id\":\"ev0000123\",\"name\":\"BAFTA Awards\",\"awards\":[")
                + entries({QStringLiteral("Nominee"), QStringLiteral("Winner")}) + QStringLiteral("]}");
    }
    return page + QStringLiteral("]}</script></body></html>");
}

QString PersonPage()
{
    return QStringLiteral("<html><script type=\"application/ld+json\">{\"@context\":\"https://schema.org\","
                          "\"@type\":\"Person\",\"url\":\"/name/nm0000206/\",\"name\":\"Keanu Reeves\","
                          "\"image\":\"x\"}</script><div class=\"ipc-poster ipc-poster--baseAlt\"><img "
                          "class=\"ipc-image\" src=\"http://imdb.localhost/k._V1_.jpg\"></div></html>");
}

QString PlotSummaryPage()
{
    return QStringLiteral("<ul class=\"ipl-zebra-list\" id=\"plot-summaries-content\"><li><p>Short one.</p></li>"
                          "<li class=\"ipl-zebra-list__item\"><p>The longer &quot;summary&quot;.</p></li></ul>");
}

QString TaglinePage()
{
    return QStringLiteral("<div class=\"ipc-html-content ipc-html-content--base\"><div class=\"ipc-html-content-inner-div\" "
                          "role=\"presentation\">Free your mind &amp; run</div></div>");
}

QString ParentalGuidePage()
{
    return QStringLiteral("{\"certificates\":[{\"country\":\"Austria\",\"ratings\":[{\"rating\":\"14\"}]},"
                          "{\"country\":\"Germany\",\"ratings\":[{\"rating\":\"16\",\"extra\":\"x\"}]}]}]}]"
                          "{\"country\":\"France\",\"ratings\":[{\"rating\":\"12\"}]}");
}

QString CompanyCreditsPage()
{
    return QStringLiteral("<section><span id=\"production\">Production</span><ul><li>"
                          "<a class=\"ipc-metadata-list-item__label ipc-link\" href=\"/company/co1/\">Silver "
                          "(Village &amp; Roadshow)</a></li></ul></section>");
}

} // namespace imdbpages
