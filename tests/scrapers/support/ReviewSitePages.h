#pragma once
// Pages of the review site for the tests: a title page with its two score
// buttons and a row of its search page.
#include <string>

inline std::string ReviewScorePage(const std::string& critics, bool fresh, const std::string& audience, bool hot)
{
    const auto button = [](const std::string& slot, const std::string& iconEnd, const std::string& text,
                           bool certified) {
        return "<rt-button slot=\"" + slot + "\" theme=\"transparent\"><score-icon certified=\""
               + (certified ? "true" : "false") + "\"></score-icon>" + iconEnd + "<rt-text size=\"1.375\">" + text
               + "</rt-text></rt-button>\n";
    };
    return "<html>" + button("criticsScoreIcon", "</score-icon-critics>", critics, fresh)
           + button("audienceScoreIcon", "</score-icon-audience>", audience, hot) + "</html>";
}

inline std::string ReviewSearchRow(const std::string& year, const std::string& name, const std::string& link)
{
    return "<search-page-media-row release-year=\"" + year + "\" cast=\"x\">\n<a href=\"" + link
           + "\" class=\"thumb\"><img src=\"p.jpg\" alt=\"" + name + "\"></a>\n</search-page-media-row>\n";
}
