#pragma once
// The values of a title that the IMDb title page (2020 on) keeps in its own
// JSON data ("__NEXT_DATA__": props.pageProps.aboveTheFoldData, then
// mainColumnData, or on the pages of early 2022 the titles of its urqlState
// answers), where its JSON-LD block or its HTML lack them: the whole plot,
// the countries of origin and the running time.
#include <QJsonObject>
#include <QString>

struct ImdbTitleDataValues {
    QString plot;         // plot.plotText.plainText, entities decoded
    QString countryCode;  // the first countriesOfOrigin id ("US")
    int runningTime = 0;  // runtime.seconds in whole minutes
};

ImdbTitleDataValues ReadImdbTitleData(const QJsonObject& data);

// The plot to keep: the JSON-LD description, or the JSON data's plot when the
// site cut the description short (with or without a closing "...") and the
// longer plot goes on from the description's text.
QString WholeImdbPlot(const QString& description, const QString& dataPlot);
