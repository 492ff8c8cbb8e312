#pragma once
// The files of a web site that the generator itself writes, told by their
// names: the pages ("index", "years", "movies/N", "genres/<genre>",
// "collections/NNNNNN" ...), the covers ("covers/NNNNNN.jpg",
// "covers/cNNNNNN.jpg", "covers/default.jpg") and the actor photos
// ("actors/<key>.jpg" of a person of the collection), in the site and in
// its "patch" folder. Only such a
// file is ever removed by a later run; anything else in the site folder is
// the user's own. The template's style sheets, icon and pictures are not
// among them: a run copies them over themselves and removes none.
#include <QSet>
#include <QString>
#include <QStringList>

// Whether the site-relative path ("movies/12.html") names a page or a
// picture the generator writes, by its name alone; personKeys are the keys
// of the collection's persons, the only ones with a photo of the site.
bool IsGeneratedSiteName(const QString& relative, const QSet<QString>& personKeys);

// Whether the path names a generated file that is there as a regular file
// inside the site: no part of the way a link, the file itself no link.
bool IsGeneratedSiteFile(const QString& site, const QString& relative, const QSet<QString>& personKeys);

// The generated files (site-relative) the site folder now holds, found by
// their names in the site itself and in its generator folders (and, with
// withPatch, the "patch" folder and its sub-folders).
QStringList FindGeneratedSiteFiles(const QString& site, bool withPatch, const QSet<QString>& personKeys);
