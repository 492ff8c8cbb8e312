#pragma once
// The IMDb find page: the query path of a title or people search, and the
// rows of its results section read into parallel result columns.
#include <QString>
#include <QStringList>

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

// The results section of a find page, at most 100 rows. A title search skips
// rows that mention "Video Game"; a people search takes only rows that
// mention "Actor" or "Actress". Thumbnails are resized for the picker (71 x
// 98 titles, 98 x 98 people); one without "_V1_" is left out.
ImdbSearchRows ReadImdbSearchPage(const QString& page, bool peopleSearch);

// True when a result's year text spans years with an en dash (a series).
bool IsImdbSeriesYear(const QString& year);
