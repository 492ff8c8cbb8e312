#pragma once
// The plot summary page of an IMDb title (/title/tt.../plotsummary) in the
// forms the site has sent: the list of 2017 to 2022
// (<ul class="ipl-zebra-list">, one <li> per summary, the text in a <p>),
// and the page of 2023 on, whose summaries are in its JSON data
// ("categories" entry "summaries", items with "htmlContent") and in its
// "sub-section-summaries" list (one "ipc-html-content-inner-div" per
// summary, the author after the text).
#include <QString>

// The second summary of the page (the first repeats the short plot of the
// title page), entities decoded and tags removed; the page's JSON data is
// read first, then its markup. Empty when the page lists fewer than two.
QString ReadImdbPlotSummary(const QString& page);
