#pragma once
// Checks a generated web site as a browser would follow it: every local
// href and src of every page names an existing file inside the site, every
// "#fragment" names an id of the target page, no link is absolute or uses
// a scheme other than http and https (file: only for the player). The
// pages of a patch folder are not checked: they link into the whole site.
#include <QString>
#include <QStringList>

// The problems found, one line each ("movies/3.html: missing ../covers/x.jpg").
QStringList CheckSiteLinks(const QString& siteFolder);

// The site's files below the folder, relative paths sorted.
QStringList SiteFiles(const QString& siteFolder);
