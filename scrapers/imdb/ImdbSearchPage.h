#pragma once
// The IMDb find page: the query path of a title or people search, and the
// rows of its results read into parallel result columns.
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

inline constexpr int MaxImdbResults = 100;
inline constexpr int ImdbQueryLength = 80;

// Columns of one search; index i is one result in every column. Ids are the
// digits of the "tt" or "nm" id; a title's description is " ", a person's
// what the person is known for (years stay empty for people).
struct ImdbSearchRows {
    QStringList titles, ids, years, imageUrls, descriptions;

    int count() const { return static_cast<int>(titles.size()); }
};

// "/find?s=nm&q=" (people) or "/find?s=tt&q=" (titles) followed by the
// first 80 characters of query, reserved characters escaped and then the
// non-ASCII characters written as their UTF-8 escapes.
QString ImdbSearchPath(const QString& query, bool peopleSearch);

// The results of a find page, at most 100 rows, from whichever form the site
// sent: the page's JSON data (2022 on) when it lists results, else the
// results section's markup (a heading or a title link per row, 2022 on),
// else the results table of the older pages (2017 to 2022). A title search
// skips rows that mention "Video Game"; a people search takes only rows that
// mention "Actor" or "Actress". Thumbnails are resized for the picker (71 x
// 98 titles, 98 x 98 people); one without "_V1_" is left out.
ImdbSearchRows ReadImdbSearchPage(const QString& page, bool peopleSearch);

// True when a result's year text spans years with an en dash (a series).
bool IsImdbSeriesYear(const QString& year);

// The row rules shared by the page's forms. A row is skipped by its text
// (its markup, or its JSON values joined) as described above.
bool IsSkippedImdbRow(QStringView text, bool peopleSearch);

// The rows of a results area that starts at areaAt and ends at the next
// areaEnd (or the end of the page): each row runs from a rowStart to the next
// one or the area's end. take is called for each row that the row rules keep,
// until rows holds 100 results.
void ForEachImdbResultRow(QStringView page, qsizetype areaAt, QStringView areaEnd, QStringView rowStart,
                          bool peopleSearch, const ImdbSearchRows& rows,
                          const std::function<void(QStringView row)>& take);

// Appends one taken row: metadata is the year of a title, or what a person
// is known for ("Actor, " and "Actress, " are removed from it).
void AppendImdbSearchRow(ImdbSearchRows& rows, const QString& id, const QString& title, QString metadata,
                         QString imageUrl, bool peopleSearch);
