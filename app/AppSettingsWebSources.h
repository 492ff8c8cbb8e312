#pragma once
// Addresses on the web services, built from the web-source settings.
#include "app/AppSettings.h"

#include <QString>

// The web sources are reached over https: a plain http address in the
// settings counts as unset, so the service's own address is used. The test
// build of the program allows plain http for its loopback fixture sites.
void AllowPlainHttpWebSources(bool allowed);
bool IsWebSourceAddress(const QString& text);

// The base address followed by a path, with exactly one "/" between them.
QString JoinWebAddress(const QString& base, const QString& path);

// A page or file of the maker's web site ("/autoupdate/autoupdate.script").
QString MakerSiteAddress(const AppSettings& settings, const QString& path);

// One of the program's private fonts on the maker's site: "/assets/fonts/"
// followed by the file name.
QString FontDownloadAddress(const AppSettings& settings, const QString& fileName);

// The online help page "online-help.html" of the maker's site.
QString OnlineHelpAddress(const AppSettings& settings);
